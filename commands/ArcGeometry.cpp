// The belt seen from a site in the two models: the classic model's own formulas for the hour
// angle, its meridian's declination and the altitude and azimuth; the precise model's WGS84
// site and topocentric vector. Skew and range come from the same geometry as each model.
#include "ArcGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine.h"
#include "Precise.h"

namespace {

// The classic model's sphere and orbit, kilometres.
constexpr double ClassicEarthRadiusKm = 6371;
constexpr double ClassicOrbitRadiusKm = 42178;
constexpr double ClassicRadiusRatio = ClassicEarthRadiusKm / ClassicOrbitRadiusKm;

// True radians, for the geometry (the program's own RadiansPerDegree serves the classic
// model's formulas only).
constexpr double DegreesToRadians = std::numbers::pi / 180;
constexpr double RadiansToDegrees = 180 / std::numbers::pi;

// Enough halvings of half a turn to find a crossing far below the 0.001 degree asked for.
constexpr int CrossingHalvings = 48;

struct Vector3 {
    double x = 0, y = 0, z = 0;
};
double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Scaled(const Vector3& a, double f) { return {a.x * f, a.y * f, a.z * f}; }

// Looking from behind the dish along the line of sight, the turn from the site's vertical to
// the Earth's axis, both projected across that line; clockwise is positive. A polarisation is
// a line, so the turn is brought into (-90, 90].
double Skew(const Vector3& lineOfSight, const Vector3& vertical) {
    const Vector3 u = Scaled(lineOfSight, 1 / std::sqrt(Dot(lineOfSight, lineOfSight)));
    const Vector3 axis{0, 0, 1};
    const Vector3 a = Minus(vertical, Scaled(u, Dot(vertical, u)));
    const Vector3 b = Minus(axis, Scaled(u, Dot(axis, u)));
    if (Dot(a, a) == 0) return 0;  // the satellite in the zenith
    double skew = std::atan2(Dot(Cross(a, b), u), Dot(a, b)) * RadiansToDegrees;
    if (skew > 90) skew -= 180;
    if (skew <= -90) skew += 180;
    return skew;
}

// The site at longitude 0 of its own meridian frame, the satellite longitudeDifference east.
struct SightLine {
    Vector3 topocentric;  // satellite minus site, kilometres
    Vector3 vertical;     // the site's vertical, unit length
};

SightLine ClassicSightLine(double latitude, double longitudeDifference) {
    const Vector3 vertical{std::cos(latitude), 0, std::sin(latitude)};
    const Vector3 satellite{ClassicOrbitRadiusKm * std::cos(longitudeDifference),
                            ClassicOrbitRadiusKm * std::sin(longitudeDifference), 0};
    return {Minus(satellite, Scaled(vertical, ClassicEarthRadiusKm)), vertical};
}

SightLine PreciseSightLine(double latitude, double longitudeDifference) {
    const Vector v = TopocentricVector(latitude, longitudeDifference, 0.0);
    return {{v[0] / 1000, v[1] / 1000, v[2] / 1000},
            {std::cos(latitude), 0, std::sin(latitude)}};
}

double CompassAzimuth(double azimuthSw) {
    const double compass = azimuthSw + 180;
    return compass >= 360 ? compass - 360 : compass;
}

// The classic model's hour angle (degrees) and its meridian's declination (degrees), from the
// program's radians.
LookAngles ClassicLook(const ArcSite& site, double longitude) {
    LookAngles look;
    look.longitude = longitude;
    const double phi = site.latitude * RadiansPerDegree;
    const double delta = longitude * RadiansPerDegree - site.longitude * RadiansPerDegree;
    const double x = std::sin(delta);
    const double y = std::cos(delta) - std::cos(phi) * ClassicEarthRadiusKm / ClassicOrbitRadiusKm;
    look.hourAngle = Modulo(-DirectionEastOfMeridian(x, y), 2 * Pi) / RadiansPerDegree;
    if (look.hourAngle > 180) look.hourAngle -= 360;
    look.declination = (phi - DeclinationTerm(phi)) / RadiansPerDegree;

    const double h = look.hourAngle * RadiansPerDegree;
    const double d = look.declination * RadiansPerDegree;
    const double s = std::cos(d) * std::sin(phi) * std::cos(h) - std::sin(d) * std::cos(phi);
    const double w = std::cos(d) * std::sin(h);
    float azimuth = 0;
    if (s != 0 || w != 0) {
        azimuth = static_cast<float>(QuotientArctangent(w, s));
        if (s < 0) azimuth = static_cast<float>(azimuth + Pi);
    }
    const double z = std::sin(d) * std::sin(phi) + std::cos(d) * std::cos(phi) * std::cos(h);
    const float altitude = static_cast<float>(QuotientArctangent(z, std::sqrt(s * s + w * w)));
    look.elevation = altitude / RadiansPerDegree;
    look.azimuthSw = azimuth / RadiansPerDegree;
    look.azimuth = CompassAzimuth(look.azimuthSw);

    const SightLine sight = ClassicSightLine(site.latitude * DegreesToRadians,
                                             (longitude - site.longitude) * DegreesToRadians);
    look.skew = Skew(sight.topocentric, sight.vertical);
    look.rangeKm = std::sqrt(Dot(sight.topocentric, sight.topocentric));
    return look;
}

LookAngles PreciseLook(const ArcSite& site, double longitude) {
    LookAngles look;
    look.longitude = longitude;
    const double latitude = site.latitude * DegreesToRadians;
    const double difference = (longitude - site.longitude) * DegreesToRadians;
    const EquatorialDirection ofDate =
        DirectionOfDate(TopocentricVector(latitude, difference, 0.0));
    const HorizontalDirection horizontal = AltitudeAzimuth(ofDate, latitude);
    look.hourAngle = ofDate.hourAngle * RadiansToDegrees;
    look.declination = ofDate.declination * RadiansToDegrees;
    look.elevation = horizontal.altitude * RadiansToDegrees;
    look.azimuthSw = horizontal.azimuth * RadiansToDegrees;
    look.azimuth = CompassAzimuth(look.azimuthSw);

    const SightLine sight = PreciseSightLine(latitude, difference);
    look.skew = Skew(sight.topocentric, sight.vertical);
    look.rangeKm = std::sqrt(Dot(sight.topocentric, sight.topocentric));
    return look;
}

// Where the belt's elevation, highest on the site's meridian and falling away on both sides,
// comes down to the given one: the longitude difference, 0 to 180, on the side of the sign.
// The bound kept is the one inside, so that the crossing itself counts as reaching it.
double CrossingDifference(ArcModel model, const ArcSite& site, double elevation, double side) {
    double inside = 0, outside = 180;
    for (int i = 0; i < CrossingHalvings; ++i) {
        const double middle = (inside + outside) / 2;
        if (LookAt(model, site, site.longitude + side * middle).elevation >= elevation) {
            inside = middle;
        } else {
            outside = middle;
        }
    }
    return inside;
}

}  // namespace

