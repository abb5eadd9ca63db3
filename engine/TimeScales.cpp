// Civil time in Japan Standard Time to the Modified Julian Date in UT, and the local sidereal
// time from it and the site's longitude.
#include "Engine.h"

#include <cmath>

namespace {

// Constants held single: each is widened from its single value, so 30.59 enters as
// 30.59000015258789. The arithmetic on them is double.
constexpr double MonthThreshold = 2.0f;
constexpr double MonthsPerYear = 12.0f;
constexpr double YearShift = 1.0f;
constexpr double DaysPerYear = 365.25f;
constexpr double YearsPerQuadricentury = 400.0f;
constexpr double YearsPerCentury = 100.0f;
constexpr double MonthTermFactor = 30.59f;
constexpr double MonthTermOffset = 2.0f;
constexpr double DayNumberOffset = 678912.0f;
constexpr double HoursPerDay = 24.0f;
constexpr double MinutesPerDay = 1440.0f;
constexpr double SecondsPerDay = 86400.0f;
constexpr double JstOffsetDays = 0.375f;  // 9 hours: Japan Standard Time to UT

// The sidereal formula's own constants, double.
constexpr double SiderealEpochMjd = 40000.0;
constexpr double SiderealTurnsPerDay = 1.002737803;
constexpr double SiderealTurnsAtEpoch = 0.6705199;
constexpr double DegreesPerTurn = 360.0;

}  // namespace

// January and February count as months 13 and 14 of the year before; the shift stays in the
// time until the results screen turns it back. The day number is formed term by term, each
// floor taken towards minus infinity.
void SetMjd(Position& result, JstTime& t) {
    if (t.month <= MonthThreshold) {
        t.month = static_cast<float>(t.month + MonthsPerYear);
        t.year = static_cast<float>(t.year - YearShift);
    }
    const double year = t.year;
    const double month = t.month;
    const double a = std::floor(DaysPerYear * year);
    const double c = std::floor(year / YearsPerQuadricentury) - std::floor(year / YearsPerCentury);
    const double m = std::floor(MonthTermFactor * (month - MonthTermOffset));
    const double d = t.day - DayNumberOffset;
    const double n = ((a + c) + m) + d;
    result.mjd = ((t.hour / HoursPerDay + n) + t.minute / MinutesPerDay) +
                 (t.second / SecondsPerDay - JstOffsetDays);
}

// Sidereal time in turns from the 1968 epoch, plus the east longitude as a fraction of a turn.
void SetSiderealTime(Position& result, double longitude) {
    const double turns =
        ((result.mjd - SiderealEpochMjd) * SiderealTurnsPerDay + SiderealTurnsAtEpoch) +
        longitude / (StartUpRadiansPerDegree * DegreesPerTurn);
    result.siderealTime = Frac(turns) * DegreesPerTurn;
    result.siderealTimeHms = SplitSexagesimal(result.siderealTime / DegreesPerHour);
}

void ComputeMjd() { SetMjd(PositionResult, ObservationTime); }
void ComputeSiderealTime() { SetSiderealTime(PositionResult, CurrentLocation.longitude); }
