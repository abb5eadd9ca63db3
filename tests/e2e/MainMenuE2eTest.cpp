// VELDANPC from the outside, in a pseudo-terminal: start-up, the main menu and its parameter
// block, unknown keys, quit, the restart key, the break key, the error report of a missing
// data file, termination signals, window sizes and standard input that is not a terminal.
#include "PtyHarness.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <regex>

namespace {

// ---- What the screen must show --------------------------------------------------------------

const std::string HitAnyKey = "Hit any key to return to system";
// The text is 59 characters long, so it still fits on one row of the 60-column window in the
// resize test and can be read there from row 1, column 1.
const std::string WindowTooSmall = "VELDANPC needs a window of at least 80 columns and 24 rows.";

// The parameter block's values as the pictures show them.
struct ShownParameters {
    // Kept as text, not as numbers, because sign and padding are part of the picture: the latitude
    // comes with a "+", the inclination " 0.050" with a leading blank.
    std::string location, longitude, latitude, satellite, satelliteLongitude, inclination;
};
// These have to agree with entry 0 of both lists in the example data file. Tests that rewrite the
// location copy this value and change its three location fields.
const ShownParameters ExampleParameters = {"Lakeside Field", "136.920", "+35.120",
                                           "Comsat Alpha",   "128.000", " 0.050"};

// The whole main menu, rows 1 to 25.
std::vector<std::string> MenuRows(const ShownParameters& shown) {
    // Index i is screen row i + 1, so rows[4] is row 5. A row not assigned below stays an empty
    // string and thereby demands a blank row on the screen, as with row 25.
    std::vector<std::string> rows(25);
    rows[4] = Row({{8, "Geostationary Satellite Position Calculate Program  Version 0.22"}});
    rows[6] = Row({{18, "1. Calc. Position"}});
    rows[7] = Row({{18, "2. Calc. Realtime Position"}});
    rows[8] = Row({{18, "3. Change Location"}});
    rows[9] = Row({{18, "4. Change Satellite"}});
    rows[10] = Row({{18, "5. Location, Satellite Set"}});
    rows[11] = Row({{18, "0. Quit"}});
    rows[13] = Row({{18, "Select No.(0-5)"}});
    // Seven characters and 66 signs make 73, so the bar runs from column 2 to column 74.
    rows[15] = Row({{2, "= PARA " + std::string(66, '=')}});
    rows[17] = Row(
        {{2, " Locat.  " + shown.location}, {40, " Longitude(E)    " + shown.longitude + " Deg."}});
    rows[18] = Row({{40, " Latitude        " + shown.latitude + " Deg."}});
    rows[19] = Row({{2, " Sate.   " + shown.satellite},
                    {40, " Sate.Long.(E)   " + shown.satelliteLongitude + " Deg."}});
    rows[20] = Row({{40, " Inclination      " + shown.inclination + " Deg."}});
    return rows;
}

// Both bounds are screen rows, counted from 1 and inclusive: 16 to 21 takes the indices 15 to 20.
// The caller keeps them within the vector, as nothing is checked here.
std::vector<std::string> Slice(const std::vector<std::string>& rows, int from, int to) {
    return {rows.begin() + from - 1, rows.begin() + to};
}

// On every way out the terminal is left as it was found.
void ExpectTerminalRestored(const PtySession& session) {
    // Callers wait for the program's exit first, since the modes and the pen are judged as the
    // ended program left them. The checks are EXPECTs, so one failed mode does not hide the
    // others.
    TerminalModes modes = session.Modes();
    EXPECT_TRUE(modes.echo) << "echo left off";
    EXPECT_TRUE(modes.canonical) << "left in raw mode";
    EXPECT_TRUE(modes.signals) << "Ctrl+C left without its signal";
    EXPECT_TRUE(modes.outputProcessing) << "output processing left off";
    EXPECT_TRUE(session.CursorVisible()) << "cursor left hidden";
    EXPECT_EQ(DefaultColour, session.PenColour()) << "colour not reset";
    EXPECT_FALSE(session.PenBlinks()) << "blinking not reset";
    EXPECT_FALSE(session.AltScreen()) << "left on the alternate screen";
}

// ---- Fixture: a working directory holding the example data file ----------------------------

class MainMenuTest : public testing::Test {
protected:
    // Written before the test body runs, so the file is there when Start launches the program. The
    // test of the missing file has to remove it again.
    void SetUp() override { directory.Write(EnglishDataFileName, ExampleDataFile()); }

    // Returns without waiting for the menu. A test waits for it itself, because with a missing
    // file or without a terminal the start is a different one.
    std::unique_ptr<PtySession> Start(StandardInput input = StandardInput::Terminal) {
        return std::make_unique<PtySession>(VELDANPC_PATH, directory.Path(), input);
    }

