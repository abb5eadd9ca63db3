// A clock for unit tests: linking it puts it in the place of the system's clock, and it stands
// still at the instant the test sets, so a test asserts exact rows at an exact moment.
#pragma once

struct FakeClockState {
    // Milliseconds since 1970-01-01 00:00:00 UTC; at the start 2024-01-01 03:00:00 UTC, which
    // is 2024-01-01 12:00:00 JST, the worked examples' time.
    long long utcMilliseconds = 1'704'078'000'000;
};
extern FakeClockState FakeClock;  // tests reset it with FakeClock = FakeClockState{}
