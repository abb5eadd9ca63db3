// The clock that stands still: ClockMilliseconds answers the instant the test set.
#include "FakeClock.h"

#include "ClockPort.h"

FakeClockState FakeClock;

long long ClockMilliseconds() { return FakeClock.utcMilliseconds; }
