// VELDANPC from the outside, in a pseudo-terminal: the position at an entered time with its
// date entry, a refused entry, "N", the results screen and the restart key at its end, and the
// real-time position left with a key or with the restart key. The sites and satellites are
// those of the engine's worked examples (35.000 N 139.700 E unless said otherwise; 2024/01/01
// 12:00:00 JST), so the shown values are theirs.
#include "PtyHarness.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string Degree = "\xEF\xBE\x9F";  // the byte 0xDF as the terminal shows it
const std::string WorkedExampleEntry = "2024\r1\r1\r12\r0\r0\r";
const std::string YearPrompt = "      Year   YYYY  ";

// The data file's lines: the worked examples' site, and as current satellite the one given;
// the four satellites of the examples follow as entries 1 to 4.
std::vector<std::string> DataLines(std::string_view siteName, std::string_view satelliteName,
                                   std::string_view satelliteLongitude) {
    std::vector<std::string> lines = ExampleDataLines();
    lines[5] = EntryLine(0, siteName, "139.7000", "35.0000");
    lines[6] = EntryLine(1, "Example Site", "139.7000", "35.0000");
    for (int index = 2; index <= 9; ++index) lines[5 + index] = EntryLine(index, "", "", "");
    lines[17] = EntryLine(0, satelliteName, satelliteLongitude, "0.0000");
    lines[18] = EntryLine(1, "Geo 140", "140.0000", "0.0000");
    lines[19] = EntryLine(2, "Geo 128", "128.0000", "0.0000");
    lines[20] = EntryLine(3, "Geo 300", "300.0000", "0.0000");
    lines[21] = EntryLine(4, "Geo 220", "220.0000", "0.0000");
    for (int index = 5; index <= 9; ++index) lines[17 + index] = EntryLine(index, "", "", "");
    return lines;
}

std::string DataFile(std::string_view siteName, std::string_view satelliteName,
                     std::string_view satelliteLongitude) {
    return DataFileBytes(DataLines(siteName, satelliteName, satelliteLongitude));
}

class ResultsE2eTest : public testing::Test {
protected:
    std::unique_ptr<PtySession> Start(std::string_view satelliteName,
                                      std::string_view satelliteLongitude) {
        directory.Write(EnglishDataFileName,
                        DataFile("Example Site", satelliteName, satelliteLongitude));
        return std::make_unique<PtySession>(VELDANPC_PATH, directory.Path());
    }

    // The data file rewritten behind the program's back, then F11: the main menu shows the
    // file's new entry 0 in colour 7.
    void RestartWithAnotherDataFile(PtySession& session) {
        directory.Write(EnglishDataFileName, DataFile("Harbour Light", "Geo 220", "220.0000"));
        session.Type(Key::F11);
        ASSERT_TRUE(WaitForEnglishMenu(session));
        EXPECT_EQ(Row({{2, " Locat.  Harbour Light"}, {40, " Longitude(E)    139.700 Deg."}}),
                  session.RowText(18));
        EXPECT_EQ(Row({{2, " Sate.   Geo 220"}, {40, " Sate.Long.(E)   220.000 Deg."}}),
                  session.RowText(20));
        for (int row : {5, 18, 20, 22}) ExpectRowColour(session, row, White, false);
    }

    // The rows of the worked example that do not depend on the time, satellite at 140.000 E.
    static void ExpectRowsOfSatellite140(const PtySession& session) {
        EXPECT_EQ(" Hour Angle      - 0 h   1 m  22 s    (  -0.34 Deg.)", session.RowText(13));
        EXPECT_EQ(" Sate.Decl.      - 5 " + Degree + "  38 '  48 \"    ( -5.647 Deg.)",
                  session.RowText(16));
        EXPECT_EQ("     ( Plus/Minus  0 " + Degree + "   0 '   0 \" )  (  0.000 Deg.)",
                  session.RowText(17));
        EXPECT_EQ("         Altitude   +49.4" + Degree + " Azimuth(S->W)   -0.5" + Degree,
                  session.RowText(19));
    }

    TempDirectory directory;
};

// ---- Position at an entered time ------------------------------------------------------------

