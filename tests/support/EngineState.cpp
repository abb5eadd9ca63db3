// The engine's state for unit tests.
#include "EngineState.h"

#include "Engine.h"

void ResetAngles() {
    Pi = 3.1415926535;
    RadiansPerDegree = Pi / 180;
}

void ResetEngine() {
    ResetAngles();
    CurrentLocation = Site{};
    CurrentSatellite = Satellite{};
    ObservationTime = JstTime{};
    PositionResult = Position{};
}
