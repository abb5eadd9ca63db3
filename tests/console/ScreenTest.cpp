// The screen model: the fit rule, the pending wrap, the line end, the scroll of the text window,
// colours and the positions refused with "Illegal function call".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Console.h"
#include "ConsoleState.h"
#include "FakeTerminal.h"

namespace {

// Drives the screen model through its calls and reads the outcome from the shared Screen, which
// SetUp resets because it outlives a test. PutBytes writes from the cursor and wraps; WriteText
// first applies the fit rule and can then end the line. Calls count rows and columns from 1,
// Screen.cells from 0. Refused calls end the program, so they run in child processes.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override { ResetConsole(); }

    // The flag is checked beside the column because column 80 alone is ambiguous: the cursor may
    // have been moved there, or a character may just have filled it.
    static void ExpectCursor(int row, int column, bool pendingWrap) {
        EXPECT_EQ(row, Screen.row);
        EXPECT_EQ(column, Screen.column);
        EXPECT_EQ(pendingWrap, Screen.pendingWrap);
    }

    // Rows 1 to 24 hold "1" to "24"; the cursor ends on row 24.
    static void NumberEveryRow() {
        for (int row = 1; row <= WindowRows; ++row) {
            MoveCursor(row, 1);
            // No line end here: on row 24 it would scroll the window and lose the "1".
            WriteText(std::to_string(row), false);
        }
    }
};

TEST_F(ScreenTest, EightyCharactersThenLineEndFillOneRow) {
    WriteText(std::string(80, 'x'), true);
    // The line end uses up the wrap left pending by the 80th character; doing both would put the
    // cursor on row 3 and leave a blank row.
    ExpectCursor(2, 1, false);
    EXPECT_EQ(std::string(80, 'x'), RowText(1));
    EXPECT_EQ("", RowText(2));

    WriteText("next", true);
    EXPECT_EQ("next", RowText(2));
}

TEST_F(ScreenTest, CharacterInColumnEightyLeavesPendingWrap) {
    MoveCursor(3, 76);
    PutBytes("abcdef");
    ExpectCursor(4, 2, false);
    EXPECT_EQ(std::string(75, ' ') + "abcde", RowText(3));
    EXPECT_EQ("f", RowText(4));

    MoveCursor(5, 80);
    PutBytes("z");
    ExpectCursor(5, 80, true);
    EXPECT_EQ('z', Screen.cells[4][79].byte);
    EXPECT_EQ("", RowText(6));
}

TEST_F(ScreenTest, MoveCursorCancelsPendingWrap) {
    PutBytes(std::string(80, 'x'));
    MoveCursor(7, 7);
    ExpectCursor(7, 7, false);
    PutBytes("z");
    EXPECT_EQ("      z", RowText(7));
    EXPECT_EQ("", RowText(2));
}

TEST_F(ScreenTest, FitsOnRowCountsTheColumnsLeft) {
    struct FitCase {
        int column;
        std::size_t length;
        bool fits;
    };
    // Column 12 leaves 80 - 12 + 1 = 69 columns. Column 1 accepts any length, since no other row
    // would offer more room.
    const FitCase cases[] = {
        {12, 69, true}, {12, 70, false}, {1, 80, true},  {1, 200, true}, {2, 79, true},
        {2, 80, false}, {80, 1, true},   {80, 2, false}, {80, 0, true},
    };
    for (const FitCase& row : cases) {
        SCOPED_TRACE("column " + std::to_string(row.column) + ", length " +
                     std::to_string(row.length));
        EXPECT_EQ(row.fits, FitsOnRow(row.column, row.length));
    }
}

TEST_F(ScreenTest, TextThatDoesNotFitStartsOnTheNextRow) {
    WriteText(std::string(11, 'a'), false);
    WriteText(std::string(70, 'b'), false);
    EXPECT_EQ(std::string(11, 'a'), RowText(1));
    EXPECT_EQ(std::string(70, 'b'), RowText(2));
    ExpectCursor(2, 71, false);
}

TEST_F(ScreenTest, TextTooLongForAnyRowRunsOnByTheWrap) {
    WriteText("ab", false);
    // Too long for any row, the text still leaves row 1 because "ab" stands there, then splits
    // into 80 and 20.
    WriteText(std::string(100, 'c'), true);
    EXPECT_EQ("ab", RowText(1));
    EXPECT_EQ(std::string(80, 'c'), RowText(2));
    EXPECT_EQ(std::string(20, 'c'), RowText(3));
    ExpectCursor(4, 1, false);
}

