// The two calculation commands on a scripted keyboard: the date entry with its confirmation,
// the engine run and the results of the worked examples (site 35.000 N 139.700 E, satellite
// 140.000 E), and the real-time display with its key and its restart key, on a clock set to
// exact instants.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "App.h"
#include "Console.h"
#include "ConsoleState.h"
#include "Edition.h"
#include "Engine.h"
#include "EngineState.h"
#include "FakeClock.h"
#include "FakeTerminal.h"

namespace {

const std::string Degree = "\xDF";
const std::string F11 = "\x1b[23~";
const std::string WorkedExampleEntry = "2024\r1\r1\r12\r0\r0\r";  // 2024/01/01 12:00:00 JST

// The restart key's handler in these tests: leaves the command where it stands, so that the
// screen it had drawn can be looked at.
struct Restarted {};
void Restart() { throw Restarted{}; }

class CommandsTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsole();
        ResetEngine();
        FakeClock = FakeClockState{};
        CurrentLocation = Site{"Tokyo", 139.7 * RadiansPerDegree, 35.0 * RadiansPerDegree};
        CurrentSatellite = Satellite{"Geo 140", 140.0 * RadiansPerDegree, 0.0};
        AttachKeyTrap(Edition->restartKeyNumber, Restart);
        ArmKeyTrap(Edition->restartKeyNumber);
    }

    // The rows of the worked example that do not depend on the time.
    static void ExpectTimeIndependentRows() {
        EXPECT_EQ(" Hour Angle      - 0 h   1 m  22 s    (  -0.34 Deg.)", RowText(13));
        EXPECT_EQ(" Sate.Decl.      - 5 " + Degree + "  38 '  48 \"    ( -5.647 Deg.)",
                  RowText(16));
        EXPECT_EQ("     ( Plus/Minus  0 " + Degree + "   0 '   0 \" )  (  0.000 Deg.)",
                  RowText(17));
        EXPECT_EQ("         Altitude   +49.4" + Degree + " Azimuth(S->W)   -0.5" + Degree,
                  RowText(19));
    }
};

// ---- Position at an entered time ------------------------------------------------------------

TEST_F(CommandsTest, EntryScreenEchoesTheTypedTimeAndAsks) {
    FakeTerminal::Type("2024\r1\r15\r21\r0\r30.6\r");
    FakeTerminal::Type(F11);
    EXPECT_THROW(PositionAtEnteredTime(), Restarted);

    EXPECT_EQ(" Input date (JST)", RowText(2));
    ExpectRowColour(2, 2);
    EXPECT_EQ("      Year   YYYY  2024", RowText(4));
    EXPECT_EQ("      Month    MM  1", RowText(5));
    EXPECT_EQ("      Day      DD  15", RowText(6));
    EXPECT_EQ("      Hour     HH  21", RowText(7));
    EXPECT_EQ("      Minute   MM  0", RowText(8));
    EXPECT_EQ("      Second   SS  30.6", RowText(9));
    EXPECT_EQ("", RowText(10));
    EXPECT_EQ("      2024/ 1/15 21: 0:31", RowText(11));
    EXPECT_EQ("", RowText(12));
    EXPECT_EQ("      Correct? ( Y or N )", RowText(13));
    for (int row : {4, 9, 11, 13}) ExpectRowColour(row, 7);
    // Stored as typed: the fraction is kept for the computation, only the echo rounds it.
    EXPECT_FLOAT_EQ(30.6f, ObservationTime.second);
    EXPECT_FLOAT_EQ(1, ObservationTime.month);
}

TEST_F(CommandsTest, ComputesAndShowsThePositionUntilAKey) {
    FakeTerminal::Type(WorkedExampleEntry);
    FakeTerminal::Type("y");
    FakeTerminal::Type("\x1bOP");  // a function key ends the wait like any key
    PositionAtEnteredTime();

    EXPECT_EQ(" Date/Time       2024 /  1 /  1    12 :  0 :  0    (MJD = 60310.12500)",
              RowText(10));
    EXPECT_EQ(" LST              18 h  55 m  43 s    (283.931 Deg.)", RowText(12));
    EXPECT_EQ(" Sate.R.A.        18 h  57 m   6 s    (284.273 Deg.)", RowText(15));
    ExpectTimeIndependentRows();
    ExpectRowColour(15, 3);
    EXPECT_EQ("", RowText(20));
    EXPECT_EQ("", RowText(21));
    EXPECT_EQ("               Press any key!", RowText(22));
    ExpectRowColour(22, 23);
    EXPECT_EQ(7, Screen.colour);
    EXPECT_EQ(KeyText::F1, LastKey);
    // ComputeMjd held January as month 13 of 2023; the results put it back.
    EXPECT_FLOAT_EQ(2024, ObservationTime.year);
    EXPECT_FLOAT_EQ(1, ObservationTime.month);
}

TEST_F(CommandsTest, OtherKeysAreIgnoredUntilYes) {
    FakeTerminal::Type(WorkedExampleEntry);
    FakeTerminal::Type("x");
    FakeTerminal::Type("\r");
    FakeTerminal::Type("\x1b[A");
    FakeTerminal::Type(F11);
    EXPECT_THROW(PositionAtEnteredTime(), Restarted);
    EXPECT_EQ("      Correct? ( Y or N )", RowText(13));
    EXPECT_EQ("", RowText(14));
    EXPECT_EQ(14, Screen.row);
    EXPECT_EQ(1, Screen.column);

    FakeTerminal::Type(WorkedExampleEntry);
    FakeTerminal::Type("\x1b[B");
    FakeTerminal::Type("Y");
    FakeTerminal::Type(" ");
    PositionAtEnteredTime();
    EXPECT_EQ(" Date/Time       2024 /  1 /  1    12 :  0 :  0    (MJD = 60310.12500)",
              RowText(10));
}

