// The end-to-end harness checked against /bin/sh and printf, so that a fault of the harness is
// told apart from a fault of the program: text at its place, the columns of wide characters,
// colours, blinking, the cursor, exit status, signals, window size, standard input, terminal
// modes and the data-file fixture.
#include "PtyHarness.h"

#include <gtest/gtest-spi.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

namespace {

// Runs short shell scripts with known results and compares them with what PtySession reports.
// Shell builds each session, with the script as the argument of /bin/sh -c and the terminal as
// standard input unless a test chooses otherwise. A script that must still be alive when it is
// inspected prints a marker and then blocks in read or a loop, so waiting for the marker fixes the
// order of events. The other scripts run to their end before the screen, colours or modes are
// read. The last test starts no program and checks the example data file and the temporary
// directory.
PtySession Shell(const std::string& script, StandardInput input = StandardInput::Terminal) {
    SessionOptions options;
    options.argv = {"/bin/sh", "-c", script};
    options.input = input;
    return PtySession(options);
}

TEST(PtyHarnessTest, ReadsTextAtItsRowAndColumnAndTypesIntoTheTerminal) {
    // ﾟ is half-width (one column), 観 wide (two).
    PtySession shell =
        Shell(R"(printf '\033[5;8Hhello \357\276\237\350\246\263x'; read line; exit 3)");
    ASSERT_TRUE(shell.WaitForText(5, 8, "hello"));
    // The x is printed last, so once it shows, the whole row can be read without waiting. The
    // hello fills columns 8-12, the blank 13, ﾟ 14 and 観 15-16, which puts x at 17 and the cursor
    // at 18.
    ASSERT_TRUE(shell.WaitForText(5, 17, "x"));
    EXPECT_EQ("       hello ﾟ観x", shell.RowText(5));
    EXPECT_EQ("ﾟ", shell.Cell(5, 14));
    EXPECT_EQ("観", shell.Cell(5, 15));
    EXPECT_EQ("", shell.Cell(5, 16));
    ASSERT_TRUE(shell.WaitForText(5, 13, " ﾟ観x"));  // four columns, not its seven bytes
    EXPECT_EQ("hello", shell.Text(5, 8, 5));
    EXPECT_EQ("   ", shell.Text(4, 1, 3));
    EXPECT_EQ("", shell.RowText(25));
    EXPECT_EQ((ScreenPosition{5, 18}), shell.Cursor());
    EXPECT_NE(std::string::npos, shell.Output().find("\033[5;8Hhello"));

    shell.Type("ok\r");  // a cooked terminal echoes it
    ASSERT_TRUE(shell.WaitForText(5, 18, "ok"));
    EXPECT_EQ(3, shell.WaitExit());
}

// What the terminal shows for each character checked against DisplayColumns: a wide one is its
// text in one cell and an empty right half in the next.
// A read of the pty can end inside a character: its first byte comes alone, the program waits,
// and the rest follows; the terminal shows the one character.
TEST(PtyHarnessTest, ACharacterSplitOverTwoReadsIsOneCharacter) {
    // Echo is off because the return typed between the two halves would otherwise be echoed in the
    // middle of the character. The bytes 344, then 275 277 (octal), are the UTF-8 of 使.
    PtySession shell =
        Shell(R"(stty -echo; printf '\033[2;1Ha\344'; read line; printf '\275\277b')");
    ASSERT_TRUE(shell.WaitForText(2, 1, "a"));
    shell.Type("\r");
    ASSERT_TRUE(shell.WaitForText(2, 1, "a使b"));
    EXPECT_EQ(0, shell.WaitExit());
}

TEST(PtyHarnessTest, DisplayColumnsCountTheCellsTheTerminalGivesAText) {
    struct Case {
        const char* text;
        int columns;
    };
    const Case cases[] = {{"", 0},   {"a", 1},  {"ﾟ", 1},  {"ｱ", 1},  {"°", 1},
                          {"±", 1},  {"→", 1},  {"観", 2}, {"あ", 2}, {"　", 2},
                          {"？", 2}, {"～", 2}, {"한", 2}, {"〿", 1},  {"a観ﾟ", 4}};
    // The texts become part of a printf format inside single quotes, so a new case must not
    // contain a quote, a percent sign or a backslash.
    std::string script = "printf '";
    for (const Case& row : cases) script += std::string(row.text) + "|";
    PtySession shell = Shell(script + "end'; read line");
    ASSERT_TRUE(shell.WaitUntil([&] { return shell.RowText(1).ends_with("|end"); }));
    // Walks the row by the expected widths: the empty text leaves its bar at column 1, "a" is at 2
    // with its bar at 3, and the next text starts at 4. One wrong width shifts every later check.
    int column = 1;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.columns, DisplayColumns(row.text));
        EXPECT_EQ(row.text, shell.Text(1, column, row.columns));
        column += row.columns;
        EXPECT_EQ("|", shell.Cell(1, column)) << "the text takes more cells than counted";
        ++column;
    }
}

