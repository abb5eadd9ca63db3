// The keyboard: keys in the order pressed, the key trap and its pending request, the break
// key, and the error report's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console.h"
#include "ConsoleState.h"
#include "FakeTerminal.h"

namespace {

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override { ResetConsole(); }
};

TEST_F(KeyboardTest, PollKeyGivesKeysInOrderAndNeverWaits) {
    EXPECT_EQ("", PollKey());
    FakeTerminal::Type(
        "a\x1bOP"
        "5");
    EXPECT_EQ("a", PollKey());
    EXPECT_EQ(std::string("\0;", 2), PollKey());  // F1: character 0 and its scan code
    EXPECT_EQ("5", PollKey());
    EXPECT_EQ("", PollKey());
}

// The real-time display's one wait a pass is its read of the keyboard: what follows takes only
// the keys that wait received, and asks the terminal nothing.
TEST_F(KeyboardTest, TakeWaitingKeyGivesOnlyWhatAWaitHasRead) {
    FakeTerminal::Type("a");
    EXPECT_EQ("", TakeWaitingKey());
    WaitForKeyboard(0);
    EXPECT_EQ("a", TakeWaitingKey());
    EXPECT_EQ("", TakeWaitingKey());
}

TEST_F(KeyboardTest, LoneEscapeIsTheEscapeKey) {
    FakeTerminal::Type("\x1b");
    WaitKey();
    EXPECT_EQ("\x1b", LastKey);
}

// A poll that finds nothing settles nothing: a sequence split over two reads around it, its
// Escape sent along with the key before, is still one key.
TEST_F(KeyboardTest, SequenceSplitAroundAnEmptyPollIsOneKey) {
    FakeTerminal::Type("1\x1b");
    EXPECT_EQ("1", PollKey());
    EXPECT_EQ("", PollKey());
    FakeTerminal::Type("[A");
    EXPECT_EQ(KeyText::Up, PollKey());
    EXPECT_EQ("", PollKey());
}

int handled = 0;
void CountPress() { ++handled; }

// Each armed key of the trap table: pressed twice before the next step boundary, it is one
// request, and never a key in the buffer.
struct ArmedKeyCase {
    const char* name;
    int keyNumber;
    const char* bytes;
};
const ArmedKeyCase ArmedKeyCases[] = {
    {"F1", 1, "\x1bOP"},
    {"CursorUp", 11, "\x1b[A"},
    {"F11", 30, "\x1b[23~"},
    {"F12", 31, "\x1b[24~"},
};

class ArmedKeyTest : public KeyboardTest, public testing::WithParamInterface<ArmedKeyCase> {};

