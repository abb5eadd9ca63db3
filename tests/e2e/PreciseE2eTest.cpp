// VELDANPC and VELDAN with --precise, from the outside in a pseudo-terminal: the results of a
// reference case at a typed time in the precise model, the same screen without the option as
// the classic model draws it, the mark on the main menu's parameter rule with nothing else
// moved, the real-time screen in the precise model, and the Japanese edition's marks.
#include "PtyHarness.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Palette indexes the terminal shows for the program's colours 2, 3 and 7.
constexpr int Green = 2;
constexpr int Cyan = 6;
constexpr int White = 7;

const std::string Degree = "\xEF\xBE\x9F";  // the byte 0xDF as the terminal shows it
const std::string YearPrompt = "      Year   YYYY  ";
const std::string ReferenceEntry = "2024\r1\r1\r12\r0\r0\r";  // 2024/01/01 12:00:00 JST

// A reference site and satellite, as entry 0 of the example data file.
struct Reference {
    const char* siteLongitude;
    const char* siteLatitude;
    const char* satelliteLongitude;
    const char* inclination;
};
constexpr Reference Tokyo{"139.7000", "35.0000", "140.0000", "0.0000"};
constexpr Reference Sydney{"151.2000", "-33.9000", "128.0000", "5.0000"};

// The rows of the results screen that are the same in both models for the Tokyo case.
std::vector<std::string> TokyoRows(const std::string& heading, const std::string& siderealTime,
                                   const std::string& rightAscension,
                                   const std::string& declination) {
    return {
        "",
        "",
        heading,
        "",
        Row({{2, " Locat.  Reference Site"}, {40, " Longitude(E)    139.700 Deg."}}),
        Row({{40, " Latitude        +35.000 Deg."}}),
        Row({{2, " Sate.   Reference Sat"}, {40, " Sate.Long.(E)   140.000 Deg."}}),
        Row({{40, " Inclination       0.000 Deg."}}),
        "",
        " Date/Time       2024 /  1 /  1    12 :  0 :  0    (MJD = 60310.12500)",
        "",
        siderealTime,
        " Hour Angle      - 0 h   1 m  22 s    (  -0.34 Deg.)",
        "",
        rightAscension,
        declination,
        "     ( Plus/Minus  0 " + Degree + "   0 '   0 \" )  (  0.000 Deg.)",
        "",
        "         Altitude   +49.4" + Degree + " Azimuth(S->W)   -0.5" + Degree,
        "",
        "",
        "               Press any key!",
        "",
        "",
        "",
    };
}

class PreciseE2eTest : public testing::Test {
protected:
    std::unique_ptr<PtySession> Start(const char* executable, bool precise) {
        SessionOptions options;
        options.argv = {executable};
        if (precise) options.argv.push_back("--precise");
        options.directory = directory.Path();
        return std::make_unique<PtySession>(options);
    }

    std::unique_ptr<PtySession> StartEnglish(const Reference& reference, bool precise) {
        std::vector<std::string> lines = ExampleDataLines();
        lines[5] = EntryLine(0, "Reference Site", reference.siteLongitude, reference.siteLatitude);
        lines[17] =
            EntryLine(0, "Reference Sat", reference.satelliteLongitude, reference.inclination);
        directory.Write(EnglishDataFileName, DataFileBytes(lines));
        return Start(VELDANPC_PATH, precise);
    }

    // Command 1 at 2024/01/01 12:00:00 JST, up to the whole results screen.
    static void ShowResultsAtTheReferenceTime(PtySession& session) {
        ASSERT_TRUE(WaitForEnglishMenu(session));
        session.Type("1");
        ASSERT_TRUE(session.WaitForText(4, 1, YearPrompt));
        session.Type(ReferenceEntry);
        ASSERT_TRUE(session.WaitForRow(13, "      Correct? ( Y or N )"));
        session.Type("y");
        ASSERT_TRUE(session.WaitForRow(22, "               Press any key!"));
    }

    static void ExpectRows(const PtySession& session, const std::vector<std::string>& rows) {
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(rows[row - 1], session.RowText(row)) << "row " << row;
        }
    }

    // Every non-blank cell of the row in the given colour, and blinking or not.
    static void ExpectRowColour(const PtySession& session, int row, int colour, bool blink) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (int column = 1; column <= 80; ++column) {
            const std::string cell = session.Cell(row, column);
            if (cell == " " || cell.empty()) continue;  // a blank, or a wide character's right half
            EXPECT_EQ(colour, session.Colour(row, column)) << "column " << column;
            EXPECT_EQ(blink, session.Blinks(row, column)) << "column " << column;
        }
    }

    // The results screen's colours, the same in both models above the horizon.
    static void ExpectResultsColours(const PtySession& session) {
        ExpectRowColour(session, 3, Green, false);
        for (int row : {5, 6, 7, 8, 10, 12, 13, 17, 19})
            ExpectRowColour(session, row, White, false);
        ExpectRowColour(session, 15, Cyan, false);
        ExpectRowColour(session, 16, Cyan, false);
        ExpectRowColour(session, 22, White, true);
    }

    static void QuitFromResults(PtySession& session) {
        session.Type("x");
        ASSERT_TRUE(WaitForEnglishMenu(session));
        session.Type("0");
        EXPECT_EQ(0, session.WaitExit());
    }

    TempDirectory directory;
};