TEST(PtyHarnessTest, ReadsColoursAndBlinking) {
    PtySession shell = Shell(
        R"(printf '\033[32mG\033[36mC\033[31mR\033[37mW\033[5;37mB\033[0mD\033[92mL\033[5m'; exit 0)");
    ASSERT_EQ(0, shell.WaitExit());
    ASSERT_EQ("GCRWBDL", shell.RowText(1));
    struct Expected {
        int column;
        int colour;
        bool blink;
    };
    // Code 0 clears both colour and blinking, hence the default at column 6. Code 92 is the bright
    // form of green, 8 + 2 = 10.
    const Expected cells[] = {{1, 2, false}, {2, 6, false}, {3, 1, false},
                              {4, 7, false}, {5, 7, true},  {6, DefaultColour, false},
                              {7, 10, false}};
    for (const Expected& cell : cells) {
        SCOPED_TRACE("column " + std::to_string(cell.column));
        EXPECT_EQ(cell.colour, shell.Colour(1, cell.column));
        EXPECT_EQ(cell.blink, shell.Blinks(1, cell.column));
    }
    // The last escape sequence turns blinking on with no character after it, so only the pen shows
    // it; the L in column 7 stays steady.
    EXPECT_EQ(10, shell.PenColour());
    EXPECT_TRUE(shell.PenBlinks());
}

TEST(PtyHarnessTest, GivesExitStatusOr128PlusSignal) {
    struct Case {
        const char* script;
        int status;
    };
    // An ordinary exit 130 must come through unchanged, although a death by signal 2 would give
    // the same number.
    const Case cases[] = {
        {"exit 0", 0}, {"exit 1", 1}, {"exit 130", 130}, {"kill -TERM $$", 128 + SIGTERM}};
    for (const Case& run : cases) {
        SCOPED_TRACE(run.script);
        PtySession shell = Shell(run.script);
        EXPECT_EQ(run.status, shell.WaitExit());
    }

    PtySession shell = Shell("printf ready; read x");
    ASSERT_TRUE(shell.WaitForText(1, 1, "ready"));
    shell.Signal(SIGHUP);
    EXPECT_EQ(128 + SIGHUP, shell.WaitExit());
}

TEST(PtyHarnessTest, ReadsTheModesTheProgramLeftBehind) {
    PtySession raw = Shell("stty -echo -icanon -isig -opost; exit 0");
    ASSERT_EQ(0, raw.WaitExit());
    TerminalModes left = raw.Modes();
    EXPECT_FALSE(left.echo);
    EXPECT_FALSE(left.canonical);
    EXPECT_FALSE(left.signals);
    EXPECT_FALSE(left.outputProcessing);

    // An untouched terminal has all four modes on, which shows that the values above came from
    // stty and not from the harness's own setup.
    PtySession cooked = Shell("exit 0");
    ASSERT_EQ(0, cooked.WaitExit());
    TerminalModes found = cooked.Modes();
    EXPECT_TRUE(found.echo);
    EXPECT_TRUE(found.canonical);
    EXPECT_TRUE(found.signals);
    EXPECT_TRUE(found.outputProcessing);
}

