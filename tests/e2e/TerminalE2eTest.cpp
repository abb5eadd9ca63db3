// VELDANPC's terminal from outside, in a pseudo-terminal: the raw modes it sets, keys pressed
// while the window is too small, the clear it leaves after quit, the cursor shape of the number
// entry, termination signals while the terminal does not read, and job-control stops.
#include "PtyHarness.h"

#include <sys/syscall.h>
#include <vterm.h>

#include <csignal>
#include <memory>

namespace {

const std::string HitAnyKey = "Hit any key to return to system";
const std::string WindowTooSmall = "VELDANPC needs a window of at least 80 columns and 24 rows.";
const std::string YearPrompt = "      Year   YYYY  ";

class TerminalTest : public testing::Test {
protected:
    void SetUp() override { directory.Write(EnglishDataFileName, ExampleDataFile()); }

    std::unique_ptr<PtySession> Start(std::vector<std::string> argv = {VELDANPC_PATH}) {
        SessionOptions options;
        options.argv = std::move(argv);
        options.directory = directory.Path();
        return std::make_unique<PtySession>(options);
    }

    TempDirectory directory;
};

// The main menu drawn whole: its last rows, then the cursor where the menu leaves it, which the
// flush sends last.
constexpr ScreenPosition MenuCursor{22, 1};

testing::AssertionResult WaitForMenu(PtySession& session) {
    testing::AssertionResult drawn = WaitForEnglishMenu(session);
    if (!drawn) return drawn;
    return session.WaitUntil([&] { return session.Cursor() == MenuCursor; });
}

// Types the bytes and waits until the program has read them, where the screen shows nothing.
void TypeAndWaitUntilRead(PtySession& session, std::string_view bytes) {
    const long long before = BytesRead(session);
    session.Type(bytes);
    ASSERT_TRUE(session.WaitUntil([&] {
        return BytesRead(session) >= before + static_cast<long long>(bytes.size());
    })) << "the program did not read the keys";
}

bool BlockedIn(const PtySession& session, std::initializer_list<long> calls) {
    const std::vector<long long> call = BlockingCall(session);
    for (const long number : calls)
        if (!call.empty() && call[0] == number) return true;
    return false;
}

// ---- Raw mode -------------------------------------------------------------------------------

struct ModeFlag {
    const char* name;
    tcflag_t termios::*field;
    tcflag_t bit;
};

TEST_F(TerminalTest, RawModeTurnsOffEveryInputTranslation) {
    // The terminal comes with every flag the program must clear set, as some terminals have it.
    auto session = Start(
        {"/bin/sh", "-c", "stty brkint inpck istrip ixon icrnl && exec \"$0\"", VELDANPC_PATH});
    ASSERT_TRUE(WaitForMenu(*session));
    const termios modes = TerminalSettings(*session);
    const ModeFlag cleared[] = {
        {"ISIG", &termios::c_lflag, ISIG},     {"ICANON", &termios::c_lflag, ICANON},
        {"ECHO", &termios::c_lflag, ECHO},     {"IEXTEN", &termios::c_lflag, IEXTEN},
        {"IXON", &termios::c_iflag, IXON},     {"ICRNL", &termios::c_iflag, ICRNL},
        {"BRKINT", &termios::c_iflag, BRKINT}, {"INPCK", &termios::c_iflag, INPCK},
        {"ISTRIP", &termios::c_iflag, ISTRIP},
    };
    for (const ModeFlag& flag : cleared) {
        SCOPED_TRACE(flag.name);
        EXPECT_EQ(0u, modes.*flag.field & flag.bit);
    }
    EXPECT_NE(0u, modes.c_oflag & OPOST) << "line ends are the terminal's to translate";
    EXPECT_EQ(1, modes.c_cc[VMIN]);
    EXPECT_EQ(0, modes.c_cc[VTIME]);

    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
    EXPECT_TRUE(session->Modes().canonical);
    EXPECT_TRUE(session->Modes().echo);
}

// ---- Keys while the window is too small -----------------------------------------------------

struct NoticeCase {
    const char* name;
    std::vector<std::string> keys;  // pressed one after the other at the notice
    bool dataFileRewritten;         // the data file changed meanwhile: a restart would show it
};

const NoticeCase NoticeCases[] = {
    {"ChangeLocationThenEntryFive", {"3", "5"}, false},
    {"DateEntry", {"1"}, false},
    {"RestartKey", {std::string(Key::F11)}, true},
};

class KeysAtTheNoticeTest : public TerminalTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(KeysAtTheNoticeTest, AreThrownAwayAndTheScreenComesBackAsItWas) {
    const NoticeCase& c = GetParam();
    auto session = Start();
    ASSERT_TRUE(WaitForMenu(*session));
    const ScreenSnapshot menu = session->Snapshot();
    std::string dataFile = ExampleDataFile();
    if (c.dataFileRewritten) {
        std::vector<std::string> lines = ExampleDataLines();
        lines[5] = EntryLine(0, "Harbour Light", "139.7414", "35.6581");
        dataFile = DataFileBytes(lines);
        directory.Write(EnglishDataFileName, dataFile);
    }