double NormalLongitude(double longitude) {
    double normal = std::fmod(longitude, 360.0);
    if (normal > 180) normal -= 360;
    if (normal <= -180) normal += 360;
    return normal;
}

LookAngles LookAt(ArcModel model, const ArcSite& site, double longitude) {
    return model == ArcModel::Classic ? ClassicLook(site, longitude) : PreciseLook(site, longitude);
}

double DeclinationBand(ArcModel model, const ArcSite& site, double longitude,
                       double inclination) {
    if (model == ArcModel::Classic) {
        const double phi = site.latitude * RadiansPerDegree;
        const double i = inclination * RadiansPerDegree;
        return std::fabs(DeclinationTerm(phi - i) - DeclinationTerm(phi + i)) /
               (RadiansPerDegree * 2);
    }
    return DeclinationBandOfDate(site.latitude * DegreesToRadians,
                                 (longitude - site.longitude) * DegreesToRadians,
                                 inclination * DegreesToRadians) *
           RadiansToDegrees;
}

std::optional<ArcLimit> ArcLimitAt(ArcModel model, const ArcSite& site, double elevation) {
    if (model == ArcModel::Classic &&
        std::cos(site.latitude * RadiansPerDegree) <= ClassicRadiusRatio) {
        return std::nullopt;
    }
    if (LookAt(model, site, site.longitude).elevation < elevation) return std::nullopt;
    return ArcLimit{NormalLongitude(site.longitude - CrossingDifference(model, site, elevation, -1)),
                    NormalLongitude(site.longitude + CrossingDifference(model, site, elevation, 1))};
}

ArcLimits ArcLimitsFor(ArcModel model, const ArcSite& site, double mask) {
    ArcLimits limits;
    limits.horizon = ArcLimitAt(model, site, 0);
    limits.mask = mask == 0 ? limits.horizon : ArcLimitAt(model, site, mask);
    return limits;
}

std::vector<LookAngles> ArcSamples(ArcModel model, const ArcSite& site, const ArcLimits& limits) {
    constexpr int HalfDegrees = 720;
    std::vector<double> longitudes;
    longitudes.reserve(HalfDegrees + 5);
    for (int i = 0; i <= HalfDegrees; ++i) longitudes.push_back(-180 + i * 0.5);
    for (const std::optional<ArcLimit>& limit : {limits.horizon, limits.mask}) {
        if (!limit) continue;
        longitudes.push_back(limit->west);
        longitudes.push_back(limit->east);
    }
    std::sort(longitudes.begin(), longitudes.end());
    longitudes.erase(std::unique(longitudes.begin(), longitudes.end()), longitudes.end());

    std::vector<LookAngles> samples;
    samples.reserve(longitudes.size());
    for (double longitude : longitudes) samples.push_back(LookAt(model, site, longitude));
    return samples;
}
