// The position engine's global state in unit tests, set back to the start between tests.
#pragma once

// Pi and RadiansPerDegree as the program's start-up sets them (Pi is the program's own
// 3.1415926535, not full precision, and every result depends on it).
void ResetAngles();

// The angles as above, and no site, satellite, observation time or result.
void ResetEngine();
