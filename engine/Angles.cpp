// The engine's program-wide records and the angle helpers every step rests on: fractional part,
// floor modulo, the split into whole units, minutes and seconds, the sign text and arctangents.
#include "Engine.h"

#include <cmath>

double Pi = 0.0;
double RadiansPerDegree = 0.0;
Site CurrentLocation;
Satellite CurrentSatellite;
JstTime ObservationTime;
Position PositionResult;

namespace {

// The sign kept beside a split value; the blank always precedes the sign.
const char* const PlusText = " +";
const char* const MinusText = " -";

}  // namespace

// ---- Fractional part, modulo, sexagesimal split, sign -----------------------------------------

// Floors towards minus infinity, so a negative x gives its distance above the integer below.
double Frac(double x) { return x - std::floor(x); }

// Formed as quotient, floor, product, difference; the result is not corrected for rounding.
double Modulo(double a, double b) {
    const double quotient = a / b;
    const double turns = std::floor(quotient);
    const double whole = turns * b;
    return a - whole;
}

// No rounding and no carry: a value just below a whole minute keeps the lower minute and
// seconds of 59.99... (60 once stored single). The seconds use the stored single minutes.
Sexagesimal SplitSexagesimal(double v) {
    Sexagesimal split;
    split.whole = static_cast<float>(std::floor(v));
    const double f = Frac(v);
    split.minutes = static_cast<float>(std::floor(f * 60));
    split.seconds = static_cast<float>((Frac(v) - static_cast<double>(split.minutes) / 60) * 3600);
    return split;
}

// Negative zero counts as zero: it shows " +".
std::string SignText(double v) { return v >= 0 ? PlusText : MinusText; }

// ---- Arctangents ------------------------------------------------------------------------------

// Where the denominator is zero the quotient has no value; its limit from the positive side is
// a quarter turn with the sign of the numerator, whatever the sign of the zero.
double QuotientArctangent(double n, double d) {
    if (d == 0) return n >= 0 ? StartUpPi / 2 : -StartUpPi / 2;
    return std::atan(n / d);
}

// For d > 0 this is the principal value itself, bit for bit.
double GeometricArctangent(double n, double d) {
    const double principal = QuotientArctangent(n, d);
    if (d < 0) return n < 0 ? principal - StartUpPi : principal + StartUpPi;
    return principal;
}