TEST_F(ResultsE2eTest, EnteredTimeAfterARefusalAndAStartAgainBelowTheHorizon) {
    auto session = Start("Geo 300", "300.0000");
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    session->Type("1");
    ASSERT_TRUE(session->WaitForText(4, 1, YearPrompt));
    EXPECT_EQ(" Input date (JST)", session->RowText(2));
    ExpectRowColour(*session, 2, Green, false);

    // A refused entry stays; the row after it is skipped, and the prompt comes again.
    session->Type("abc\r");
    ASSERT_TRUE(session->WaitForText(7, 1, YearPrompt));
    EXPECT_EQ(YearPrompt + "abc", session->RowText(4));
    EXPECT_EQ("", session->RowText(5));
    EXPECT_EQ("Redo from start", session->RowText(6));

    session->Type(WorkedExampleEntry);
    ASSERT_TRUE(session->WaitForRow(16, "      Correct? ( Y or N )"));
    EXPECT_EQ("      Month    MM  1", session->RowText(8));
    EXPECT_EQ("      Second   SS  0", session->RowText(12));
    EXPECT_EQ("      2024/ 1/ 1 12: 0: 0", session->RowText(14));

    // "N" clears the screen and asks for every value again.
    session->Type("N");
    ASSERT_TRUE(session->WaitUntil([&] { return session->RowText(16).empty(); }));
    EXPECT_EQ("      Year   YYYY", session->RowText(4));
    for (int row = 5; row <= 25; ++row) EXPECT_EQ("", session->RowText(row)) << "row " << row;

    session->Type(WorkedExampleEntry);
    ASSERT_TRUE(session->WaitForRow(13, "      Correct? ( Y or N )"));
    session->Type("y");
    ASSERT_TRUE(session->WaitForRow(22, "               Press any key!"));

    const std::vector<std::string> expected = {
        "",
        "",
        " ----- Geostationary Satellite Position ---------------------------",
        "",
        Row({{2, " Locat.  Example Site"}, {40, " Longitude(E)    139.700 Deg."}}),
        Row({{40, " Latitude        +35.000 Deg."}}),
        Row({{2, " Sate.   Geo 300"}, {40, " Sate.Long.(E)   300.000 Deg."}}),
        Row({{40, " Inclination       0.000 Deg."}}),
        "",
        " Date/Time       2024 /  1 /  1    12 :  0 :  0    (MJD = 60310.12500)",
        "",
        " LST              18 h  55 m  43 s    (283.931 Deg.)",
        " Hour Angle      -10 h  49 m  45 s    (-162.44 Deg.)",
        "",
        " Sate.R.A.         5 h  45 m  29 s    ( 86.370 Deg.)",
        " Sate.Decl.      - 5 " + Degree + "  38 '  48 \"    ( -5.647 Deg.)",
        "     ( Plus/Minus  0 " + Degree + "   0 '   0 \" )  (  0.000 Deg.)",
        "",
        "         Altitude   -56.5" + Degree + " Azimuth(S->W)  212.9" + Degree,
        "",
        "",
        "               Press any key!",
        "",
        "",
        "",
    };
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(expected[row - 1], session->RowText(row)) << "row " << row;
    }
    ExpectRowColour(*session, 3, Green, false);
    for (int row : {5, 6, 7, 8, 10, 12, 13, 17, 19}) ExpectRowColour(*session, row, White, false);
    ExpectRowColour(*session, 15, Red, false);
    ExpectRowColour(*session, 16, Red, false);
    ExpectRowColour(*session, 22, White, true);
    EXPECT_EQ(Red, session->Colour(16, 34));  // the seconds mark, written on its own

    // A function key returns to the menu like any other key.
    session->Type(Key::F1);
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    EXPECT_FALSE(session->PenBlinks());
    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