TEST_F(ScreenTest, EmptyTextWithLineEndKeepsTheNextRow) {
    MoveCursor(2, 1);
    WriteText("kept", false);
    MoveCursor(1, 5);
    WriteText("", true);
    ExpectCursor(2, 1, false);
    EXPECT_EQ("kept", RowText(2));
}

TEST_F(ScreenTest, LineEndOnRow24ScrollsTheWindowOnly) {
    NumberEveryRow();
    // Set directly, because MoveCursor refuses row 25.
    Screen.cells[24][0].byte = 'S';  // row 25 is outside the window
    EndLine();
    EXPECT_EQ(1, Screen.scrolls);
    EXPECT_EQ("2", RowText(1));
    EXPECT_EQ("24", RowText(23));
    EXPECT_EQ("", RowText(24));
    EXPECT_EQ("S", RowText(25));
    ExpectCursor(24, 1, false);
}

TEST_F(ScreenTest, WrapPastRow24Scrolls) {
    NumberEveryRow();
    MoveCursor(24, 79);
    PutBytes("abc");
    EXPECT_EQ(1, Screen.scrolls);
    // The a and b fill columns 79 and 80, and c forces the scroll that carries this row up to 23:
    // 2 + 76 + 2 = 80.
    EXPECT_EQ("24" + std::string(76, ' ') + "ab", RowText(23));
    EXPECT_EQ("c", RowText(24));
    ExpectCursor(24, 2, false);
}

TEST_F(ScreenTest, EightyCharactersOnRow24ThenLineEndScrollOnce) {
    MoveCursor(24, 1);
    WriteText(std::string(80, 'x'), true);
    // The pending wrap and the line end together may scroll only once.
    EXPECT_EQ(1, Screen.scrolls);
    EXPECT_EQ(std::string(80, 'x'), RowText(23));
    EXPECT_EQ("", RowText(24));
    ExpectCursor(24, 1, false);
}

TEST_F(ScreenTest, TextTakesTheColourInForce) {
    SetColour(2);
    PutBytes("a");
    SetColour(23);
    PutBytes("b");
    EXPECT_EQ(2, Screen.cells[0][0].colour);
    EXPECT_EQ(23, Screen.cells[0][1].colour);
    // A cell not written to keeps the colour from the reset; SetColour alone paints nothing.
    EXPECT_EQ(7, Screen.cells[0][2].colour);
}

TEST_F(ScreenTest, ClearScreenKeepsTheColourInForce) {
    SetColour(4);
    NumberEveryRow();
    MoveCursor(5, 9);
    ClearScreen();
    EXPECT_EQ(4, Screen.colour);
    ExpectCursor(1, 1, false);
    for (int row = 1; row <= ScreenRows; ++row) EXPECT_EQ("", RowText(row)) << "row " << row;
}

struct RefusedCall {
    const char* name;
    void (*call)();
};
// Row 25 is refused although the screen has one, as the cursor is confined to the text window.
const RefusedCall RefusedCalls[] = {
    {"RowZero", [] { MoveCursor(0, 1); }},      {"Row25", [] { MoveCursor(25, 1); }},
    {"ColumnZero", [] { MoveCursor(1, 0); }},   {"Column81", [] { MoveCursor(1, 81); }},
    {"ColourBelowZero", [] { SetColour(-1); }}, {"Colour32", [] { SetColour(32); }},
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside ScreenTest's.
class RefusedCallTest : public ScreenTest, public testing::WithParamInterface<RefusedCall> {};

// The report goes to the scripted terminal; on the way out it is copied to standard error,
// where the death test reads it.
void CopyTerminalToStandardError() { std::fputs(FakeTerminal::Written().c_str(), stderr); }

TEST_P(RefusedCallTest, IsIllegalFunctionCall) {
    FakeTerminal::SetConsole(false);  // the report does not wait for a key
    // Registered inside the statement, the copy runs as the child exits, once the report is
    // written.
    EXPECT_EXIT(
        {
            std::atexit(CopyTerminalToStandardError);
            GetParam().call();
        },
        testing::ExitedWithCode(1), "Illegal function call");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCallTest, testing::ValuesIn(RefusedCalls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
