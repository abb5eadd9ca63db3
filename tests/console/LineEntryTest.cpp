// The line entry of a number: its editing keys, the whole-entry reading, the refusals and the
// rows they take, the entry's length limit, and the restart held until the entry is accepted.
#include <gtest/gtest.h>

#include "Console.h"
#include "ConsoleState.h"
#include "FakeTerminal.h"

namespace {

const std::string Prompt = "      Year   YYYY  ";  // 19 characters: the entry starts at 20

class LineEntryTest : public testing::Test {
protected:
    void SetUp() override { ResetConsole(); }
};

// Long entries typed as a person types them, a few keys a read: the keyboard's buffer holds 64
// keys, and one read of more would drop the rest.
void TypeInPieces(const std::string& keys) {
    for (std::size_t at = 0; at < keys.size(); at += 16) FakeTerminal::Type(keys.substr(at, 16));
}

struct EditCase {
    const char* name;
    std::string keys;  // everything typed, Enter included
    double value;
    std::string shown;  // the entry's row after the prompt
};

// Keys as the terminal sends them (xterm).
const std::string Left = "\x1b[D", Right = "\x1b[C", Home = "\x1b[H", End = "\x1b[F",
                  Insert = "\x1b[2~", Delete = "\x1b[3~", CtrlLeft = "\x1b[1;5D",
                  CtrlRight = "\x1b[1;5C", CtrlEnd = "\x1b[1;5F", F1 = "\x1bOP";

const EditCase EditCases[] = {
    {"PlainNumber", "1995\r", 1995, "1995"},
    {"EnterAloneIsZero", "\r", 0, ""},
    {"BlanksAroundNumber", "  12  \r", 12, "  12"},
    {"BlanksInsideNumber", "1 2\r", 12, "1 2"},
    {"OverwritesAtCursor", "123" + Left + Left + "9\r", 193, "193"},
    {"InsertModePushesIn", "123" + Home + Insert + "9\r", 9123, "9123"},
    {"HomeEndsInsertMode", "123" + Insert + Home + "9\r", 923, "923"},
    {"BackspaceDeletesLeft", "123\x7f\r", 12, "12"},
    {"DeleteAtCursor", "123" + Home + Delete + "\r", 23, "23"},
    // Escape with a character sent at once would be that character with Alt: here the next
    // key is Home.
    {"EscapeErasesAll", "123\x1b" + Home + "45\r", 45, "45"},
    {"CtrlEndErasesToEnd", "1234" + Home + Right + CtrlEnd + "9\r", 19, "19"},
    {"RightAtEndAddsBlank", "1" + Right + "2\r", 12, "1 2"},
    {"TabBlanksToMultipleOfEight", "1\t2\r", 12, "1       2"},
    {"CtrlLeftToPreviousWord", "12 34" + CtrlLeft + "9\r", 1294, "12 94"},
    {"CtrlRightToNextWord", "12 34" + Home + CtrlRight + "9\r", 1294, "12 94"},
    {"EndAfterHome", "12" + Home + End + "3\r", 123, "123"},
    {"FunctionKeyIgnored", "1" + F1 + "2\r", 12, "12"},
};

class EditKeyTest : public LineEntryTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditKeyTest, GivesValueAndShowsEntry) {
    const EditCase& c = GetParam();
    MoveCursor(4, 1);
    FakeTerminal::Type(c.keys);
    EXPECT_DOUBLE_EQ(c.value, EnterNumber(Prompt, Precision::Double));
    std::string expected = Prompt + c.shown;
    while (expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(expected, RowText(4));
    EXPECT_EQ(5, Screen.row);
    EXPECT_EQ(1, Screen.column);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditKeyTest, testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Insert mode switched on, then the key that must switch it off, then a "9" typed over a
// character: it overwrites that character instead of pushing it right. End, Ctrl+End and
// Escape leave the cursor at the entry's end, where both modes append, so Ctrl+cursor left
// takes it back onto a character first (which shows the mode only as long as Ctrl+cursor
// left leaves the mode alone).
const EditCase InsertModeEndingCases[] = {
    {"CursorLeft", "123" + Home + Right + Insert + Left + "9\r", 923, "923"},
    {"CursorRight", "123" + Home + Insert + Right + "9\r", 193, "193"},
    {"End", "12 34" + Home + Insert + End + CtrlLeft + "9\r", 1294, "12 94"},
    {"CtrlEnd", "12 345" + Left + Left + Insert + CtrlEnd + CtrlLeft + "9\r", 129, "12 9"},
    // The Escape key, then Delete (which leaves the mode alone) so that "4" is not Alt+4.
    {"Escape", "123" + Home + Insert + "\x1b" + Delete + "45" + CtrlLeft + "9\r", 95, "95"},
};

INSTANTIATE_TEST_SUITE_P(InsertModeEndedBy, EditKeyTest, testing::ValuesIn(InsertModeEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEntryTest, RefusedEntrySkipsARowAndAsksAgain) {
    MoveCursor(4, 1);
    FakeTerminal::Type("abc\r");
    FakeTerminal::Type("7\r");
    EXPECT_DOUBLE_EQ(7, EnterNumber(Prompt, Precision::Single));
    EXPECT_EQ(Prompt + "abc", RowText(4));
    EXPECT_EQ("", RowText(5));
    EXPECT_EQ("Redo from start", RowText(6));
    EXPECT_EQ(Prompt + "7", RowText(7));
    EXPECT_EQ(8, Screen.row);
}

TEST_F(LineEntryTest, RefusalsNameOverflowAndTypeMismatch) {
    struct Row {
        const char* name;
        const char* typed;
        const char* message;
        Precision precision;
    };
    const Row rows[] = {
        {"DoubleOverflow", "1E400\r", "Overflow", Precision::Double},
        {"BeyondSinglePrecision", "1E39\r", "Overflow", Precision::Single},
        {"MisplacedPercent", "40000%\r", "Type mismatch", Precision::Double},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen = ScreenState{};
        FakeTerminal::Reset();
        FakeTerminal::Type(row.typed);
        FakeTerminal::Type("3\r");
        EXPECT_DOUBLE_EQ(3, EnterNumber(Prompt, row.precision));
        EXPECT_EQ("", RowText(2));
        EXPECT_EQ(row.message, RowText(3));
        EXPECT_EQ("Redo from start", RowText(4));
        EXPECT_EQ(Prompt + "3", RowText(5));
    }
}

TEST_F(LineEntryTest, NotANumberIsRefused) {
    for (const char* typed : {"12,5\r", "35.1N\r", "1 2 x\r"}) {
        SCOPED_TRACE(typed);
        Screen = ScreenState{};
        FakeTerminal::Reset();
        FakeTerminal::Type(typed);
        FakeTerminal::Type("1\r");
        EXPECT_DOUBLE_EQ(1, EnterNumber(Prompt, Precision::Double));
        EXPECT_EQ("Redo from start", RowText(3));
    }
}

TEST_F(LineEntryTest, EntryStopsAt255CharactersWithABeep) {
    TypeInPieces(std::string(300, '1') + "\r");
    double value = EnterNumber("", Precision::Double);
    FlushScreen();
    EXPECT_DOUBLE_EQ(std::stod(std::string(255, '1')), value);
    EXPECT_NE(std::string::npos, FakeTerminal::Written().find('\a'));
    // 255 characters from column 1 take four rows; the cursor goes below them.
    EXPECT_EQ(std::string(80, '1'), RowText(1));
    EXPECT_EQ(std::string(15, '1'), RowText(4));
    EXPECT_EQ(5, Screen.row);
}

TEST_F(LineEntryTest, TabThatWouldPassTheLimitIsRefusedWhole) {
    TypeInPieces(std::string(250, '1') + "\t" + "2\r");
    EXPECT_DOUBLE_EQ(std::stod(std::string(250, '1') + "2"), EnterNumber("", Precision::Double));
    FlushScreen();
    EXPECT_NE(std::string::npos, FakeTerminal::Written().find('\a'));
    EXPECT_EQ(std::string(10, '1') + "2", RowText(4));
}

TEST_F(LineEntryTest, KeysWithoutCharacterBeep) {
    FakeTerminal::Type("5\x1b[A\r");  // cursor up
    EXPECT_DOUBLE_EQ(5, EnterNumber(Prompt, Precision::Double));
    FlushScreen();
    EXPECT_NE(std::string::npos, FakeTerminal::Written().find('\a'));
}

TEST_F(LineEntryTest, EntryOnLastRowScrollsTheWindow) {
    MoveCursor(24, 1);
    WriteText("mark", true);  // scrolls: "mark" now stands on row 23, the cursor on row 24
    TypeInPieces(std::string(70, '2') + "\r");
    EnterNumber(Prompt, Precision::Double);
    // The entry ran past column 80 of row 24, and the line end below it: two more scrolls.
    EXPECT_EQ("mark", RowText(21));
    EXPECT_EQ(Prompt + std::string(61, '2'), RowText(22));
    EXPECT_EQ(std::string(9, '2'), RowText(23));
    EXPECT_EQ("", RowText(24));
    EXPECT_EQ(24, Screen.row);
    EXPECT_EQ(1, Screen.column);
}

struct TestRestart {};
int restarts = 0;
void ThrowRestart() {
    ++restarts;
    DisarmKeyTrap(30);
    throw TestRestart{};
}

TEST_F(LineEntryTest, RestartKeyWaitsUntilTheEntryIsAccepted) {
    restarts = 0;
    AttachKeyTrap(30, ThrowRestart);
    ArmKeyTrap(30);
    MoveCursor(4, 1);
    // F11 twice while typing, a refused entry, then a valid one.
    FakeTerminal::Type(
        "1\x1b[23~"
        "9x\r");
    FakeTerminal::Type(
        "\x1b[23~"
        "2024\r");
    EXPECT_THROW(EnterNumber(Prompt, Precision::Single), TestRestart);
    EXPECT_EQ(1, restarts);
    EXPECT_EQ(Prompt + "19x", RowText(4));  // the restart key is never echoed
    EXPECT_EQ(Prompt + "2024", RowText(7));
}

TEST_F(LineEntryTest, BreakDuringEntryEndsTheProgram) {
    EXPECT_EXIT(
        {
            FakeTerminal::SetConsole(false);
            FakeTerminal::Type("12\x03");
            EnterNumber(Prompt, Precision::Double);
        },
        testing::ExitedWithCode(130), "\\*Break\\*");
}

// ---- The cursor shows the mode ---------------------------------------------------------------

// The cursor shapes the flushes sent, in order: 4 underline, 2 block, 0 the terminal's own.
std::vector<int> ShapesSent(const std::string& written) {
    std::vector<int> shapes;
    for (std::size_t at = written.find(" q"); at != std::string::npos;
         at = written.find(" q", at + 1)) {
        const std::size_t start = written.rfind("\x1b[", at);
        shapes.push_back(std::stoi(written.substr(start + 2, at - start - 2)));
    }
    return shapes;
}

struct ShapeCase {
    const char* name;
    std::vector<std::string> keys;  // each read at its own wait, after a flush
    std::vector<int> shapes;
};

const ShapeCase ShapeCases[] = {
    {"OverwritingIsAnUnderline", {"1", "\r"}, {4, 0}},
    {"InsertingIsABlock", {"1", Insert, "2", Insert, "\r"}, {4, 2, 4, 0}},
    {"HomeEndsInserting", {Insert, Home, "\r"}, {4, 2, 4, 0}},
    {"EntryAskedAgainStartsOverwriting", {Insert, "x\r", "1\r"}, {4, 2, 4, 0}},
};

TEST(LineEntryCursorTest, ShowsInsertModeByItsShapeAndGivesTheTerminalsBack) {
    for (const ShapeCase& c : ShapeCases) {
        SCOPED_TRACE(c.name);
        ResetConsole();
        FlushScreen();
        FakeTerminal::ClearWritten();
        for (const std::string& key : c.keys) FakeTerminal::Type(key);
        EnterNumber(Prompt, Precision::Single);
        FlushScreen();
        EXPECT_EQ(c.shapes, ShapesSent(FakeTerminal::Written()));
        EXPECT_TRUE(FakeTerminal::CursorShapeChanged()) << "the way out would not restore it";
    }
}

}  // namespace
