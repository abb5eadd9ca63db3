// What the program needs of the system's clock: the current instant, nothing else.
// SystemClock.cpp is the real one; tests put a clock here that they set to the instant they need.
#pragma once

long long ClockMilliseconds();  // now: milliseconds since 1970-01-01 00:00:00 UTC
