// The model the position is computed in: the classic one, the default, or the precise one, and
// the mark of the precise one on the headings.
#include "Model.h"

#include "App.h"
#include "Edition.h"
#include "Engine.h"
#include "Precise.h"

namespace {

// The precise model gives every value in one go. ComputeMjd still runs: its month shift is
// what the results screen undoes, and its Modified Julian Date stays the one shown.
void ComputePrecisePosition() {
    ComputeMjd();
    ComputePreciseDirection();
    ComputePreciseTime();
}

}  // namespace

// The classic order: the direction first, since the right ascension and the altitude build on
// the hour angle and declination; the month shift and Modified Julian Date before the sidereal
// time that is formed from them.
void ComputeModelPosition() {
    if (Options.precise) {
        ComputePrecisePosition();
        return;
    }
    ComputeDirection();
    ComputeMjd();
    ComputeSiderealTime();
    ComputeRightAscension();
    ComputeAltitudeAzimuth();
}

// The classic pass recomputes only what depends on the time. The precise pass recomputes the
// whole position: its declination shown is of J2000 and so changes with the time, and the
// values computed once before the loop are the classic model's.
void ComputeModelPass() {
    if (Options.precise) {
        ComputePrecisePosition();
        return;
    }
    ComputeMjd();
    ComputeSiderealTime();
    ComputeRightAscension();
}

std::string WithModelMark(const std::string& rule) {
    const std::string& mark = Edition->texts.preciseMark;
    if (!Options.precise || mark.size() > rule.size()) return rule;
    return rule.substr(0, rule.size() - mark.size()) + mark;
}