// The first reference case: the sidereal time, right ascension and declination are the
// reference values; the hour angle, band, altitude and azimuth show as in the classic model at
// this site; the heading ends in the mark, in the heading's colour.
TEST_F(PreciseE2eTest, ReferenceCaseAtATypedTime) {
    auto session = StartEnglish(Tokyo, true);
    ShowResultsAtTheReferenceTime(*session);
    ASSERT_FALSE(HasFatalFailure());

    ExpectRows(*session,
               TokyoRows(" ----- Geostationary Satellite Position ------------------- precise",
                         " LST              18 h  59 m  54 s    (284.974 Deg.)",
                         " Sate.R.A.        18 h  59 m  60 s    (284.998 Deg.)",
                         " Sate.Decl.      - 5 " + Degree + "  39 '  29 \"    ( -5.658 Deg.)"));
    ExpectResultsColours(*session);
    QuitFromResults(*session);
}

// Without the option the classic model draws the screen it always has.
TEST_F(PreciseE2eTest, WithoutTheOptionTheClassicScreen) {
    auto session = StartEnglish(Tokyo, false);
    ShowResultsAtTheReferenceTime(*session);
    ASSERT_FALSE(HasFatalFailure());

    ExpectRows(*session,
               TokyoRows(" ----- Geostationary Satellite Position ---------------------------",
                         " LST              18 h  55 m  43 s    (283.931 Deg.)",
                         " Sate.R.A.        18 h  57 m   6 s    (284.273 Deg.)",
                         " Sate.Decl.      - 5 " + Degree + "  38 '  48 \"    ( -5.647 Deg.)"));
    ExpectResultsColours(*session);
    EXPECT_EQ(Cyan, session->Colour(16, 34));  // the seconds mark, written on its own
    QuitFromResults(*session);
}

// The mark takes the last eight columns of the parameter rule; every other cell, its colour and
// the cursor are those of the classic menu.
TEST_F(PreciseE2eTest, MainMenuMarkLeavesEverythingElseInPlace) {
    auto classic = StartEnglish(Tokyo, false);
    ASSERT_TRUE(WaitForEnglishMenu(*classic));
    auto precise = StartEnglish(Tokyo, true);
    ASSERT_TRUE(WaitForEnglishMenu(*precise));

    EXPECT_EQ(" = PARA ========================================================== precise",
              precise->RowText(16));
    const ScreenSnapshot classicScreen = classic->Snapshot();
    const ScreenSnapshot preciseScreen = precise->Snapshot();
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (row == 16 && column >= 67 && column <= 74) continue;
            EXPECT_EQ(classicScreen.At(row, column), preciseScreen.At(row, column))
                << "row " << row << " column " << column;
        }
    }
    ExpectRowColour(*precise, 16, White, false);
    EXPECT_EQ(classic->Cursor(), precise->Cursor());

    precise->Type("0");
    EXPECT_EQ(0, precise->WaitExit());
    classic->Type("0");
    EXPECT_EQ(0, classic->WaitExit());
}

// The real-time screen computes every pass in the precise model: the hour angle, band,
// altitude and azimuth (the same at every moment) are the precise ones, not the classic ones
// (+1 h 45 m 35 s, 5.663, 142.5 here).
TEST_F(PreciseE2eTest, RealTimeScreenInThePreciseModel) {
    auto session = StartEnglish(Sydney, true);
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    session->Type("2");
    ASSERT_TRUE(session->WaitForRow(22, "          Quit (Press any key)"));

    EXPECT_EQ(" ----- Geostationary Satellite Position ------------------- precise",
              session->RowText(3));
    EXPECT_EQ(" Hour Angle      + 1 h  45 m  37 s    ( +26.40 Deg.)", session->RowText(13));
    EXPECT_EQ("     ( Plus/Minus  5 " + Degree + "  35 '  36 \" )  (  5.593 Deg.)",
              session->RowText(17));
    EXPECT_EQ("         Altitude   +43.4" + Degree + " Azimuth(S->W)  142.4" + Degree,
              session->RowText(19));
    ExpectRowColour(*session, 15, Cyan, false);
    ExpectRowColour(*session, 16, Cyan, false);

    session->Type("q");
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

// The Japanese edition ends its own rules with the mark: the parameter rule of the main menu
// and the results heading, whose double-byte title keeps its columns.
TEST_F(PreciseE2eTest, JapaneseEditionShowsTheMark) {
    std::ifstream sample(std::string(SAMPLE_DATA_DIR) + "/VELDAN.DAT", std::ios::binary);
    ASSERT_TRUE(sample.good());
    directory.Write("VELDAN.DAT", std::string(std::istreambuf_iterator<char>(sample), {}));
    auto session = Start(VELDAN_PATH, true);
    ASSERT_TRUE(session->WaitForText(14, 18, "番号を選択してください"));
    EXPECT_EQ(" = PARA ========================================================== precise",
              session->RowText(16));

    session->Type("1");
    ASSERT_TRUE(session->WaitForText(4, 1, "      年  YYYY  "));
    session->Type(ReferenceEntry);
    ASSERT_TRUE(session->WaitForText(13, 1, "      間違いありませんか？ ( Y or N )"));
    session->Type("y");
    ASSERT_TRUE(session->WaitForText(22, 16, "何かキーを押してください"));
    EXPECT_EQ(" ----- 静止衛星の位置 " + std::string(37, '-') + " precise", session->RowText(3));
    ExpectRowColour(*session, 3, Green, false);

    session->Type("x");
    ASSERT_TRUE(session->WaitForText(14, 18, "番号を選択してください"));
    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

}  // namespace
