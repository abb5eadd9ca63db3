// The precise model's frames between nodes of the series.
#include "InterpolatedFrames.h"

#include <erfam.h>

#include <cmath>

namespace {

const CelestialPole& PoleAtNode(FrameNodeCache& cache, std::int64_t index) {
    // The size is a power of two, so a negative index has its slot as well.
    constexpr auto size = static_cast<std::int64_t>(std::tuple_size_v<decltype(cache.nodes)>);
    static_assert((size & (size - 1)) == 0);
    FrameNode& slot = cache.nodes[static_cast<std::size_t>(index & (size - 1))];
    if (slot.index != index) {
        slot.index = index;
        slot.pole = CelestialPoleAt(ERFA_DJ00, static_cast<double>(index) * FrameNodeSpacingDays);
    }
    return slot.pole;
}

// Lagrange's weights of nodes 0 to n-1 at the position x (in node spacings): the product of
// (x - i) over every other node, by prefix and suffix so that an x on a node divides nothing,
// over the product of (j - i), which is (-1)^(n-1-j) j! (n-1-j)!.
constexpr std::array<double, FrameInterpolationNodes> LagrangeDenominators() {
    constexpr int n = FrameInterpolationNodes;
    std::array<double, n> reciprocals{};
    for (int j = 0; j < n; ++j) {
        double product = 1;
        for (int i = 0; i < n; ++i)
            if (i != j) product *= j - i;
        reciprocals[j] = 1 / product;
    }
    return reciprocals;
}

std::array<double, FrameInterpolationNodes> LagrangeWeights(double x) {
    constexpr int n = FrameInterpolationNodes;
    static constexpr std::array<double, n> reciprocals = LagrangeDenominators();
    std::array<double, n + 1> prefix{}, suffix{};
    prefix[0] = 1;
    for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] * (x - i);
    suffix[n] = 1;
    for (int i = n - 1; i >= 0; --i) suffix[i] = suffix[i + 1] * (x - i);
    std::array<double, n> weights{};
    for (int j = 0; j < n; ++j) weights[j] = prefix[j] * suffix[j + 1] * reciprocals[j];
    return weights;
}

// Beyond this many spacings from J2000 (hundreds of billions of years) a node's index would not
// fit: such an instant, or one that is not a number, takes the series.
constexpr double FarthestNode = 1e15;

}  // namespace

// The instant lies between nodes k and k+1 and is interpolated from the window k-3 .. k+4, as
// many nodes on either side.
CelestialFrame InterpolatedFrameAt(FrameNodeCache& cache, const PreciseInstant& instant) {
    const double position = ((instant.tta - ERFA_DJ00) + instant.ttb) / FrameNodeSpacingDays;
    if (!(std::fabs(position) < FarthestNode)) return CelestialFrameAt(instant);

    constexpr int before = FrameInterpolationNodes / 2 - 1;
    const double below = std::floor(position);
    const std::int64_t first = static_cast<std::int64_t>(below) - before;
    const std::array<double, FrameInterpolationNodes> weights =
        LagrangeWeights(position - below + before);

    CelestialPole pole;
    for (int j = 0; j < FrameInterpolationNodes; ++j) {
        const CelestialPole& node = PoleAtNode(cache, first + j);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                pole.celestialToIntermediate[row][column] +=
                    weights[j] * node.celestialToIntermediate[row][column];
            }
        }
        pole.equationOfOrigins += weights[j] * node.equationOfOrigins;
    }
    return CelestialFrameAt(instant, pole);
}
