// The results screen drawn from positions of the engine's worked examples (site 35.000 N
// 139.700 E, 2024/01/01 12:00:00 JST): its rows, colours, the month shift undone, the rows it
// leaves alone when drawn over itself, and the sign texts and seconds marks as edition data.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "App.h"
#include "Console.h"
#include "ConsoleState.h"
#include "Edition.h"
#include "Engine.h"
#include "EngineState.h"
#include "ExpectedRow.h"

namespace {

const std::string Degree = "\xDF";

// The position of the satellite at 140.000 E, inclination 0.
Position Satellite140() {
    Position p;
    p.mjd = 60310.125;
    p.siderealTime = 283.9307799;
    p.siderealTimeHms = {18, 55, 43.387184f};
    p.hourAngle = -0.3423612;
    p.hourAngleSign = " -";
    p.hourAngleHms = {0, 1, 22.17f};
    p.declination = -5.6466380;
    p.declinationSign = " -";
    p.declinationDms = {5, 38, 47.90f};
    p.declinationBand = 0;
    p.declinationBandDms = {0, 0, 0};
    p.rightAscension = 284.2731411;
    p.rightAscensionHms = {18, 57, 5.55f};
    p.altitude = static_cast<float>(49.35208 * RadiansPerDegree);
    p.azimuth = static_cast<float>(-0.52302 * RadiansPerDegree);
    p.horizonColour = 3;
    return p;
}

// The satellite at 300.000 E: below the horizon, the half turn added to the hour angle.
Position Satellite300() {
    Position p = Satellite140();
    p.hourAngle = -162.4394603;
    p.hourAngleHms = {10, 49, 45.47f};
    p.rightAscension = 86.3702402;
    p.rightAscensionHms = {5, 45, 28.857636f};
    p.altitude = static_cast<float>(-56.47291 * RadiansPerDegree);
    p.azimuth = static_cast<float>(212.92930 * RadiansPerDegree);
    p.horizonColour = 4;
    return p;
}

class ResultsTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsole();
        ResetAngles();
        CurrentLocation =
            Site{"Tokyo Observatory", 139.7 * RadiansPerDegree, 35.0 * RadiansPerDegree};
        CurrentSatellite = Satellite{"Geo 140", 140.0 * RadiansPerDegree, 0.0};
        ObservationTime = JstTime{2023, 13, 1, 12, 0, 0};  // 2024/01/01 as ComputeMjd leaves it
        PositionResult = Satellite140();
    }
};

TEST_F(ResultsTest, DrawsEveryRowOfAPositionAboveTheHorizon) {
    ResultsScreen();

    EXPECT_EQ(" ----- Geostationary Satellite Position ---------------------------", RowText(3));
    EXPECT_EQ(Row({{1, "  Locat.  Tokyo Observatory"}, {40, " Longitude(E)    139.700 Deg."}}),
              RowText(5));
    EXPECT_EQ(Row({{40, " Latitude        +35.000 Deg."}}), RowText(6));
    EXPECT_EQ(Row({{1, "  Sate.   Geo 140"}, {40, " Sate.Long.(E)   140.000 Deg."}}), RowText(7));
    EXPECT_EQ(Row({{40, " Inclination       0.000 Deg."}}), RowText(8));
    EXPECT_EQ(" Date/Time       2024 /  1 /  1    12 :  0 :  0    (MJD = 60310.12500)",
              RowText(10));
    EXPECT_EQ(" LST              18 h  55 m  43 s    (283.931 Deg.)", RowText(12));
    EXPECT_EQ(" Hour Angle      - 0 h   1 m  22 s    (  -0.34 Deg.)", RowText(13));
    EXPECT_EQ(" Sate.R.A.        18 h  57 m   6 s    (284.273 Deg.)", RowText(15));
    EXPECT_EQ(" Sate.Decl.      - 5 " + Degree + "  38 '  48 \"    ( -5.647 Deg.)", RowText(16));
    EXPECT_EQ("     ( Plus/Minus  0 " + Degree + "   0 '   0 \" )  (  0.000 Deg.)", RowText(17));
    EXPECT_EQ("         Altitude   +49.4" + Degree + " Azimuth(S->W)   -0.5" + Degree, RowText(19));

    // The date is shown with its true month, and ObservationTime keeps it so.
    EXPECT_FLOAT_EQ(2024, ObservationTime.year);
    EXPECT_FLOAT_EQ(1, ObservationTime.month);

    ExpectRowColour(3, 2);
    for (int row : {5, 6, 7, 8, 10, 12, 13, 17, 19}) ExpectRowColour(row, 7);
    ExpectRowColour(15, 3);
    ExpectRowColour(16, 3);
    EXPECT_EQ(7, Screen.colour);
    EXPECT_EQ(20, Screen.row);
    EXPECT_EQ(1, Screen.column);
}

TEST_F(ResultsTest, BelowTheHorizonOnlyRightAscensionAndDeclinationChangeColour) {
    PositionResult = Satellite300();
    ResultsScreen();

    EXPECT_EQ(" Hour Angle      -10 h  49 m  45 s    (-162.44 Deg.)", RowText(13));
    EXPECT_EQ(" Sate.R.A.         5 h  45 m  29 s    ( 86.370 Deg.)", RowText(15));
    EXPECT_EQ("         Altitude   -56.5" + Degree + " Azimuth(S->W)  212.9" + Degree, RowText(19));
    ExpectRowColour(15, 4);
    ExpectRowColour(16, 4);
    EXPECT_EQ(4, Screen.cells[16 - 1][34 - 1].colour);  // the seconds mark with its line
    for (int row : {5, 6, 7, 8, 10, 12, 13, 17, 19}) ExpectRowColour(row, 7);
    EXPECT_EQ(7, Screen.colour);
}