    session->Resize(20, 70);
    ASSERT_TRUE(session->WaitForText(1, 1, WindowTooSmall.substr(0, 70)));
    for (const std::string& key : c.keys) TypeAndWaitUntilRead(*session, key);
    session->Resize(25, 80);
    EXPECT_TRUE(session->WaitUntil([&] { return session->Snapshot() == menu; }))
        << "expected the menu as it was:\n"
        << menu.Dump();
    EXPECT_EQ(dataFile, directory.Read(EnglishDataFileName));

    session->Type("0");  // the menu's wait goes on
    EXPECT_EQ(0, session->WaitExit());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysAtTheNoticeTest, testing::ValuesIn(NoticeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The report could not be seen at the notice, and the key that ends it would be thrown away: the
// break ends the program at once, the window staying small, and leaves the shell a fresh line.
TEST_F(TerminalTest, BreakAtTheNoticeEndsTheProgramAtOnce) {
    auto session = Start();
    ASSERT_TRUE(WaitForMenu(*session));
    session->Resize(20, 70);
    ASSERT_TRUE(session->WaitForText(1, 1, WindowTooSmall.substr(0, 70)));

    session->Type(Key::CtrlC);
    EXPECT_EQ(130, session->WaitExit());
    EXPECT_EQ(WindowTooSmall, session->RowText(1));
    EXPECT_EQ("*Break*", session->RowText(2));
    EXPECT_EQ((ScreenPosition{3, 1}), session->Cursor()) << "the prompt's line is not fresh";
    EXPECT_TRUE(session->Modes().canonical);
    EXPECT_EQ(ExampleDataFile(), directory.Read(EnglishDataFileName));
}

// ---- The last clear -------------------------------------------------------------------------

// The attribute sequence (ESC [ ... m) in force at the given place of the output.
std::string LastAttributesBefore(const std::string& output, std::size_t end) {
    std::string last;
    for (std::size_t at = output.find("\x1b["); at != std::string::npos && at < end;
         at = output.find("\x1b[", at + 1)) {
        std::size_t final = at + 2;
        while (final < output.size() && !(output[final] >= 0x40 && output[final] <= 0x7E)) ++final;
        if (final < output.size() && output[final] == 'm') last = output.substr(at, final - at + 1);
    }
    return last;
}

TEST_F(TerminalTest, QuitClearsTheScreenInTheTerminalsOwnColours) {
    auto session = Start();
    ASSERT_TRUE(WaitForMenu(*session));
    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());

    const std::string& output = session->Output();
    const std::size_t clear = output.rfind("\x1b[2J");
    ASSERT_NE(std::string::npos, clear);
    EXPECT_EQ("\x1b[0m", LastAttributesBefore(output, clear))
        << "the last clear must not paint a background of the program's own";
    const std::string after = output.substr(clear);
    EXPECT_EQ(std::string::npos, after.find("40m")) << "a black background after the clear";
    EXPECT_EQ(std::vector<std::string>(25), session->RowTexts(1, 25));
    EXPECT_EQ(std::string::npos, output.find(" q")) << "a cursor shape set where none was changed";
}

// ---- The number entry's cursor --------------------------------------------------------------

struct ShapeStep {
    const char* what;
    std::string keys;
    CursorShape shape;
};

TEST_F(TerminalTest, NumberEntryShowsInsertModeByTheCursorShape) {
    auto session = Start();
    ASSERT_TRUE(WaitForMenu(*session));
    const ShapeStep steps[] = {
        {"year prompt: overwriting", "1", CursorShape::Underline},
        {"Insert", std::string(Key::Insert), CursorShape::Block},
        {"typing keeps inserting", "2024", CursorShape::Block},
        {"Insert again", std::string(Key::Insert), CursorShape::Underline},
        {"Home ends inserting", std::string(Key::Insert) + std::string(Key::Home),
         CursorShape::Underline},
        {"the next entry starts overwriting", std::string(Key::Insert) + "\r",
         CursorShape::Underline},
    };
    for (const ShapeStep& step : steps) {
        SCOPED_TRACE(step.what);
        session->Type(step.keys);
        EXPECT_TRUE(session->WaitUntil([&] {
            return session->Shape() == step.shape && !session->CursorBlinks();
        })) << "shape "
            << static_cast<int>(session->Shape()) << ", blinking " << session->CursorBlinks();
    }
    ASSERT_TRUE(session->WaitForText(5, 1, "      Month"));
    session->Type("1\r1\r12\r0\r0\r");
    ASSERT_TRUE(session->WaitForRow(13, "      Correct? ( Y or N )"));
    EXPECT_TRUE(session->WaitUntil([&] {
        return session->Shape() == CursorShape::Block && session->CursorBlinks();
    })) << "outside the number entry the cursor has the terminal's own shape";
}

struct WayOutCase {
    const char* name;
    int signal;  // 0: the break key and its report
    int status;
};

const WayOutCase WayOutCases[] = {
    {"Break", 0, 130},
    {"Sigterm", SIGTERM, 128 + SIGTERM},
};

class CursorShapeWayOutTest : public TerminalTest,
                              public testing::WithParamInterface<WayOutCase> {};

TEST_P(CursorShapeWayOutTest, GivesTheTerminalItsOwnShapeBack) {
    const WayOutCase& c = GetParam();
    auto session = Start();
    ASSERT_TRUE(WaitForMenu(*session));
    session->Type("1" + std::string(Key::Insert));
    ASSERT_TRUE(session->WaitUntil(
        [&] { return session->Shape() == CursorShape::Block && !session->CursorBlinks(); }));

    if (c.signal != 0) {
        session->Signal(c.signal);
    } else {
        session->Type(Key::CtrlC);
        ASSERT_TRUE(session->WaitForRow(5, HitAnyKey));
        ASSERT_TRUE(session->WaitUntil([&] { return BlockedIn(*session, {SYS_poll, SYS_ppoll}); }));
        session->Type("x");
    }
    EXPECT_EQ(c.status, session->WaitExit());
    EXPECT_EQ(CursorShape::Block, session->Shape());
    EXPECT_TRUE(session->CursorBlinks());
}

INSTANTIATE_TEST_SUITE_P(WaysOut, CursorShapeWayOutTest, testing::ValuesIn(WayOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A terminal that does not read ----------------------------------------------------------

struct StuckCase {
    const char* name;
    std::string keys;  // typed once the output is stopped: the program writes, and waits
    int signal;
};

const StuckCase StuckCases[] = {
    {"SigtermInTheMiddleOfAScreen", "1", SIGTERM},
    {"SighupInTheMiddleOfAScreen", "1", SIGHUP},
    {"SigtermAtTheMenu", "", SIGTERM},
};

class StuckTerminalTest : public TerminalTest, public testing::WithParamInterface<StuckCase> {};

TEST_P(StuckTerminalTest, TerminationSignalEndsTheProgramAndRestoresTheModes) {
    const StuckCase& c = GetParam();
    auto session = Start();
    ASSERT_TRUE(WaitForMenu(*session));
    StopOutput(*session, true);
    if (!c.keys.empty()) {
        session->Type(c.keys);
        ASSERT_TRUE(session->WaitForState([&] { return BlockedIn(*session, {SYS_write}); }))
            << "the program's write did not wait for the terminal";
    }

    session->Signal(c.signal);
    EXPECT_EQ(128 + c.signal, session->WaitExit(5.0));
    EXPECT_TRUE(session->Modes().canonical) << "left in raw mode";
    EXPECT_TRUE(session->Modes().echo) << "echo left off";
    EXPECT_EQ(ExampleDataFile(), directory.Read(EnglishDataFileName));
}

INSTANTIATE_TEST_SUITE_P(Signals, StuckTerminalTest, testing::ValuesIn(StuckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Job-control stops ----------------------------------------------------------------------

struct StopCase {
    const char* name;
    std::string keys;   // from the main menu to the screen that is stopped
    CursorShape shape;  // the cursor shape there
    bool blinks;
};

const StopCase StopCases[] = {
    {"AtTheMenu", "", StartCursorShape, StartCursorBlinks},
    {"WhileInserting", "1" + std::string(Key::Insert), CursorShape::Block, false},
    {"WhileOverwriting", "1", CursorShape::Underline, false},
};

class StopTest : public TerminalTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, GivesTheShellItsTerminalAndRedrawsOnContinue) {
    const StopCase& c = GetParam();
    auto session = Start({JOB_CONTROL_START_PATH, VELDANPC_PATH});
    ASSERT_TRUE(WaitForMenu(*session));
    session->Type(c.keys);
    ASSERT_TRUE(session->WaitUntil([&] {
        return session->Shape() == c.shape && session->CursorBlinks() == c.blinks &&
               (c.keys.empty() || session->Text(4, 1, 19) == YearPrompt);
    }));
    const ScreenSnapshot before = session->Snapshot();

    session->Signal(SIGTSTP);
    ASSERT_TRUE(session->WaitForState([&] { return ProcessState(*session) == 'T'; }))
        << "not stopped";
    EXPECT_TRUE(session->Modes().canonical) << "raw mode kept while stopped";
    EXPECT_TRUE(session->Modes().echo) << "echo off while stopped";
    // The shape goes back to the terminal's default only where the program changed it.
    const bool shapeChanged = !c.keys.empty();
    EXPECT_TRUE(session->WaitForState([&] {
        session->Pump(0);
        return session->Shape() == (shapeChanged ? CursorShape::Block : StartCursorShape) &&
               session->CursorBlinks() == (shapeChanged || StartCursorBlinks) &&
               session->PenColour() == DefaultColour && session->CursorVisible();
    })) << "the terminal's own colours and cursor not given back";
    WriteToTerminal(*session, "\x1b[H\x1b[2J$ fg");  // the shell uses the terminal meanwhile
    ASSERT_TRUE(session->WaitForState([&] {          // the program is stopped, not at rest
        session->Pump(0);
        return session->RowText(1) == "$ fg";
    }));

    session->Signal(SIGCONT);
    EXPECT_TRUE(session->WaitUntil([&] {
        return session->Snapshot() == before && session->Shape() == c.shape &&
               session->CursorBlinks() == c.blinks;
    })) << "expected the screen as it was:\n"
        << before.Dump();
    EXPECT_FALSE(session->Modes().canonical) << "raw mode not taken again";
    EXPECT_FALSE(session->Modes().echo);
    EXPECT_EQ(ExampleDataFile(), directory.Read(EnglishDataFileName));
}

INSTANTIATE_TEST_SUITE_P(Screens, StopTest, testing::ValuesIn(StopCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
