// The milliseconds a wait takes for what is left before its deadline.
#include <gtest/gtest.h>

#include <chrono>

#include "Deadline.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Rounded up: a wait of the rounded-down time would wake before the deadline, find it not yet
// reached and poll again for nothing (0 ms) until it is.
TEST(WaitMillisecondsTest, RoundsUpAndNeverGoesBelowZero) {
    const struct {
        const char* name;
        nanoseconds left;
        int wait;
    } rows[] = {
        {"Passed", -milliseconds(5), 0},
        {"JustPassed", -nanoseconds(1), 0},
        {"Reached", nanoseconds(0), 0},
        {"OneNanosecond", nanoseconds(1), 1},
        {"UnderOneMillisecond", microseconds(999), 1},
        {"WholeMilliseconds", milliseconds(30), 30},
        {"JustOverWholeMilliseconds", milliseconds(30) + nanoseconds(1), 31},
        {"HalfASecondAndAHalf", microseconds(500'500), 501},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.wait, WaitMilliseconds(row.left));
    }
}

}  // namespace