TEST_F(CommandsTest, NoClearsTheScreenAndAsksForEveryValueAgain) {
    FakeTerminal::Type("1999\r2\r3\r4\r5\r6\r");
    FakeTerminal::Type("n");
    FakeTerminal::Type("2024");
    FakeTerminal::Type(F11);  // acted on once the year is accepted, before the month prompt
    FakeTerminal::Type("\r");
    EXPECT_THROW(PositionAtEnteredTime(), Restarted);
    EXPECT_EQ(" Input date (JST)", RowText(2));
    EXPECT_EQ("      Year   YYYY  2024", RowText(4));
    for (int row = 5; row <= 24; ++row) EXPECT_EQ("", RowText(row)) << "row " << row;

    // The values of the second entry are the ones computed; the first are gone.
    FakeTerminal::Type("1999\r2\r3\r4\r5\r6\r");
    FakeTerminal::Type("N");
    FakeTerminal::Type(WorkedExampleEntry);
    FakeTerminal::Type("y");
    FakeTerminal::Type(" ");
    PositionAtEnteredTime();
    EXPECT_EQ(" Date/Time       2024 /  1 /  1    12 :  0 :  0    (MJD = 60310.12500)",
              RowText(10));
}

// ---- Real-time position ---------------------------------------------------------------------

// The clock at the worked example's 2024-01-01 12:00:00 JST (03:00:00 UTC). A window resize in
// the wait redraws the terminal and waits on; the key ends the display and is dropped.
TEST_F(CommandsTest, RealTimeFollowsTheClockUntilAKeyWhichIsDropped) {
    FakeClock.utcMilliseconds = 1'704'078'000'000;
    FakeTerminal::QueueResize();
    FakeTerminal::Type("k");
    RealTimePosition();

    EXPECT_TRUE(Keyboard.keys.empty());
    EXPECT_EQ("", PollKey());

    // The date and time of the clock, the month as it is (not ComputeMjd's shift), and the
    // values of the worked example.
    EXPECT_EQ(" Date/Time       2024 /  1 /  1    12 :  0 :  0    (MJD = 60310.12500)",
              RowText(10));
    EXPECT_FLOAT_EQ(1, ObservationTime.month);
    EXPECT_FLOAT_EQ(2024, ObservationTime.year);
    EXPECT_NEAR(60310.125, PositionResult.mjd, 1e-9);
    EXPECT_EQ(" LST              18 h  55 m  43 s    (283.931 Deg.)", RowText(12));
    EXPECT_NEAR(283.9307799, PositionResult.siderealTime, 1e-5);
    EXPECT_EQ(" Sate.R.A.        18 h  57 m   6 s    (284.273 Deg.)", RowText(15));
    const double raPlusHourAngle =
        std::fmod(PositionResult.rightAscension + PositionResult.hourAngle + 360.0, 360.0);
    EXPECT_NEAR(PositionResult.siderealTime, raPlusHourAngle, 1e-9);

    ExpectTimeIndependentRows();
    ExpectRowColour(15, 3);
    ExpectRowColour(16, 3);
    EXPECT_EQ("          Quit (Press any key)", RowText(22));
    ExpectRowColour(22, 23);
    EXPECT_EQ(7, Screen.colour);
}

// The date and time line at instants where the rounding, hour 24 and midnight decide it: hour 24
// of 31 December and midnight of 1 January are one instant, so their MJD is the same.
TEST_F(CommandsTest, RealTimeDateLineAtExactInstants) {
    struct Row {
        const char* name;
        long long utcMilliseconds;
        const char* dateLine;
    };
    const Row rows[] = {
        {"HalfSecondRoundsUp", 1'709'782'496'500,
         " Date/Time       2024 /  3 /  7    12 : 34 : 57    (MJD = 60376.14927)"},
        {"BelowHalfSecondRoundsDown", 1'709'782'496'490,
         " Date/Time       2024 /  3 /  7    12 : 34 : 56    (MJD = 60376.14926)"},
        {"Hour24OfTheOldYear", 1'735'657'199'600,
         " Date/Time       2024 / 12 / 31    24 :  0 :  0    (MJD = 60675.62500)"},
        {"MidnightOfTheNewYear", 1'735'657'200'000,
         " Date/Time       2025 /  1 /  1     0 :  0 :  0    (MJD = 60675.62500)"},
        {"FebruaryOfALeapYear", 1'709'218'799'600,
         " Date/Time       2024 /  2 / 29    24 :  0 :  0    (MJD = 60369.62500)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeClock.utcMilliseconds = row.utcMilliseconds;
        FakeTerminal::Type(" ");
        RealTimePosition();
        EXPECT_EQ(row.dateLine, RowText(10));
        ExpectTimeIndependentRows();
    }
}

TEST_F(CommandsTest, RestartKeyActsAtOnceInTheRealTimeDisplay) {
    FakeTerminal::Type(F11);
    EXPECT_THROW(RealTimePosition(), Restarted);
    EXPECT_EQ("          Quit (Press any key)", RowText(22));
}

}  // namespace
