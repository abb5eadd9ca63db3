// The precise model's quantities that change with the time, for one instant: the
// celestial-to-terrestrial matrix and the Greenwich apparent sidereal time. The full computation
// runs the IAU 2006/2000A series at every instant; a table of many instants takes the fast one,
// which runs the series at fixed nodes and interpolates the slowly changing parts between them,
// with the Earth rotation angle computed exactly at every instant.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "Precise.h"

struct PreciseFrame {
    // GCRS to the terrestrial frame of date (polar motion zero): the J2000 axes of star charts
    // to axes fixed to the Earth.
    std::array<std::array<double, 3>, 3> celestialToTerrestrial{};
    double greenwichSiderealTime = 0;  // apparent, radians, [0, 2pi)
};

// The IAU 2006/2000A computation at this instant, as the single answers take it.
PreciseFrame FullPreciseFrame(const PreciseInstant& instant);

// The nodes lie every half day of TT from J2000.0, so an instant gets the same frame whatever
// range it belongs to. Eight nodes around the instant (degree 7) keep the interpolated CIP X and
// Y and the equation of the origins within about 1e-11 degree of the series over 1900-2099,
// four orders of magnitude inside the 1e-7 degree allowed of every shown angle; the nutation's
// shortest periods (a few days) set this spacing, the precession hardly matters.
constexpr double FrameNodeSpacingDays = 0.5;
constexpr int FrameInterpolationNodes = 8;

// The slowly changing parts at one node: the CIP's X and Y, the CIO locator s and the equation
// of the origins, radians.
struct FrameNode {
    std::int64_t index = std::numeric_limits<std::int64_t>::min();  // none yet
    double x = 0, y = 0, s = 0, equationOfOrigins = 0;
};

// The nodes computed so far, kept by their index modulo the size: a series in time order (either
// way) computes each node once, and the memory stays the same for any number of instants.
struct FrameNodeCache {
    std::array<FrameNode, 2 * FrameInterpolationNodes> nodes{};
};

// The fast computation at this instant, through the cache's nodes (filled as needed).
PreciseFrame InterpolatedPreciseFrame(FrameNodeCache& cache, const PreciseInstant& instant);

// The right ascension and declination of a topocentric vector (as for J2000Direction) in the
// celestial frame, with the frame of its instant.
CelestialDirection J2000DirectionInFrame(const PreciseFrame& frame, double longitude,
                                         const Vector& topocentric);

// The local apparent sidereal time at the site's east longitude, in [0, 2pi).
double LocalSiderealTimeInFrame(const PreciseFrame& frame, double longitude);
