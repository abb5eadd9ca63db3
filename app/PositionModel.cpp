// The model the position is computed in: the classic one, the default, or the precise one, and
// the mark of the precise one on the headings.
#include "PositionModel.h"

#include "App.h"
#include "Edition.h"
#include "Engine.h"
#include "Precise.h"

// The classic order: the direction first, since the right ascension and the altitude build on
// the hour angle and declination; the month shift and Modified Julian Date before the sidereal
// time that is formed from them. The precise model's direction stands on its own; its
// ComputeMjd still runs (in the pass): the month shift is what the results screen undoes, and
// its Modified Julian Date stays the one shown.
void ComputeModelPosition() {
    if (Options.precise) {
        ComputePreciseDirection();
        ComputeModelPass();
        return;
    }
    ComputeDirection();
    ComputeMjd();
    ComputeSiderealTime();
    ComputeRightAscension();
    ComputeAltitudeAzimuth();
}

void ComputeModelDirection() {
    if (Options.precise) {
        ComputePreciseDirection();
        return;
    }
    ComputeDirection();
    ComputeAltitudeAzimuth();
}

// In the precise model the declination shown is of J2000, so it changes with the time too.
void ComputeModelPass() {
    ComputeMjd();
    if (Options.precise) {
        ComputePreciseTime();
        return;
    }
    ComputeSiderealTime();
    ComputeRightAscension();
}

std::string WithModelMark(const std::string& rule) {
    const std::string& mark = Edition->texts.preciseMark;
    if (!Options.precise || mark.size() > rule.size()) return rule;
    return rule.substr(0, rule.size() - mark.size()) + mark;
}