// The real-time display draws over its previous pass: the rows that the screen passes with
// empty lines, and everything below it, keep what they held.
TEST_F(ResultsTest, DrawnOverItselfLeavesTheSkippedRowsAlone) {
    for (auto& row : Screen.cells) {
        for (Cell& cell : row) cell = Cell{'*', 5};
    }
    Screen.row = 23;  // where the real-time display's quit line leaves the cursor
    Screen.column = 1;
    ResultsScreen();
    const ScreenState first = Screen;
    for (int row : {1, 2, 4, 9, 11, 14, 18, 20, 21, 22, 23, 24, 25}) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (const Cell& cell : Screen.cells[row - 1]) {
            EXPECT_EQ('*', cell.byte);
            EXPECT_EQ(5, cell.colour);
        }
    }
    EXPECT_EQ(" LST              18 h  55 m  43 s    (283.931 Deg.)" + std::string(28, '*'),
              RowText(12));

    ObservationTime = JstTime{2023, 13, 1, 12, 0, 0};
    Screen.row = 23;
    Screen.column = 1;
    ResultsScreen();
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& now = Screen.cells[row - 1][column - 1];
            const Cell& before = first.cells[row - 1][column - 1];
            ASSERT_TRUE(now.byte == before.byte && now.colour == before.colour)
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(ResultsTest, MonthShiftIsUndoneBeforeTheDateIsShown) {
    struct Row {
        float year, month;
        const char* shown;  // columns 18 to 31 of row 10
        float yearAfter, monthAfter;
    };
    const Row rows[] = {
        {2023, 13, "2024 /  1 / 15", 2024, 1},   // January, shifted by ComputeMjd
        {2023, 14, "2024 /  2 / 15", 2024, 2},   // February
        {2024, 12, "2024 / 12 / 15", 2024, 12},  // not shifted; month 0 arrives so
        {2024, 3, "2024 /  3 / 15", 2024, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        ObservationTime = JstTime{row.year, row.month, 15, 12, 0, 0};
        ResultsScreen();
        EXPECT_EQ(row.shown, RowText(10).substr(17, 14));
        EXPECT_FLOAT_EQ(row.yearAfter, ObservationTime.year);
        EXPECT_FLOAT_EQ(row.monthAfter, ObservationTime.month);
    }
}

// Two-place fields round: seconds of 59.5 or more show as 60, and nothing is carried into the
// minutes. The band of the satellite at 128.000 E with inclination 5 is 5 38' 59.66".
TEST_F(ResultsTest, SecondsOfHalfOrMoreShowAs60WithoutCarry) {
    ObservationTime = JstTime{2024, 3, 1, 12, 59, 59.5f};
    PositionResult.declinationBand = 5.6499066;
    PositionResult.declinationBandDms = {5, 38, 59.66f};
    ResultsScreen();
    EXPECT_EQ("12 : 59 : 60", RowText(10).substr(35, 12));
    EXPECT_EQ("     ( Plus/Minus  5 " + Degree + "  38 '  60 \" )  (  5.650 Deg.)", RowText(17));
}

// An edition whose pictures carry the sign text as their first value and the seconds marks
// in themselves: no label is written apart and nothing is written alone at column 34.
TEST_F(ResultsTest, SignTextsAndSecondsMarksFollowTheEdition) {
    EditionSettings edition = EnglishEdition;
    edition.texts.signPlace = SignPlace::InPicture;
    edition.texts.hourAnglePicture = " Hour Angle     &## h  ## m  ## s    (+###.## Deg.)";
    edition.texts.declinationPicture =
        " Sate.Decl.     &## " + Degree + "  ## '  ## s     (+##.### Deg.)";
    edition.texts.secondsMarkPlace = SecondsMarkPlace::InPicture;
    Edition = &edition;
    ResultsScreen();
    EXPECT_EQ(" Hour Angle      - 0 h   1 m  22 s    (  -0.34 Deg.)", RowText(13));
    EXPECT_EQ(" Sate.Decl.      - 5 " + Degree + "  38 '  48 s     ( -5.647 Deg.)", RowText(16));
    EXPECT_EQ("     ( Plus/Minus  0 " + Degree + "   0 '   0   )  (  0.000 Deg.)", RowText(17));
    EXPECT_EQ(3, Screen.cells[16 - 1][17 - 1].colour);  // the sign in the horizon colour
    EXPECT_EQ(20, Screen.row);
    Edition = &EnglishEdition;
}

// The seconds mark written on its own goes to the edition's column, in the horizon colour on
// the declination line and in colour 7 on the band line.
TEST_F(ResultsTest, SecondsMarkStandsAtTheEditionsColumn) {
    EditionSettings edition = EnglishEdition;
    edition.texts.secondsMark = "s";
    edition.texts.secondsMarkColumn = 35;
    Edition = &edition;
    ResultsScreen();
    EXPECT_EQ(" Sate.Decl.      - 5 " + Degree + "  38 '  48  s   ( -5.647 Deg.)", RowText(16));
    EXPECT_EQ("     ( Plus/Minus  0 " + Degree + "   0 '   0  s)  (  0.000 Deg.)", RowText(17));
    EXPECT_EQ(3, Screen.cells[16 - 1][35 - 1].colour);
    EXPECT_EQ(7, Screen.cells[17 - 1][35 - 1].colour);
    EXPECT_EQ(20, Screen.row);
    Edition = &EnglishEdition;
}

}  // namespace
