// Japan Standard Time to the Modified Julian Date, the January/February shift it leaves behind,
// and the local sidereal time.
#include "Engine.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineState.h"

namespace {

// Drives two argument-free conversions through the engine's globals: each test writes the inputs,
// makes the call and reads the outcome from PositionResult. ComputeMjd works from ObservationTime
// and rewrites its year and month; ComputeSiderealTime works from PositionResult.mjd and the
// longitude in radians, so an MJD must be assigned or computed first. Tables feed the
// parameterized suites, and single tests cover precision, longitude wrap and the chained calls.
// Resetting the engine before each test keeps one case's globals out of the next.
class TimeScalesTest : public testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
};

// ---- ComputeMjd -------------------------------------------------------------------------------

struct MjdCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    JstTime time;
    // JST runs nine hours ahead of UT: 12:00 JST on 1 January 2024 is 03:00 UT, hence 60310 + 3/24
    // = 60310.125, while 03:00 JST still belongs to the UT day before, 60309.75.
    double mjd;
    float shiftedYear, shiftedMonth;  // what ObservationTime holds afterwards
};

// Months below 3 gain 12 and the year loses 1, once only: month 0 of 2024 ends as 12 of 2023, and
// -110 stays negative at -98.
const MjdCase MjdCases[] = {
    {"NewYear2000", {2000, 1, 1, 9, 0, 0}, 51544.0, 1999, 13},
    {"March2000", {2000, 3, 1, 9, 0, 0}, 51604.0, 2000, 3},
    {"SiderealEpoch", {1968, 5, 24, 9, 0, 0}, 40000.0, 1968, 5},
    {"NewYear2024Noon", {2024, 1, 1, 12, 0, 0}, 60310.125, 2023, 13},
    {"NewYear2024PreviousUtDay", {2024, 1, 1, 3, 0, 0}, 60309.75, 2023, 13},
    {"LeapDay2024", {2024, 2, 29, 0, 0, 0}, 60368.625, 2023, 14},
    {"MonthThirteenNotShifted", {2023, 13, 1, 12, 0, 0}, 60310.125, 2023, 13},
    {"MonthZeroIsDecember", {2024, 0, 15, 12, 0, 0}, 60293.125, 2023, 12},
    {"DayBeyondMonthRunsOn", {2023, 2, 30, 12, 0, 0}, 60005.125, 2022, 14},
    {"SameAsDayBeyondMonth", {2023, 3, 2, 12, 0, 0}, 60005.125, 2023, 3},
    {"FractionalDay", {2024, 1, 1.5f, 0, 0, 0}, 60310.125, 2023, 13},
    // Month -110 becomes -98, where 30.59 held single (30.59000015...) floors one day lower
    // than the double 30.59 would.
    {"SingleMonthFactor", {2024, -110, 1, 12, 0, 0}, 56914.125, 2023, -98},
};

class MjdTest : public TimeScalesTest, public testing::WithParamInterface<MjdCase> {};

TEST_P(MjdTest, GivesMjdAndLeavesMonthShift) {
    const MjdCase& c = GetParam();
    ObservationTime = c.time;
    ComputeMjd();
    EXPECT_DOUBLE_EQ(c.mjd, PositionResult.mjd);
    EXPECT_EQ(c.shiftedYear, ObservationTime.year);
    EXPECT_EQ(c.shiftedMonth, ObservationTime.month);
    EXPECT_EQ(c.time.day, ObservationTime.day);
}

INSTANTIATE_TEST_SUITE_P(Cases, MjdTest, testing::ValuesIn(MjdCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value no single-precision sum can hold: the arithmetic must be double throughout.
TEST_F(TimeScalesTest, ClockTimeKeepsDoublePrecision) {
    ObservationTime = {2023, 7, 15, 21, 30, 15};
    ComputeMjd();
    // 21:30:15 JST is 45015 seconds into the UT day, 0.52100694 of it; a float near 60000 moves in
    // steps of 1/256 day, over five minutes.
    EXPECT_NEAR(60140.52100694, PositionResult.mjd, 5e-9);
}

// ---- ComputeSiderealTime ----------------------------------------------------------------------

struct SiderealCase {
    const char* name;
    double longitudeDegrees;
    double mjd;
    double siderealTime;  // degrees, to the digits given
    // Half a unit of the last digit given in siderealTime.
    double tolerance;
    float hours, minutes, seconds;
    float secondsTolerance;
};

const SiderealCase SiderealCases[] = {
    {"Tokyo2024", 139.7, 60310.125, 283.93078, 5e-6, 18, 55, 43.387184f, 1e-5f},
    {"Greenwich2024", 0, 60310.125, 144.23078, 5e-6, 9, 36, 55.39f, 5e-3f},
    {"Greenwich2000", 0, 51544.0, 99.258384, 5e-7, 6, 37, 2.01f, 5e-3f},
};

class SiderealTimeTest : public TimeScalesTest, public testing::WithParamInterface<SiderealCase> {};

TEST_P(SiderealTimeTest, GivesLocalSiderealTime) {
    const SiderealCase& c = GetParam();
    CurrentLocation.longitude = c.longitudeDegrees * RadiansPerDegree;
    PositionResult.mjd = c.mjd;
    ComputeSiderealTime();
    EXPECT_NEAR(c.siderealTime, PositionResult.siderealTime, c.tolerance);
    // Exact comparison holds because no case lies near a minute boundary, where a tiny difference
    // would carry; the nearest is 2.01 seconds past one.
    EXPECT_EQ(c.hours, PositionResult.siderealTimeHms.whole);
    EXPECT_EQ(c.minutes, PositionResult.siderealTimeHms.minutes);
    EXPECT_NEAR(c.seconds, PositionResult.siderealTimeHms.seconds, c.secondsTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, SiderealTimeTest, testing::ValuesIn(SiderealCases),
                         [](const auto& info) { return std::string(info.param.name); });

// West longitudes and whole extra turns fall into the same 0-360 degrees.
TEST_F(TimeScalesTest, LongitudeModuloFullTurnGivesSameSiderealTime) {
    PositionResult.mjd = 60310.125;
    CurrentLocation.longitude = -220.3 * RadiansPerDegree;
    ComputeSiderealTime();
    // Saved now, because the next call overwrites PositionResult.
    const double west = PositionResult.siderealTime;
    CurrentLocation.longitude = 139.7 * RadiansPerDegree;
    ComputeSiderealTime();
    EXPECT_NEAR(PositionResult.siderealTime, west, 1e-9);
    EXPECT_GE(west, 0.0);
    EXPECT_LT(west, 360.0);
}

// The time scales in their calling order, as the commands run them.
TEST_F(TimeScalesTest, JstDateToSiderealTime) {
    CurrentLocation.longitude = 139.7 * RadiansPerDegree;
    ObservationTime = {2024, 1, 1, 12, 0, 0};
    ComputeMjd();
    ComputeSiderealTime();
    EXPECT_NEAR(283.9307799344533, PositionResult.siderealTime, 1e-9);
}

}  // namespace