    // Writes entry 0 of the location list anew, as another selection would have left it.
    void WriteLocationZero(std::string_view name, std::string_view longitude,
                           std::string_view latitude) {
        // Built from the example lines each time, not from the file on disk, so only entry 0
        // differs from the example. Index 5, the sixth line, holds that entry.
        std::vector<std::string> lines = ExampleDataLines();
        lines[5] = EntryLine(0, name, longitude, latitude);
        directory.Write(EnglishDataFileName, DataFileBytes(lines));
    }

    // Belongs to the fixture while the session is a local of the test body, so the folder outlives
    // the program running in it.
    TempDirectory directory;
};

// ---- Start-up and the main menu -------------------------------------------------------------

TEST_F(MainMenuTest, DrawsTheMenuInWhiteAndNothingOnRow25) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    std::vector<std::string> expected = MenuRows(ExampleParameters);
    // Rows 16 to 21, the parameter block, are left to the next test, so a failure tells which part
    // of the screen is wrong.
    EXPECT_EQ(Slice(expected, 1, 15), session->RowTexts(1, 15));
    EXPECT_EQ(Slice(expected, 22, 25), session->RowTexts(22, 25));
    EXPECT_EQ((ScreenPosition{22, 1}), session->Cursor())
        << "the parameter block's last row ends its line";

    // Gathers the positions in one string, so a wrong colour gives one failure with a list and not
    // up to 2000 failures. Blank cells are passed over, as their text colour cannot be seen.
    std::string wrong;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            if (session->Cell(row, column) != " " &&
                (session->Colour(row, column) != 7 || session->Blinks(row, column)))
                wrong += " (" + std::to_string(row) + "," + std::to_string(column) + ")";
    EXPECT_EQ("", wrong) << "cells not in colour 7:\n" << session->Snapshot().Dump();
}

TEST_F(MainMenuTest, ParameterBlockShowsEntryZeroOfTheDataFile) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    EXPECT_EQ(Slice(MenuRows(ExampleParameters), 16, 21), session->RowTexts(16, 21));
}

TEST_F(MainMenuTest, UnknownKeysChangeNothing) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    const ScreenSnapshot menu = session->Snapshot();
    const ScreenPosition cursor = session->Cursor();

    // The name is for the trace of a failure, where the raw bytes of a key such as F1 would be
    // hard to read.
    struct NamedKey {
        const char* name;
        std::string_view bytes;
    };
    // "6" is the first digit beyond the menu's 0 to 5.
    const NamedKey keys[] = {{"6", "6"},
                             {"a", "a"},
                             {"Enter", Key::Enter},
                             {"cursor left", Key::Left},
                             {"cursor up", Key::Up},
                             {"F1", Key::F1},
                             {"F12", Key::F12},
                             {"Escape", Key::Escape}};
    for (const NamedKey& key : keys) {
        SCOPED_TRACE(key.name);
        session->Type(key.bytes);
        // Taken, and the program waits for the next key: the key must have shown nothing.
        ASSERT_TRUE(session->WaitForKeyWait());
        EXPECT_EQ(menu, session->Snapshot());
        EXPECT_EQ(cursor, session->Cursor());
    }
    // The loop compares as soon as the program waits again. This later comparison catches output
    // that comes only after the last key's check.
    session->Settle(1.0);
    EXPECT_EQ(menu, session->Snapshot());

    session->Type("0");  // still at the menu's wait, and taken after the keys before it
    EXPECT_EQ(0, session->WaitExit());
}

TEST_F(MainMenuTest, QuitClearsTheScreenAndLeavesFileAndTerminalAsFound) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
    // Twenty-five default strings: each row must read as empty.
    EXPECT_EQ(std::vector<std::string>(25), session->RowTexts(1, 25));
    EXPECT_EQ(ExampleDataFile(), directory.Read(EnglishDataFileName));
    ExpectTerminalRestored(*session);
}

// ---- The restart key F11 --------------------------------------------------------------------

TEST_F(MainMenuTest, RestartKeyReadsTheDataFileAgain) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    // The program is already at its menu with the old values, so the new name can reach the screen
    // only if the restart reads the file again.
    WriteLocationZero("Harbour Light", "139.7414", "35.6581");

    session->Type(Key::F11);
    ShownParameters harbour = ExampleParameters;
    harbour.location = "Harbour Light";
    // The file's four decimals are shown as three: 139.7414 becomes 139.741 and 35.6581 becomes
    // +35.658, with the sign on the latitude alone.
    harbour.longitude = "139.741";
    harbour.latitude = "+35.658";
    const std::vector<std::string> expected = MenuRows(harbour);
    // Waits for a row that differs from the old menu. Waiting for the menu itself could succeed at
    // once on the screen drawn before the key.
    ASSERT_TRUE(session->WaitForRow(18, expected[17]));
    EXPECT_EQ(expected, session->RowTexts(1, 25));
    EXPECT_EQ((ScreenPosition{22, 1}), session->Cursor());

    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