TEST_P(ArmedKeyTest, IsARequestNotAKey) {
    handled = 0;
    AttachKeyTrap(GetParam().keyNumber, CountPress);
    ArmKeyTrap(GetParam().keyNumber);
    FakeTerminal::Type(std::string(GetParam().bytes) + GetParam().bytes + "x");
    EXPECT_EQ("x", PollKey());
    EXPECT_EQ(1, handled);
    EXPECT_EQ("", PollKey());
    EXPECT_EQ(1, handled);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArmedKeyTest, testing::ValuesIn(ArmedKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On the Japanese edition's keyboard STOP (the terminal's F12) is the restart key while it is
// armed, and the break key while it is not.
TEST_F(KeyboardTest, JapaneseRestartKeyIsARequestWhileArmed) {
    Edition = &JapaneseEdition;
    handled = 0;
    AttachKeyTrap(JapaneseEdition.restartKeyNumber, CountPress);
    ArmKeyTrap(JapaneseEdition.restartKeyNumber);
    FakeTerminal::Type("\x1b[24~x");
    EXPECT_EQ("x", PollKey());
    EXPECT_EQ(1, handled);
}

TEST_F(KeyboardTest, JapaneseRestartKeyWhileNotArmedEndsTheProgramLikeTheBreak) {
    EXPECT_EXIT(
        {
            Edition = &JapaneseEdition;
            FakeTerminal::SetConsole(false);
            AttachKeyTrap(JapaneseEdition.restartKeyNumber, CountPress);
            FakeTerminal::Type("\x1b[24~");
            PollKey();
        },
        testing::ExitedWithCode(130), "\\*Break\\*");
}

TEST_F(KeyboardTest, UnarmedKeyReachesTheBuffer) {
    handled = 0;
    AttachKeyTrap(30, CountPress);
    FakeTerminal::Type("\x1b[23~");
    EXPECT_EQ(KeyText::F11, PollKey());
    EXPECT_EQ(0, handled);
}

TEST_F(KeyboardTest, DisarmForgetsAPendingPress) {
    handled = 0;
    AttachKeyTrap(30, CountPress);
    ArmKeyTrap(30);
    FakeTerminal::Type("\x1b[23~");
    {
        RestartHold hold;
        EXPECT_EQ("", PollKey());  // held: noted, not acted on
    }
    DisarmKeyTrap(30);
    ArmKeyTrap(30);
    EXPECT_EQ("", PollKey());
    EXPECT_EQ(0, handled);
}

TEST_F(KeyboardTest, HeldRequestActsAtTheFirstBoundaryAfterTheHold) {
    handled = 0;
    AttachKeyTrap(30, CountPress);
    ArmKeyTrap(30);
    {
        RestartHold hold;
        FakeTerminal::Type("\x1b[23~");
        EXPECT_EQ("", PollKey());
        EXPECT_EQ(0, handled);
    }
    StepBoundary();
    EXPECT_EQ(1, handled);
}

TEST_F(KeyboardTest, InvalidKeyNumbersAreIllegalFunctionCalls) {
    for (int number : {0, 26, 29, 32}) {
        SCOPED_TRACE(number);
        EXPECT_EXIT(
            {
                FakeTerminal::SetConsole(false);
                AttachKeyTrap(number, CountPress);
            },
            testing::ExitedWithCode(1), "Illegal function call");
    }
}

TEST_F(KeyboardTest, ErrorReportLineNamesModuleAndAddress) {
    EXPECT_EXIT(
        {
            FakeTerminal::SetConsole(false);
            RunTimeError(FileNotFound);
        },
        testing::ExitedWithCode(1),
        "^File not found in line No line number in module VELDANPC at address "
        "[0-9A-F]{4}:[0-9A-F]{4}\n");
}

TEST_F(KeyboardTest, JapaneseReportReachesStandardErrorInTheTerminalsCharacters) {
    EXPECT_EXIT(
        {
            Edition = &JapaneseEdition;
            FakeTerminal::SetConsole(false);
            RunTimeError(FileNotFound);
        },
        testing::ExitedWithCode(1),
        "^ファイルが見つかりません\\(ERR=53\\)\nmodule=VELDAN   at address 1000:0035\n");
}

TEST_F(KeyboardTest, BreakKeyEndsWithStatus130) {
    EXPECT_EXIT(
        {
            FakeTerminal::SetConsole(false);
            FakeTerminal::Type("\x03");
            PollKey();
        },
        testing::ExitedWithCode(130), "\\*Break\\*");
}

TEST_F(KeyboardTest, EndOfInputEndsInsteadOfWaitingForEver) {
    EXPECT_EXIT(
        {
            FakeTerminal::EndInput();
            WaitKey();
        },
        testing::ExitedWithCode(1), "standard input ended");
}

TEST_F(KeyboardTest, TerminationSignalLeavesWithItsStatus) {
    EXPECT_EXIT(
        {
            FakeTerminal::QueueTerminate(15);
            WaitKey();
        },
        testing::ExitedWithCode(143), "");
}

// ---- The keyboard's buffer ------------------------------------------------------------------

// Every key waiting, oldest first.
std::vector<std::string> TakeAllKeys() {
    std::vector<std::string> keys;
    for (std::string key = PollKey(); !key.empty(); key = PollKey()) keys.push_back(key);
    return keys;
}

struct BufferCase {
    const char* name;
    std::string typed;              // in one read
    std::vector<std::string> kept;  // the keys that wait
};

const std::string Up = "\x1b[A", UpKey{'\0', 'H'};

std::vector<std::string> Keys(std::size_t count, const std::string& key) {
    return std::vector<std::string>(count, key);
}

std::vector<std::string> Then(std::vector<std::string> keys, const std::string& key) {
    keys.push_back(key);
    return keys;
}

const BufferCase BufferCases[] = {
    {"SixtyFourKeysFit", std::string(64, 'x'), Keys(64, "x")},
    {"WhatIsBeyondIsDropped", std::string(63, 'x') + "a" + "bcd", Then(Keys(63, "x"), "a")},
    {"SequenceThatFitsIsKeptWhole", std::string(63, 'x') + Up + "a", Then(Keys(63, "x"), UpKey)},
    {"SequenceBeyondIsDroppedWhole", std::string(64, 'x') + Up + Up, Keys(64, "x")},
};

class KeyBufferTest : public KeyboardTest, public testing::WithParamInterface<BufferCase> {};

TEST_P(KeyBufferTest, HoldsSixtyFourKeys) {
    FakeTerminal::Type(GetParam().typed);
    EXPECT_EQ(GetParam().kept, TakeAllKeys());
    FakeTerminal::Type("z");  // once taken, there is room again
    EXPECT_EQ(std::vector<std::string>{"z"}, TakeAllKeys());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyBufferTest, testing::ValuesIn(BufferCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, BreakBeyondAFullBufferStillEndsTheProgram) {
    EXPECT_EXIT(
        {
            FakeTerminal::SetConsole(false);
            FakeTerminal::Type(std::string(200, 'x') + "\x03");
            PollKey();
        },
        testing::ExitedWithCode(130), "\\*Break\\*");
}

// ---- The window-too-small notice ------------------------------------------------------------

// While the notice stands in the screen's place, a key would act unseen.
TEST_F(KeyboardTest, KeysAtTheWindowNoticeAreThrownAwayTheRestartKeyToo) {
    handled = 0;
    AttachKeyTrap(30, CountPress);
    ArmKeyTrap(30);
    FakeTerminal::SetWindow(20, 70);
    FlushScreen();  // the notice goes up
    FakeTerminal::Type("3\x1b[23~5\r");
    EXPECT_EQ("", PollKey());
    EXPECT_EQ(0, handled);

    FakeTerminal::SetWindow(25, 80);
    FakeTerminal::QueueResize();
    FakeTerminal::Type("1");
    EXPECT_EQ("", PollKey());  // the redraw: the screen is back
    EXPECT_EQ("1", PollKey());
    EXPECT_EQ("", PollKey());
}

struct NoticeBreakCase {
    const char* name;
    const EditionSettings* edition;
    std::string key;
};

const NoticeBreakCase NoticeBreakCases[] = {
    {"CtrlC", &EnglishEdition, "\x03"},
    {"JapaneseStopWhileTheRestartIsNotArmed", &JapaneseEdition, "\x1b[24~"},
};

TEST(KeyboardNoticeTest, BreakAtTheWindowNoticeStillEndsTheProgram) {
    for (const NoticeBreakCase& c : NoticeBreakCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                ResetConsole();
                Edition = c.edition;
                FakeTerminal::SetConsole(false);
                FakeTerminal::SetWindow(20, 70);
                FlushScreen();
                FakeTerminal::Type(c.key);
                PollKey();
            },
            testing::ExitedWithCode(130), "");
    }
}

}  // namespace
