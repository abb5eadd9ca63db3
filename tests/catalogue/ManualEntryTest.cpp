// Menu command 5: the entry pass and its rows, the echo of the four values, the confirmation,
// the values taken into radians, and the lists and data file left alone.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Catalogue.h"
#include "Console.h"
#include "ConsoleState.h"
#include "Edition.h"
#include "Engine.h"
#include "EngineState.h"
#include "FakeTerminal.h"
#include "WorkingDirectory.h"

namespace fs = std::filesystem;

namespace {

// ---- The screen -----------------------------------------------------------------------------

// The number of the first row whose text starts with start, 0 if none.
int RowStartingWith(const std::string& start) {
    for (int row = 1; row <= WindowRows; ++row) {
        if (RowText(row).rfind(start, 0) == 0) return row;
    }
    return 0;
}

// ---- Fixture --------------------------------------------------------------------------------

const std::array<std::string, ListSize> Locations = {
    "Lakeside Field               136.9200   35.1200",
    "Hilltop Station              135.4100   34.7300"};
const std::array<std::string, ListSize> Satellites = {
    "Comsat Alpha                 128.0000    0.0500"};
const std::string DataFile = "a data file the command must not touch\r\n";

// Fresh records in the English edition, as after start-up with entry 0 current, in a directory
// of the test's own holding a data file.
class ManualEntryTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsole();
        ResetEngine();
        DataFileName = Edition->dataFileName;
        LocationList = Locations;
        SatelliteList = Satellites;
        CurrentLocationRecord = LocationList[0];
        CurrentSatelliteRecord = SatelliteList[0];
        ParseLocationRecord(CurrentLocationRecord);
        ParseSatelliteRecord(CurrentSatelliteRecord);
        WriteFile(DataFileName, DataFile);
    }

    // The four numbers, each typed as a line of its own and ended with Enter.
    static void TypeValues(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) FakeTerminal::Type(line + "\r");
    }

    WorkingDirectory directory{"ManualEntryTest"};
};

// Degrees turned into radians as the command does it.
double Radians(double degrees) { return degrees * RadiansPerDegree; }

// ---- Tests ----------------------------------------------------------------------------------

TEST_F(ManualEntryTest, EntryPassLaysOutItsRowsAndAcceptsIntoRadians) {
    const EditionTexts& texts = Edition->texts;
    TypeValues({"139.75", "35.5", "128", "-1.5"});
    FakeTerminal::Type("Y");
    EnterLocationAndSatellite();

    const std::vector<std::string> rows = {
        "",
        texts.manualHeading,
        "",
        texts.manualLongitudePrompt + "139.75",
        texts.manualLatitudePrompt + "35.5",
        texts.manualSatelliteLongitudePrompt + "128",
        texts.manualInclinationText + "-1.5",
        texts.manualInclinationHint,
        "",
        "      Location          unknown",
        "      Longitude(E)    139.750 Deg.",
        "      Latitude        +35.500 Deg.",
        "      Satellite Name    unknown",
        "      Sat.Longitude(E)128.000 Deg.",
        "      Inclination      1.500 Deg.",
        "",
        texts.correctQuestion,
        "",
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row], RowText(static_cast<int>(row) + 1)) << "row " << row + 1;
    }
    EXPECT_EQ(2, Screen.cells[1][1].colour);  // the heading
    EXPECT_EQ(7, Screen.cells[3][1].colour);  // the first prompt
    EXPECT_EQ(7, Screen.colour);

    EXPECT_EQ(texts.unknownName, CurrentLocation.name);
    EXPECT_EQ(texts.unknownName, CurrentSatellite.name);
    EXPECT_DOUBLE_EQ(Radians(139.75), CurrentLocation.longitude);
    EXPECT_DOUBLE_EQ(Radians(35.5), CurrentLocation.latitude);
    EXPECT_DOUBLE_EQ(Radians(128), CurrentSatellite.longitude);
    EXPECT_DOUBLE_EQ(Radians(1.5), CurrentSatellite.inclination);
}