TEST_F(MainMenuTest, RestartKeyPressedFiftyTimesLeavesAWorkingMenu) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    WriteLocationZero("Harbour Light", "139.7414", "35.6581");

    // Sent in a single call, so presses can arrive while an earlier restart is still under way.
    std::string presses;
    for (int i = 0; i < 50; ++i) presses += Key::F11;
    session->Type(presses);
    // This holds from the first restart on and says nothing about the other 49, hence the wait for
    // the key wait after it.
    ASSERT_TRUE(session->WaitForText(18, 2, " Locat.  Harbour Light"));
    ASSERT_TRUE(session->WaitForKeyWait());  // every press taken, the last restart's menu drawn
    ShownParameters harbour = ExampleParameters;
    harbour.location = "Harbour Light";
    harbour.longitude = "139.741";
    harbour.latitude = "+35.658";
    EXPECT_EQ(MenuRows(harbour), session->RowTexts(1, 25));

    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

// ---- Ways out: break, error report, signals -------------------------------------------------

TEST_F(MainMenuTest, BreakKeyWritesBreakAndEndsWithStatus130) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    // The report starts at the cursor. With the menu's cursor at row 22, column 1, "*Break*" is
    // expected on row 22 and the prompt on row 23.
    const ScreenPosition at = session->Cursor();

    session->Type(Key::CtrlC);
    ASSERT_TRUE(session->WaitForText(at.row, at.column, "*Break*"));
    ASSERT_TRUE(session->WaitForRow(at.row + 1, HitAnyKey));
    EXPECT_EQ(Slice(MenuRows(ExampleParameters), 1, at.row - 1), session->RowTexts(1, at.row - 1))
        << "the break report goes below the menu, which stays";

    PressKeyAfterPause(*session);
    // 128 + 2, the shell's convention for a program ended by SIGINT.
    EXPECT_EQ(130, session->WaitExit());
    EXPECT_EQ("", session->RowText(at.row + 2)) << "the key is not echoed";
    ExpectTerminalRestored(*session);
}

// The break inside a command: "*Break*" where that screen leaves its cursor, the prompt below.
struct BreakCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string keys;        // from the main menu to the screen
    int row;                 // the row that shows the screen is drawn...
    std::string text;        // ...and what it reads
    ScreenPosition breakAt;  // the cursor the screen leaves: its last row ended
};

// Each screen ends its last row, so the break comes one row below the text waited for: 22 gives
// 23, 13 gives 14. In the second case the two literals join into one string; the split keeps the
// menu's "1" apart from the year 2024.
const BreakCase BreakCases[] = {
    {"RealTimeScreen", "2", 22, "          Quit (Press any key)", {23, 1}},
    {"DateConfirmation",
     "1"
     "2024\r1\r1\r12\r0\r0\r",
     13,
     "      Correct? ( Y or N )",
     {14, 1}},
};

// Taking the parameter through WithParamInterface keeps MainMenuTest as the base, with its data
// file and Start.
class BreakInACommandTest : public MainMenuTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(BreakInACommandTest, WritesBreakAndEndsWithStatus130) {
    const BreakCase& c = GetParam();
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    session->Type(c.keys);
    ASSERT_TRUE(session->WaitForRow(c.row, c.text));

    session->Type(Key::CtrlC);
    // The position comes from the table and not from the session's cursor, so the test also pins
    // where the screen leaves its cursor.
    ASSERT_TRUE(session->WaitForText(c.breakAt.row, c.breakAt.column, "*Break*"));
    ASSERT_TRUE(session->WaitForRow(c.breakAt.row + 1, HitAnyKey));
    EXPECT_EQ(c.text, session->RowText(c.row)) << "the screen stays above the report";

    PressKeyAfterPause(*session);
    EXPECT_EQ(130, session->WaitExit());
    ExpectTerminalRestored(*session);
    EXPECT_EQ(ExampleDataFile(), directory.Read(EnglishDataFileName));
}

