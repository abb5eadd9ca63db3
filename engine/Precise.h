// The precise model: where the satellite stands on today's sky, from the site on the WGS84
// ellipsoid and the satellite's longitude alone, through ERFA, the IAU's standard routines. It
// fills the same PositionResult as the classic model, in the same units and precisions.
#pragma once

#include <array>

#include "Engine.h"

// ---- The model's pieces (pure); angles in true radians, not the program's RadiansPerDegree --

using Vector = std::array<double, 3>;  // metres

// The geostationary radius, from the Earth's centre.
constexpr double GeostationaryRadiusMetres = 42164.17e3;

// The topocentric vector, satellite minus site, in the terrestrial frame (its pole the true pole
// of date) turned about the pole to the site's meridian: the site stands at longitude 0, at the
// given geodetic latitude on the WGS84 ellipsoid, height 0; the satellite at the geostationary
// radius, longitudeDifference east of the site and geocentricLatitude from the equator.
Vector TopocentricVector(double latitude, double longitudeDifference, double geocentricLatitude);

// The direction of such a vector on the sky of date: hour angle positive west, in (-pi, pi],
// exactly 0 for a satellite on the site's meridian; declination from the true equator.
struct EquatorialDirection {
    double hourAngle = 0;
    double declination = 0;
};
EquatorialDirection DirectionOfDate(const Vector& topocentric);

// Geometric altitude above the plane normal to the ellipsoid at the site (geodetic vertical),
// and the azimuth from south through west, in [-pi/2, 3pi/2); in the zenith the azimuth is 0.
struct HorizontalDirection {
    double altitude = 0;
    double azimuth = 0;
};
HorizontalDirection AltitudeAzimuth(const EquatorialDirection& direction, double latitude);

// Half the difference of the declinations of date of the satellite at geocentric latitudes
// +inclination and -inclination: the half-width of the band it sweeps, >= 0.
double DeclinationBandOfDate(double latitude, double longitudeDifference, double inclination);

// One moment in the two time scales the routines take, each as a two-part Julian date: UT1,
// taken equal to UTC, and TT, from UTC through the library's leap-second table.
struct PreciseInstant {
    double ut1a = 0, ut1b = 0;
    double tta = 0, ttb = 0;
};
// From the JST fields, as typed or read, with ComputeMjd's month shift or without; days, hours,
// minutes and seconds beyond their ranges run on. Where the library's calendar cannot take the
// year (before -4799, or past 999999), the moment is the Modified Julian Date given, the same
// day count.
PreciseInstant InstantFromJst(const JstTime& time, double fallbackMjd);

// Local apparent sidereal time (IAU 2006/2000A) at the site's east longitude, in [0, 2pi).
double ApparentSiderealTime(const PreciseInstant& instant, double longitude);

// The right ascension, in [0, 2pi), and declination of a topocentric vector (as above, turned
// to the meridian at the site's east longitude) in the celestial frame (GCRS, the J2000 axes of
// star charts): geometric, with no aberration or refraction.
struct CelestialDirection {
    double rightAscension = 0;
    double declination = 0;
};
CelestialDirection J2000Direction(const PreciseInstant& instant, double longitude,
                                  const Vector& topocentric);

// ---- Operations on the records ---------------------------------------------------------------

// Site, satellite -> hour angle of date, declination band, altitude, azimuth, horizon colour:
// what does not change with the time.
void ComputePreciseDirection();
// ObservationTime, site, satellite -> sidereal time, J2000 right ascension and declination.
// Runs after ComputeMjd, whose mjd stays the one shown.
void ComputePreciseTime();
