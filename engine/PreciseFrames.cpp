// The celestial-to-terrestrial matrix and the sidereal time of an instant: through the IAU
// 2006/2000A series at the instant itself, or interpolated between nodes where the series ran.
#include "PreciseFrames.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

using Matrix = double[3][3];

PreciseFrame FrameFromMatrix(const Matrix& celestialToTerrestrial, double siderealTime) {
    PreciseFrame frame;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            frame.celestialToTerrestrial[row][column] = celestialToTerrestrial[row][column];
        }
    }
    frame.greenwichSiderealTime = siderealTime;
    return frame;
}

// What the series give at the node: the same steps as the library's own celestial-to-
// intermediate matrix and sidereal time, which share them.
FrameNode ComputeNode(std::int64_t index) {
    const double days = static_cast<double>(index) * FrameNodeSpacingDays;  // exact
    Matrix precessionNutation;
    eraPnm06a(ERFA_DJ00, days, precessionNutation);
    FrameNode node;
    node.index = index;
    eraBpn2xy(precessionNutation, &node.x, &node.y);
    node.s = eraS06(ERFA_DJ00, days, node.x, node.y);
    node.equationOfOrigins = eraEors(precessionNutation, node.s);
    return node;
}

const FrameNode& CachedNode(FrameNodeCache& cache, std::int64_t index) {
    // The size is a power of two, so the slot of a negative index is well defined as well.
    constexpr auto size = static_cast<std::int64_t>(std::tuple_size_v<decltype(cache.nodes)>);
    static_assert((size & (size - 1)) == 0);
    FrameNode& slot = cache.nodes[static_cast<std::size_t>(index & (size - 1))];
    if (slot.index != index) slot = ComputeNode(index);
    return slot;
}

// Lagrange's weights of nodes 0 to n-1 at the position x (in node spacings): the products of
// (x - i) over every other node, by prefix and suffix so that x on a node divides nothing, over
// the products of (j - i), which are (-1)^(n-1-j) j! (n-1-j)!.
std::array<double, FrameInterpolationNodes> LagrangeWeights(double x) {
    constexpr int n = FrameInterpolationNodes;
    std::array<double, n> weights{};
    std::array<double, n + 1> prefix{}, suffix{};
    prefix[0] = 1;
    for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] * (x - i);
    suffix[n] = 1;
    for (int i = n - 1; i >= 0; --i) suffix[i] = suffix[i + 1] * (x - i);
    std::array<double, n> factorial{};
    factorial[0] = 1;
    for (int i = 1; i < n; ++i) factorial[i] = factorial[i - 1] * i;
    for (int j = 0; j < n; ++j) {
        const double denominator =
            ((n - 1 - j) % 2 == 0 ? 1.0 : -1.0) * factorial[j] * factorial[n - 1 - j];
        weights[j] = prefix[j] * suffix[j + 1] / denominator;
    }
    return weights;
}

// Beyond this many spacings from J2000 (millions of years) the index would not hold the node:
// such an instant takes the series.
constexpr double FarthestNode = 1e15;

}  // namespace

PreciseFrame FullPreciseFrame(const PreciseInstant& instant) {
    Matrix celestialToTerrestrial;
    eraC2t06a(instant.tta, instant.ttb, instant.ut1a, instant.ut1b, 0.0, 0.0,
              celestialToTerrestrial);
    return FrameFromMatrix(celestialToTerrestrial,
                           eraGst06a(instant.ut1a, instant.ut1b, instant.tta, instant.ttb));
}

// The instant lies between nodes k and k+1 of the window k-3 .. k+4, so it is interpolated
// from as many nodes on either side. The matrix is then made as the library makes it from X, Y
// and s, with the Earth rotation angle and the TIO locator of the instant itself.
PreciseFrame InterpolatedPreciseFrame(FrameNodeCache& cache, const PreciseInstant& instant) {
    const double position = ((instant.tta - ERFA_DJ00) + instant.ttb) / FrameNodeSpacingDays;
    if (!(std::fabs(position) < FarthestNode)) return FullPreciseFrame(instant);

    constexpr int before = FrameInterpolationNodes / 2 - 1;
    const double below = std::floor(position);
    const auto first = static_cast<std::int64_t>(below) - before;
    const std::array<double, FrameInterpolationNodes> weights =
        LagrangeWeights(position - below + before);

    double x = 0, y = 0, s = 0, equationOfOrigins = 0;
    for (int j = 0; j < FrameInterpolationNodes; ++j) {
        const FrameNode& node = CachedNode(cache, first + j);
        x += weights[j] * node.x;
        y += weights[j] * node.y;
        s += weights[j] * node.s;
        equationOfOrigins += weights[j] * node.equationOfOrigins;
    }

    Matrix celestialToIntermediate;
    eraC2ixys(x, y, s, celestialToIntermediate);
    const double earthRotation = eraEra00(instant.ut1a, instant.ut1b);
    Matrix polarMotion;
    eraPom00(0.0, 0.0, eraSp00(instant.tta, instant.ttb), polarMotion);
    Matrix celestialToTerrestrial;
    eraC2tcio(celestialToIntermediate, earthRotation, polarMotion, celestialToTerrestrial);
    return FrameFromMatrix(celestialToTerrestrial, eraAnp(earthRotation - equationOfOrigins));
}

// The matrix turned about the pole to the site's meridian, where the topocentric vector is
// held; its transpose takes the vector to the celestial frame.
CelestialDirection J2000DirectionInFrame(const PreciseFrame& frame, double longitude,
                                         const Vector& topocentric) {
    Matrix celestialToMeridian;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            celestialToMeridian[row][column] = frame.celestialToTerrestrial[row][column];
        }
    }
    eraRz(longitude, celestialToMeridian);
    double v[3] = {topocentric[0], topocentric[1], topocentric[2]};
    double celestial[3];
    eraTrxp(celestialToMeridian, v, celestial);
    CelestialDirection direction;
    eraC2s(celestial, &direction.rightAscension, &direction.declination);
    direction.rightAscension = eraAnp(direction.rightAscension);
    return direction;
}

double LocalSiderealTimeInFrame(const PreciseFrame& frame, double longitude) {
    return eraAnp(frame.greenwichSiderealTime + longitude);
}