INSTANTIATE_TEST_SUITE_P(Screens, BreakInACommandTest, testing::ValuesIn(BreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, MissingDataFileEndsWithTheFileNotFoundReport) {
    std::filesystem::remove(directory.File(EnglishDataFileName));
    auto session = Start();
    // The prompt's row depends on how the message wraps, so it is looked for on each row. It is
    // the report's last line; once it shows, the message above it can be read.
    ASSERT_TRUE(session->WaitUntil([&] {
        for (int row = 1; row <= 25; ++row)
            if (session->RowText(row) == HitAnyKey) return true;
        return false;
    }));

    // Cleared screen, a line end, the message (wrapping at column 80), a line end, an empty
    // row, then the prompt.
    const std::string start =
        "File not found in line No line number in module VELDANPC at address ";
    // Rounds up to whole rows. The fixed text has 68 characters and the address 9, so (77 + 79) /
    // 80 gives 1 row and the prompt belongs on row 4; from 81 characters on it would be 2 rows.
    const int messageRows = static_cast<int>(start.size() + 9 + 79) / 80;
    std::string message;
    // Joins full 80-column rows, so a blank that falls on the wrap is kept. Only the padding after
    // the last character is cut off afterwards.
    for (int row = 2; row < 2 + messageRows; ++row) message += session->Text(row, 1, 80);
    while (!message.empty() && message.back() == ' ') message.pop_back();
    // The address may vary, so only its form is checked. The fixed text goes into the pattern
    // unescaped, which works because it holds only letters and blanks.
    EXPECT_TRUE(std::regex_match(message, std::regex(start + "[0-9A-F]{4}:[0-9A-F]{4}")))
        << message;
    EXPECT_EQ("", session->RowText(1));
    EXPECT_EQ("", session->RowText(2 + messageRows));
    EXPECT_EQ(HitAnyKey, session->RowText(3 + messageRows));

    PressKeyAfterPause(*session);
    EXPECT_EQ(1, session->WaitExit());
    ExpectTerminalRestored(*session);
    EXPECT_FALSE(directory.Exists(EnglishDataFileName))
        << "the program never creates the data file";
}

class TerminationSignalTest : public MainMenuTest, public testing::WithParamInterface<int> {};

TEST_P(TerminationSignalTest, EndsWith128PlusSignalAndRestoresTheTerminal) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    const ScreenSnapshot menu = session->Snapshot();

    session->Signal(GetParam());
    // SIGTERM is 15 and SIGHUP is 1, so the statuses are 143 and 129.
    EXPECT_EQ(128 + GetParam(), session->WaitExit());
    EXPECT_EQ(menu, session->Snapshot()) << "the last screen stays as it was";
    ExpectTerminalRestored(*session);
    EXPECT_EQ(ExampleDataFile(), directory.Read(EnglishDataFileName));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             // Tells just these two signals apart. A third one in the list would
                             // also be named "SIGHUP", and test names must not repeat, so extend
                             // this along with the values.
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

// ---- The window -----------------------------------------------------------------------------

TEST_F(MainMenuTest, ResizeRedrawsTheWholeScreen) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    const ScreenSnapshot menu = session->Snapshot();
    const std::vector<std::string> menuRows = session->RowTexts(1, 25);

    // Rows come first, then columns. Here both are too small, while 25 by 79 below fails by a
    // single column.
    session->Resize(20, 60);
    EXPECT_TRUE(session->WaitForText(1, 1, WindowTooSmall));
    session->Resize(24, 80);  // row 25 is never written: 24 rows are enough
    EXPECT_TRUE(
        session->WaitUntil([&] { return session->RowTexts(1, 24) == Slice(menuRows, 1, 24); }));
    session->Resize(25, 79);
    EXPECT_TRUE(session->WaitForText(1, 1, WindowTooSmall));
    // Back at the first size the whole snapshot can be compared, colours included; at 24 rows only
    // the texts of the rows that exist were.
    session->Resize(25, 80);
    EXPECT_TRUE(session->WaitUntil([&] { return session->Snapshot() == menu; }))
        << "expected the menu as it was:\n"
        << menu.Dump();

    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

// ---- Standard input that is not a terminal --------------------------------------------------

TEST_F(MainMenuTest, StandardInputFromAPipeQuitsOnZero) {
    // No wait for the menu is needed, as the pipe keeps the "0" until the program reads it. An end
    // of input alone must give a status above 0, as the next test demands, so status 0 shows that
    // the key was taken.
    auto session = Start(StandardInput::Pipe);
    session->Type("0");
    session->CloseInput();
    EXPECT_EQ(0, session->WaitExit());
    EXPECT_TRUE(session->Modes().echo);
    EXPECT_TRUE(session->Modes().canonical);
}

TEST_F(MainMenuTest, StandardInputAtItsEndEndsTheProgramWithoutHanging) {
    auto session = Start(StandardInput::Null);
    int status = session->WaitExit(10);
    // Together with the next check this accepts 1 to 127, an error the program reports itself.
    EXPECT_GT(status, 0) << "the end of input reported as success, or a hang";
    EXPECT_LT(status, 128) << "ended by a signal";
    // A sanitizer's report can also end the program with a status in that range, so the output is
    // searched for one.
    EXPECT_EQ(std::string::npos, session->Output().find("Sanitizer")) << session->Output();
}

}  // namespace
