// Parsing a record into the current site and satellite: the fields by character position, the
// lenient number reading, degrees into radians.
#include <string>

#include <gtest/gtest.h>

#include "Catalogue.h"
#include "Console.h"
#include "ConsoleState.h"
#include "Edition.h"
#include "Engine.h"
#include "EngineState.h"
#include "FakeTerminal.h"
#include "WorkingDirectory.h"

namespace {

// Gives each test a fresh fixture. The parsers leave their results in globals that outlive a test,
// so a value from one test could otherwise satisfy the next.
class RecordsTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsole();
        ResetEngine();
    }

    WorkingDirectory directory{"RecordsTest"};
};

TEST_F(RecordsTest, ParsesTheExampleLocationAndSatellite) {
    ParseLocationRecord("Lakeside Field               136.9200   35.1200");
    EXPECT_EQ("Lakeside Field           ", CurrentLocation.name);
    // The factor is written out to pin its value: it is 3.1415926535 / 180, and a fuller pi would
    // differ by more than this comparison tolerates.
    EXPECT_DOUBLE_EQ(136.92 * 0.017453292519444445, CurrentLocation.longitude);
    EXPECT_DOUBLE_EQ(35.12 * 0.017453292519444445, CurrentLocation.latitude);

    ParseSatelliteRecord("Comsat Alpha                 128.0000    0.0500");
    EXPECT_EQ("Comsat Alpha             ", CurrentSatellite.name);
    EXPECT_DOUBLE_EQ(128 * 0.017453292519444445, CurrentSatellite.longitude);
    EXPECT_DOUBLE_EQ(0.05 * 0.017453292519444445, CurrentSatellite.inclination);
}

// Both kinds of record share one layout: name 1-25, numbers at 30-37 and 40-47.
const std::string Name = "Hilltop Station          ";  // 25 characters
struct FieldCase {
    const char* name;
    std::string record;
    // Trailing blanks count: a full name field stays padded to 25 characters, while a shorter
    // record gives only what it holds, so "Hut" stays three long.
    std::string recordName;
    double first;   // degrees
    double second;  // degrees
};
// Name has to be defined above this table, since both are initialised at run time in order of
// definition. In the rows built on it, four characters fill columns 26-29, so "    135.0000" puts
// its digits at 30-37 and the next two characters fall in the unread gap. Blanks inside a field
// are skipped: "  1 35  " reads as 135.
const FieldCase FieldCases[] = {
    {"EmptyRecord", "", "", 0, 0},
    {"ShorterThanTheName", "Hut", "Hut", 0, 0},
    {"NameIsTheFirstTwentyFive", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXY", 0, 0},
    {"TwentySixToTwentyNineNotRead", Name + "1234", Name, 0, 0},
    {"FirstFieldCutShort", Name + "    13", Name, 13, 0},
    {"ThirtyEightAndThirtyNineNotRead", Name + "    135.0000" + "99", Name, 135, 0},
    {"SecondFieldCutShort", Name + "    135.0000" + "  " + " 3", Name, 135, 3},
    {"DigitsFromTheFieldsFirstCharacter", Name + "    135     " + "  -33.8688", Name, 135,
     -33.8688},
    {"BlankInsideANumber", Name + "      1 35  " + "   35.1200", Name, 135, 35.12},
    {"NothingAfterFortySevenRead", Name + "    136.9200" + "   35.1200" + "999", Name, 136.92,
     35.12},
    {"ExponentLetters", Name + "      1.5E1 " + "    1.5d1 ", Name, 15, 15},
    {"LettersAndBareExponent", Name + "    abcdefgh" + "  12E     ", Name, 0, 12},
};
// GoogleTest finds this overload through the namespace of FieldCase, so the two must stay
// together; a failure then shows the case's name.
void PrintTo(const FieldCase& row, std::ostream* out) { *out << row.name; }
class FieldTest : public RecordsTest, public testing::WithParamInterface<FieldCase> {};
TEST_P(FieldTest, ReadsByCharacterPositionIntoRadians) {
    const FieldCase& row = GetParam();
    ParseLocationRecord(row.record);
    EXPECT_EQ(row.recordName, CurrentLocation.name);
    EXPECT_DOUBLE_EQ(row.first * RadiansPerDegree, CurrentLocation.longitude);
    EXPECT_DOUBLE_EQ(row.second * RadiansPerDegree, CurrentLocation.latitude);

    // The same text goes through the other parser, which also shows that a negative inclination in
    // a record keeps its sign.
    ParseSatelliteRecord(row.record);
    EXPECT_EQ(row.recordName, CurrentSatellite.name);
    EXPECT_DOUBLE_EQ(row.first * RadiansPerDegree, CurrentSatellite.longitude);
    EXPECT_DOUBLE_EQ(row.second * RadiansPerDegree, CurrentSatellite.inclination);
}
// Case names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FieldTest, testing::ValuesIn(FieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, FieldErrorsEndTheProgram) {
    struct Row {
        const char* name;
        std::string record;
        const char* message;
    };
    const Row rows[] = {
        {"Overflow", Name + "       1E999", "Overflow"},
        {"MisplacedTypeCharacter", Name + "    135.0000" + "     1.5%", "Type mismatch"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The parse runs in a child process, so its exit does not end the test run and the console
        // setting does not reach later rows. The message is matched against standard error.
        EXPECT_EXIT(
            {
                FakeTerminal::SetConsole(false);
                ParseLocationRecord(row.record);
            },
            testing::ExitedWithCode(1), row.message);
    }
}

}  // namespace