// The restart key at "Press any key!" restarts instead of just ending the wait: the data file
// is read again.
TEST_F(ResultsE2eTest, RestartKeyAtPressAnyKeyReadsTheDataFileAgain) {
    auto session = Start("Geo 140", "140.0000");
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    session->Type("1");
    ASSERT_TRUE(session->WaitForText(4, 1, YearPrompt));
    session->Type(WorkedExampleEntry);
    ASSERT_TRUE(session->WaitForRow(13, "      Correct? ( Y or N )"));
    session->Type("y");
    ASSERT_TRUE(session->WaitForRow(22, "               Press any key!"));

    RestartWithAnotherDataFile(*session);
    if (HasFatalFailure()) return;
    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

// The engine's other worked examples at 2024/01/01 12:00:00 JST, each with its own site and
// satellite as entry 0: the rows that show them. Both satellites are above the horizon.
struct WorkedExample {
    const char* name;
    std::string siteLongitude, siteLatitude, satelliteLongitude, inclination;
    std::vector<std::pair<int, std::string>> rows;
};

const WorkedExample WorkedExamples[] = {
    // Inclination 5: the band's seconds of 59.66 show as 60, the minutes stay 38.
    {"InclinedSatelliteAt128E",
     "139.7000",
     "35.0000",
     "128.0000",
     "5.0000",
     {{8, Row({{40, " Inclination       5.000 Deg."}})},
      {13, " Hour Angle      + 0 h  53 m  20 s    ( +13.34 Deg.)"},
      {15, " Sate.R.A.        18 h   2 m  23 s    (270.595 Deg.)"},
      {16, " Sate.Decl.      - 5 " + Degree + "  38 '  48 \"    ( -5.647 Deg.)"},
      {17, "     ( Plus/Minus  5 " + Degree + "  38 '  60 \" )  (  5.650 Deg.)"},
      {19, "         Altitude   +47.5" + Degree + " Azimuth(S->W)   19.8" + Degree}}},
    // South of the equator: a positive declination and the satellite in the northern sky;
    // the sidereal time 11.5 degrees on from that at 139.7 E.
    {"SouthernSite",
     "151.2000",
     "-33.9000",
     "140.0000",
     "0.0000",
     {{5, Row({{2, " Locat.  Example Site"}, {40, " Longitude(E)    151.200 Deg."}})},
      {6, Row({{40, " Latitude        -33.900 Deg."}})},
      {12, " LST              19 h  41 m  43 s    (295.431 Deg.)"},
      {13, " Hour Angle      + 0 h  51 m  10 s    ( +12.79 Deg.)"},
      {15, " Sate.R.A.        18 h  50 m  34 s    (282.640 Deg.)"},
      {16, " Sate.Decl.      + 5 " + Degree + "  30 '   7 \"    ( +5.502 Deg.)"},
      {17, "     ( Plus/Minus  0 " + Degree + "   0 '   0 \" )  (  0.000 Deg.)"},
      {19, "         Altitude   +48.8" + Degree + " Azimuth(S->W)  160.5" + Degree}}},
};

TEST_F(ResultsE2eTest, WorkedExamplesOfOtherSitesAndSatellites) {
    for (const WorkedExample& example : WorkedExamples) {
        SCOPED_TRACE(example.name);
        std::vector<std::string> lines = DataLines("Example Site", "Geo 128", "128.0000");
        lines[5] = EntryLine(0, "Example Site", example.siteLongitude, example.siteLatitude);
        lines[17] = EntryLine(0, "Test Sat", example.satelliteLongitude, example.inclination);
        directory.Write(EnglishDataFileName, DataFileBytes(lines));
        PtySession session(VELDANPC_PATH, directory.Path());
        ASSERT_TRUE(WaitForEnglishMenu(session));
        session.Type("1");
        ASSERT_TRUE(session.WaitForText(4, 1, YearPrompt));
        session.Type(WorkedExampleEntry);
        ASSERT_TRUE(session.WaitForRow(13, "      Correct? ( Y or N )"));
        session.Type("y");
        ASSERT_TRUE(session.WaitForRow(22, "               Press any key!"));

        for (const auto& [row, text] : example.rows)
            EXPECT_EQ(text, session.RowText(row)) << "row " << row;
        ExpectRowColour(session, 15, Cyan, false);
        ExpectRowColour(session, 16, Cyan, false);
        ExpectRowColour(session, 17, White, false);
        session.Type(" ");
        ASSERT_TRUE(WaitForEnglishMenu(session));
        session.Type("0");
        EXPECT_EQ(0, session.WaitExit());
    }
}

// ---- Real-time position ---------------------------------------------------------------------

TEST_F(ResultsE2eTest, RealTimeFollowsTheClockUntilAKeyThatIsDropped) {
    auto session = Start("Geo 140", "140.0000");
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    const std::string dateBefore = ShownDateNow();
    session->Type("2");
    ASSERT_TRUE(session->WaitForRow(22, "          Quit (Press any key)"));
    const std::string dateAfter = ShownDateNow();

    const std::string shownDate = session->Text(10, 18, 14);
    EXPECT_TRUE(shownDate == dateBefore || shownDate == dateAfter) << shownDate;
    ExpectRowsOfSatellite140(*session);
    ExpectRowColour(*session, 15, Cyan, false);
    ExpectRowColour(*session, 16, Cyan, false);
    ExpectRowColour(*session, 22, White, true);

    // The time shown keeps up with the clock.
    const std::string time = session->Text(10, 36, 12);
    ASSERT_TRUE(session->WaitUntil([&] { return session->Text(10, 36, 12) != time; }, 5.0));
    ExpectRowsOfSatellite140(*session);

    // The key ends the display and goes no further: "1" does not start command 1.
    session->Type("1");
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    ASSERT_TRUE(session->WaitForKeyWait());
    EXPECT_EQ("Geostationary Satellite Position Calculate Program  Version 0.22",
              session->Text(5, 8, 64));
    EXPECT_EQ(White, session->Colour(5, 8));

    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

TEST_F(ResultsE2eTest, RestartKeyInRealTimeReadsTheDataFileAgain) {
    auto session = Start("Geo 140", "140.0000");
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    session->Type("2");
    ASSERT_TRUE(session->WaitForRow(22, "          Quit (Press any key)"));

    RestartWithAnotherDataFile(*session);
    if (HasFatalFailure()) return;

    // The satellite read anew is below the horizon: the display shows it so.
    session->Type("2");
    ASSERT_TRUE(session->WaitForRow(22, "          Quit (Press any key)"));
    EXPECT_EQ("         Altitude    -1.1" + Degree + " Azimuth(S->W)  -83.9" + Degree,
              session->RowText(19));
    EXPECT_EQ(" Hour Angle      - 5 h  49 m  36 s    ( -87.40 Deg.)", session->RowText(13));
    ExpectRowColour(*session, 15, Red, false);
    session->Type(" ");
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

}  // namespace