// The echo block shows the values in degrees as entered, with no range test; an empty line
// gives 0 and the inclination's sign is dropped.
TEST_F(ManualEntryTest, EchoShowsTheValuesAsEntered) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        std::array<const char*, 4> shown;  // rows 11, 12, 14 and 15
        std::array<double, 4> degrees;
    };
    const Case cases[] = {
        {"EnterAlone",
         {"", "", "", ""},
         {"      Longitude(E)      0.000 Deg.", "      Latitude         +0.000 Deg.",
          "      Sat.Longitude(E)  0.000 Deg.", "      Inclination      0.000 Deg."},
         {0, 0, 0, 0}},
        {"SouthAndWest",
         {"-70.25", "-33.8688", "-75", "-0.05"},
         {"      Longitude(E)    -70.250 Deg.", "      Latitude        -33.869 Deg.",
          "      Sat.Longitude(E)-75.000 Deg.", "      Inclination      0.050 Deg."},
         {-70.25, -33.8688, -75, 0.05}},
        {"BeyondTheRanges",
         {"400", "95", "361.5", "12"},
         {"      Longitude(E)    400.000 Deg.", "      Latitude        +95.000 Deg.",
          "      Sat.Longitude(E)361.500 Deg.", "      Inclination     12.000 Deg."},
         {400, 95, 361.5, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen = ScreenState{};
        TypeValues(c.typed);
        FakeTerminal::Type("y");
        EnterLocationAndSatellite();
        EXPECT_EQ(c.shown[0], RowText(11));
        EXPECT_EQ(c.shown[1], RowText(12));
        EXPECT_EQ(c.shown[2], RowText(14));
        EXPECT_EQ(c.shown[3], RowText(15));
        EXPECT_DOUBLE_EQ(Radians(c.degrees[0]), CurrentLocation.longitude);
        EXPECT_DOUBLE_EQ(Radians(c.degrees[1]), CurrentLocation.latitude);
        EXPECT_DOUBLE_EQ(Radians(c.degrees[2]), CurrentSatellite.longitude);
        EXPECT_DOUBLE_EQ(Radians(c.degrees[3]), CurrentSatellite.inclination);
    }
}

// "N" clears the screen and asks for all four values again; only the accepted pass counts,
// and its values are turned into radians once.
TEST_F(ManualEntryTest, NoAsksForAllFourValuesAgain) {
    TypeValues({"10", "20", "30", "40"});
    FakeTerminal::Type("N");
    TypeValues({"5", "6", "7", "8"});
    FakeTerminal::Type("y");
    EnterLocationAndSatellite();
    EXPECT_EQ(Edition->texts.manualLongitudePrompt + "5", RowText(4));
    EXPECT_EQ(Edition->texts.manualInclinationText + "8", RowText(7));
    EXPECT_EQ("", RowText(18));
    EXPECT_EQ(Edition->texts.unknownName, CurrentLocation.name);
    EXPECT_EQ(Edition->texts.unknownName, CurrentSatellite.name);
    EXPECT_DOUBLE_EQ(Radians(5), CurrentLocation.longitude);
    EXPECT_DOUBLE_EQ(Radians(6), CurrentLocation.latitude);
    EXPECT_DOUBLE_EQ(Radians(7), CurrentSatellite.longitude);
    EXPECT_DOUBLE_EQ(Radians(8), CurrentSatellite.inclination);
}

// At the question only Y, y, N and n count; Enter and every other key leave the screen as it
// is and the values untouched.
TEST_F(ManualEntryTest, OtherKeysAtTheQuestionAreIgnored) {
    TypeValues({"1", "2", "3", "4"});
    for (const char* key : {"\r", "x", " ", "\x1b", "0", "\x1b[A", "\x1b[23~"}) {
        FakeTerminal::Type(key);
    }
    FakeTerminal::Type("Y");
    EnterLocationAndSatellite();
    EXPECT_EQ(Edition->texts.correctQuestion, RowText(17));
    EXPECT_EQ(18, Screen.row);
    EXPECT_EQ(1, Screen.column);
    EXPECT_EQ("", RowText(18));
    EXPECT_DOUBLE_EQ(Radians(1), CurrentLocation.longitude);
    EXPECT_DOUBLE_EQ(Radians(4), CurrentSatellite.inclination);
}

// A refused number moves the later rows down; the inclination is still typed directly after its
// own text, wherever that text now stands, and never over a value already shown. Seven
// refusals push the rows past the bottom of the window, which scrolls.
TEST_F(ManualEntryTest, InclinationIsTypedBesideItsTextAfterARefusal) {
    const EditionTexts& texts = Edition->texts;
    for (int refusals : {1, 7}) {
        SCOPED_TRACE(refusals);
        Screen = ScreenState{};
        for (int i = 0; i < refusals; ++i) FakeTerminal::Type("abc\r");
        TypeValues({"139.75", "35.5", "128", "0.05"});
        FakeTerminal::Type("Y");
        EnterLocationAndSatellite();

        const int longitudeRow = RowStartingWith(texts.manualLatitudePrompt) - 1;
        ASSERT_GT(longitudeRow, 0);
        if (refusals == 1) {
            EXPECT_EQ(texts.manualLongitudePrompt + "abc", RowText(4));
            EXPECT_EQ(texts.redoFromStart, RowText(6));
            EXPECT_EQ(7, longitudeRow);
        }
        EXPECT_EQ(texts.manualLongitudePrompt + "139.75", RowText(longitudeRow));
        EXPECT_EQ(texts.manualInclinationText + "0.05", RowText(longitudeRow + 3));
        EXPECT_EQ(texts.manualInclinationHint, RowText(longitudeRow + 4));
        EXPECT_EQ("      Location          unknown", RowText(longitudeRow + 6));
        EXPECT_EQ("      Inclination      0.050 Deg.", RowText(longitudeRow + 11));
        EXPECT_EQ(texts.correctQuestion, RowText(longitudeRow + 13));
        EXPECT_DOUBLE_EQ(Radians(139.75), CurrentLocation.longitude);
        EXPECT_DOUBLE_EQ(Radians(0.05), CurrentSatellite.inclination);
    }
}

TEST_F(ManualEntryTest, LeavesTheListsAndTheDataFileAlone) {
    TypeValues({"1", "2", "3", "4"});
    FakeTerminal::Type("Y");
    EnterLocationAndSatellite();
    EXPECT_EQ(Locations, LocationList);
    EXPECT_EQ(Satellites, SatelliteList);
    EXPECT_EQ(Locations[0], CurrentLocationRecord);
    EXPECT_EQ(Satellites[0], CurrentSatelliteRecord);
    EXPECT_EQ(DataFile, ReadFile(DataFileName));
    EXPECT_EQ(std::vector<fs::path>{fs::path(".") / DataFileName},
              std::vector<fs::path>(fs::directory_iterator("."), fs::directory_iterator()));
}

}  // namespace