TEST(PtyHarnessTest, ResizeSignalsTheProgramAndResizesTheGrid) {
    // The trap is set before "ready" is printed, so the resize cannot arrive too early and be
    // ignored. The shell runs a trap only after its current command ends, hence the short sleeps.
    PtySession shell = Shell(
        R"(trap 'stty size; printf "\033[30;97Hend"; exit 4' WINCH; printf 'ready\n'; while :; do sleep 0.05; done)");
    ASSERT_TRUE(shell.WaitForText(1, 1, "ready"));
    shell.Resize(30, 100);
    ASSERT_TRUE(shell.WaitForText(30, 97, "end"));
    EXPECT_EQ("30 100", shell.RowText(2));
    EXPECT_EQ(30, shell.Rows());
    EXPECT_EQ(100, shell.Columns());
    EXPECT_EQ(4, shell.WaitExit());
}

TEST(PtyHarnessTest, StandardInputCanBeAPipeOrNull) {
    // Status 9 means standard input is a terminal, 8 that standard output is not one; 0 therefore
    // proves both are as wanted.
    PtySession piped =
        Shell(R"([ -t 0 ] && exit 9; [ -t 1 ] || exit 8; read x; printf 'got %s' "$x")",
              StandardInput::Pipe);
    piped.Type("abc\n");
    piped.CloseInput();
    EXPECT_EQ(0, piped.WaitExit());
    EXPECT_EQ("got abc", piped.RowText(1));  // nothing echoed: the keys did not go to the terminal

    PtySession null = Shell("[ -t 0 ] && exit 9; read x || exit 5", StandardInput::Null);
    EXPECT_EQ(5, null.WaitExit());
}

TEST(PtyHarnessTest, TimeoutsFailAndAProgramLeftRunningIsKilled) {
    PtySession shell = Shell("printf ready; read x");
    ASSERT_TRUE(shell.WaitForText(1, 1, "ready"));
    testing::AssertionResult wait = shell.WaitForText(2, 1, "never", 0.2);
    EXPECT_FALSE(wait);
    EXPECT_NE(std::string::npos, std::string(wait.message()).find(" 1|ready")) << wait.message();

    int status = 0;
    // The macro catches the failure that WaitExit itself reports, so the expected timeout does not
    // fail this test.
    EXPECT_NONFATAL_FAILURE(status = shell.WaitExit(0.2), "did not end within");
    EXPECT_EQ(-1, status);
    EXPECT_FALSE(shell.Running());

    pid_t pid;
    {
        PtySession left = Shell("printf ready; read x");
        ASSERT_TRUE(left.WaitForText(1, 1, "ready"));
        pid = left.Pid();
    }
    // Signal 0 delivers nothing and only asks whether the process exists. A killed but unreaped
    // child would still be found.
    EXPECT_EQ(-1, kill(pid, 0));  // killed and reaped: the process is gone
    EXPECT_EQ(ESRCH, errno);
}

TEST(PtyHarnessTest, ExampleDataFileHasTheCatalogueLayout) {
    const std::vector<std::string> lines = ExampleDataLines();
    ASSERT_EQ(27u, lines.size());
    // Five heading lines, ten locations, two heading lines, ten satellites. A filled entry has 3 +
    // 25 + 4 + 8 + 2 + 8 = 50 bytes; an empty one is just its three-byte index.
    const std::size_t lengths[27] = {58, 64, 44, 64, 48, 50, 50, 50, 50, 50, 50, 3, 3, 3,
                                     3,  64, 49, 50, 50, 50, 50, 3,  3,  3,  3,  3, 3};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lengths[i], lines[i].size()) << "line " << i + 1;
    // Fields by line character (from 1): name 4-28, first number 33-40, second 43-50.
    EXPECT_EQ(" 0 Lakeside Field           ", lines[5].substr(0, 28));
    EXPECT_EQ("136.9200", lines[5].substr(32, 8));
    EXPECT_EQ(" 35.1200", lines[5].substr(42, 8));
    EXPECT_EQ("  0.0500", lines[17].substr(42, 8));
    // Entry 0 repeats a numbered entry, here location 2 and below it satellite 1; the comparison
    // skips the index, which differs.
    EXPECT_EQ(lines[7].substr(3), lines[5].substr(3));
    EXPECT_EQ(lines[18].substr(3), lines[17].substr(3));
    EXPECT_EQ(" 9 ", lines[26]);

    std::string bytes = ExampleDataFile();
    EXPECT_EQ(lines[0] + "\r\n" + lines[1] + "\r\n",
              bytes.substr(0, lines[0].size() + lines[1].size() + 4));
    // Seven bytes are the line end before the last entry, its three bytes and its own line end, so
    // nothing may follow it.
    EXPECT_EQ("\r\n 9 \r\n", bytes.substr(bytes.size() - 7));

    std::string path;
    {
        TempDirectory directory;
        directory.Write(EnglishDataFileName, bytes);
        EXPECT_EQ(bytes, directory.Read(EnglishDataFileName));
        path = directory.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
