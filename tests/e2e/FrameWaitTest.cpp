// The harness's waits checked against /bin/sh: the terminal's state before a program starts,
// the wait for a program that waits for a key (not one that sleeps, nor one that has not yet
// read what was typed), and the whole frame that a wait for the screen ends on.
#include "PtyHarness.h"

namespace {

PtySession Shell(const std::string& script) {
    SessionOptions options;
    options.argv = {"/bin/sh", "-c", script};
    return PtySession(options);
}

// A program that never touches the cursor leaves it as the terminal started; one that shows it
// and asks for the default shape changes all three, so a check of the way out can fail.
TEST(TerminalStartStateTest, CursorStartsHiddenAsASteadyBar) {
    struct Case {
        const char* script;
        bool visible;
        CursorShape shape;
        bool blinks;
    };
    const Case cases[] = {
        {"exit 0", false, StartCursorShape, StartCursorBlinks},
        {R"(printf '\033[?25h\033[0 q'; exit 0)", true, CursorShape::Block, true},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.script);
        PtySession shell = Shell(run.script);
        ASSERT_EQ(0, shell.WaitExit());
        EXPECT_EQ(run.visible, shell.CursorVisible());
        EXPECT_EQ(run.shape, shell.Shape());
        EXPECT_EQ(run.blinks, shell.CursorBlinks());
    }
    PtySession shell = Shell("exit 0");
    ASSERT_EQ(0, shell.WaitExit());
    EXPECT_EQ("", shell.Output()) << "the start state is not the program's output";
}

// A pause is no key wait: the wait goes on past it, to the read that follows, and by then the
// screen shows what the program wrote after its pause.
TEST(KeyWaitTest, WaitsPastAPauseForTheRead) {
    PtySession shell =
        Shell("printf ready; sleep 0.3; printf ' go'; read x; printf ' got %s' \"$x\"");
    ASSERT_TRUE(shell.WaitForText(1, 1, "ready"));
    ASSERT_TRUE(shell.WaitForKeyWait());
    EXPECT_EQ("ready go", shell.RowText(1));
    shell.Type("k\r");
    ASSERT_TRUE(shell.WaitForText(2, 1, " got k"));
    EXPECT_EQ(0, shell.WaitExit());
}

// After keys are typed, the wait ends only once they have been read and the program waits
// again: what it did with them is on the screen.
TEST(KeyWaitTest, WaitsUntilWhatWasTypedHasBeenRead) {
    PtySession shell = Shell(R"(n=0; while read x; do n=$((n+1)); printf '[%s %s]' $n "$x"; done)");
    ASSERT_TRUE(shell.WaitForKeyWait());
    // The terminal echoes each line; the answer follows on the next row, before the next echo.
    const char* const lines[] = {"one", "two", "three", "four", "five"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(lines[i]);
        shell.Type(std::string(lines[i]) + "\r");
        ASSERT_TRUE(shell.WaitForKeyWait());
        EXPECT_EQ("[" + std::to_string(i + 1) + " " + lines[i] + "]", shell.RowText(i + 2));
    }
}

TEST(KeyWaitTest, FailsForAProgramThatHasEnded) {
    PtySession shell = Shell("exit 2");
    ASSERT_EQ(2, shell.WaitExit());
    testing::AssertionResult wait = shell.WaitForKeyWait(0.5);
    EXPECT_FALSE(wait);
    EXPECT_NE(std::string::npos, std::string(wait.message()).find("ended")) << wait.message();
}

// A frame far larger than one read of the terminal: the wait for its first row ends only once
// its last byte, the cursor's move, has arrived.
TEST(WholeFrameTest, WaitForTheFirstRowEndsOnTheWholeFrame) {
    std::string frame = R"(printf '\033[2J)";
    for (int row = 1; row <= 24; ++row) {
        const char letter = static_cast<char>('a' + row % 26);
        frame += "\\033[" + std::to_string(row) + ";1H" + std::string(79, letter);
    }
    frame += R"(\033[22;1H'; read x)";
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        PtySession shell = Shell(frame);
        ASSERT_TRUE(shell.WaitForText(1, 1, std::string(79, 'b')));
        EXPECT_EQ(std::string(79, 'y'), shell.RowText(24));
        EXPECT_EQ((ScreenPosition{22, 1}), shell.Cursor());
    }
}

}  // namespace
