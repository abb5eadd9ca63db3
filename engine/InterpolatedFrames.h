// The precise model's frames (Precise.h) for the many instants of a table, fast: the IAU
// 2006/2000A series run only at fixed nodes, the slowly changing parts (the celestial-to-
// intermediate matrix and the equation of the origins) interpolated between them, and the Earth
// rotation angle and the TIO locator computed exactly at every instant.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "Precise.h"

// The nodes lie every half day of TT from J2000.0, so an instant gets the same frame whatever
// table it belongs to. Eight nodes around the instant (degree 7) keep the frame within about
// 1.5e-11 degree of the series over 1900-2099, four orders of magnitude inside the 1e-7 degree
// allowed of every shown angle; the nutation's shortest periods (a few days) set this spacing.
constexpr double FrameNodeSpacingDays = 0.5;
constexpr int FrameInterpolationNodes = 8;

struct FrameNode {
    std::int64_t index = std::numeric_limits<std::int64_t>::min();  // none yet
    CelestialPole pole;
};

// The nodes computed so far, each in the slot of its index modulo the size: a table in time
// order (either way) computes each node once, and the memory is the same for any number of rows.
struct FrameNodeCache {
    std::array<FrameNode, 2 * FrameInterpolationNodes> nodes{};
};

// The frame at this instant, through the cache's nodes (computed as they are needed).
CelestialFrame InterpolatedFrameAt(FrameNodeCache& cache, const PreciseInstant& instant);
