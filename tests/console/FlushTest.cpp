// The flush of the screen to the terminal: what a terminal shows after the bytes sent (read
// back through a small terminal model), only the changed cells in one write, colours, glyphs,
// double-byte characters and the window that is too small.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Charset.h"
#include "Console.h"
#include "ConsoleState.h"
#include "FakeTerminal.h"

namespace {

// ---- A terminal that reads back what the console sent ---------------------------------------

struct TerminalCell {
    std::string glyph = " ";
    int width = 1;  // 2: a double-width glyph, 0: its right half
    // 39 and 49 are the codes for the terminal's own text and background colours, so a cell that
    // still has them was not coloured by the console.
    int foreground = 39;
    int background = 49;
    bool blink = false;
    bool painted = false;  // written since the terminal was cleared
};

// Enough of an xterm for the console's output: cursor moves, clears, colours, BEL and UTF-8
// glyphs of one or two columns. The width of East Asian "ambiguous" glyphs is the setting that
// differs between terminals.
struct TerminalModel {
    // Rows and columns count from 1 in the sequences and from 0 in this array. Row 25 lies below
    // the 24 rows the console draws, so a test can see that it stays untouched.
    std::array<std::array<TerminalCell, 80>, 25> cells{};
    // The column becomes 81 after a glyph in column 80. The next glyph then counts as an overrun
    // unless a cursor move comes first.
    int row = 1, column = 1;
    int foreground = 39, background = 49;
    bool blink = false;
    bool ambiguousWide = false;
    int bells = 0;
    int cursorShape = 0;  // DECSCUSR's number last received; 0 the terminal's own
    int strayBytes = 0;   // control bytes and sequences the console should never send
    int overruns = 0;     // glyphs that relied on the terminal's own wrap at column 80

    // Half-width katakana take one column although they lie among the wide ranges. What is left
    // above ASCII, such as the degree sign, follows the terminal's setting.
    static int WidthOf(char32_t point, bool ambiguousWide) {
        if (point < 0x80 || (point >= 0xFF61 && point <= 0xFF9F)) return 1;
        if ((point >= 0x3000 && point <= 0x9FFF) || (point >= 0xFF01 && point <= 0xFF60) ||
            (point >= 0xFFE0 && point <= 0xFFE6))
            return 2;
        return ambiguousWide ? 2 : 1;
    }

    void Sequence(std::string_view parameters, char final) {
        // The shape sequence has a blank before its final q. It is taken before the number loop,
        // which would count that blank as a stray byte.
        if (final == 'q' && parameters.size() == 2 && parameters[1] == ' ' &&
            parameters[0] >= '0' && parameters[0] <= '6') {
            cursorShape = parameters[0] - '0';
            return;
        }
        // The list starts with one zero, so a missing number reads as 0: an H alone goes to row 1,
        // column 1, and an m alone resets the colours. "3;5" gives 3 and 5.
        std::vector<int> numbers{0};
        for (const char c : parameters) {
            if (c == ';')
                numbers.push_back(0);
            else if (c >= '0' && c <= '9')
                numbers.back() = numbers.back() * 10 + (c - '0');
            else
                ++strayBytes;
        }
        if (final == 'H') {
            row = numbers[0] > 0 ? numbers[0] : 1;
            column = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : 1;
        } else if (final == 'J' && numbers[0] == 2) {
            // A clear fills with the background in force at that moment, as xterm does, so the
            // colour sent before the clear decides what the empty screen looks like. The cursor
            // stays where it is.
            for (auto& line : cells) line.fill(TerminalCell{" ", 1, 39, background, false, false});
        } else if (final == 'm') {
            // The codes apply from left to right, so in 0;5;37;40 the reset comes first and does
            // not undo the blinking and colours after it.
            for (const int n : numbers) {
                if (n == 0)
                    foreground = 39, background = 49, blink = false;
                else if (n == 5)
                    blink = true;
                else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97))
                    foreground = n;
                else if (n >= 40 && n <= 47)
                    background = n;
                else
                    ++strayBytes;
            }
        } else {
            ++strayBytes;
        }
    }

    void Blank(int atColumn) {
        if (atColumn >= 1 && atColumn <= 80)
            cells[row - 1][atColumn - 1] = TerminalCell{" ", 1, 39, background, false, true};
    }

    void Put(const std::string& glyph, int width) {
        // A wide glyph in column 80 would need column 81. It is dropped and counted, so the test
        // fails instead of the model guessing how a terminal wraps.
        if (column + width - 1 > 80) {
            ++overruns;
            return;
        }
        for (int c = column; c < column + width; ++c) {  // a half overwritten blanks the other
            const TerminalCell& old = cells[row - 1][c - 1];
            if (old.width == 0) Blank(c - 1);
            if (old.width == 2) Blank(c + 1);
        }
        // The cell is written after the blanking above, which could otherwise wipe the new glyph.
        cells[row - 1][column - 1] =
            TerminalCell{glyph, width, foreground, background, blink, true};
        // The right half has an empty glyph so that RowText gives a wide character once.
        if (width == 2)
            cells[row - 1][column] = TerminalCell{"", 0, foreground, background, blink, true};
        column += width;
    }

    // Cursor, colours and cells carry over from call to call, but an escape sequence must be whole
    // within one call: a cut one counts as stray and ends the reading.
    void Apply(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1B) {
                // The search starts after ESC and the bracket, and the first byte from 0x40 to
                // 0x7E ends the sequence.
                std::size_t end = i + 2;
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
                if (i + 1 >= bytes.size() || bytes[i + 1] != '[' || end >= bytes.size()) {
                    ++strayBytes;
                    return;
                }
                Sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
            } else if (byte == '\a') {
                ++bells;
                ++i;
            } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xC2)) {
                ++strayBytes;
                ++i;
            } else {
                const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
                // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for
                // three. Each later byte adds six bits, so 0xE3 0x81 0x82 becomes 0x3042.
                char32_t point = length == 1 ? byte : byte & (0x7F >> length);
                for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k) {
                    const auto next = static_cast<unsigned char>(bytes[i + k]);
                    if (next >= 0x80 && next <= 0x9F && length == 2 && byte == 0xC2) ++strayBytes;
                    point = (point << 6) | (next & 0x3F);
                }
                Put(std::string(bytes.substr(i, length)), WidthOf(point, ambiguousWide));
                i += length;
            }
        }
    }

    // The glyphs of a row, column by column, without the blanks at its end.
    std::string RowText(int atRow) const {
        std::string text;
        for (const TerminalCell& cell : cells[atRow - 1]) text += cell.glyph;
        // For a row of blanks the search returns npos, and npos + 1 wraps to 0, which gives an
        // empty text.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // Takes rows 1 to 25 and columns 1 to 80, without a check.
    const TerminalCell& At(int atRow, int atColumn) const { return cells[atRow - 1][atColumn - 1]; }
};

// ---- Fixture --------------------------------------------------------------------------------

// The Japanese edition's screen rule on the English edition's texts, made on first use: the
// English record lives in another library, whose static initialisation may come later.
const EditionSettings& DoubleByteEdition() {
    static const EditionSettings edition = [] {
        EditionSettings copy = EnglishEdition;
        copy.doubleByteText = true;
        return copy;
    }();
    return edition;
}

class FlushTest : public testing::Test {
protected:
    void SetUp() override { ResetConsole(); }

    // Flushes, and returns what this flush wrote after the terminal model has read it.
    std::string Flush() {
        // Clearing first makes the bytes and the write count those of this flush alone. The model
        // is not cleared, so a cell that the console wrongly skips keeps its old glyph and is
        // found by ExpectTerminalShowsScreen.
        FakeTerminal::ClearWritten();
        FlushScreen();
        const std::string written = FakeTerminal::Written();
        terminal.Apply(written);
        return written;
    }

    static int AnsiColour(int colour) {
        // The screen's colours count blue as 1, green as 2 and red as 4, while ANSI counts red as
        // 1 and blue as 4, so colour 1 is 34 and colour 4 is 31. Numbers from 16 on repeat the
        // colours with blinking: 23 is 7 again, code 37.
        constexpr int ansi[] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
        return ansi[colour % 16];
    }

    // Every cell of rows 1 to 24 shows as the screen holds it (single-byte texts).
    void ExpectTerminalShowsScreen() {
        for (int row = 1; row <= WindowRows; ++row)
            for (int column = 1; column <= ScreenColumns; ++column) {
                const Cell& cell = Screen.cells[row - 1][column - 1];
                const TerminalCell& shown = terminal.At(row, column);
                SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
                ASSERT_EQ(std::string(ByteGlyph(cell.byte)), shown.glyph);
                ASSERT_EQ(AnsiColour(cell.colour), shown.foreground);
                ASSERT_EQ(cell.colour >= 16, shown.blink);
                ASSERT_EQ(40, shown.background);
            }
        // The cursor has to end where the screen has it, whatever cells the flush visited on its
        // way.
        EXPECT_EQ(Screen.row, terminal.row);
        EXPECT_EQ(Screen.column, terminal.column);
        EXPECT_EQ(0, terminal.strayBytes);
        EXPECT_EQ(0, terminal.overruns);
    }

    TerminalModel terminal;
};

// ---- Single-byte screens --------------------------------------------------------------------

TEST_F(FlushTest, FirstFlushClearsAndSendsEveryCellInOneWrite) {
    MoveCursor(3, 10);
    WriteText("Select No.(0-5)", false);
    const std::string written = Flush();
    EXPECT_EQ(1, FakeTerminal::WriteCount());
    // The colours go before the clear, so that the window is cleared to black and not to the
    // terminal's own background.
    EXPECT_EQ(0u, written.find("\x1b[0;37;40m\x1b[2J"));
    EXPECT_EQ("         Select No.(0-5)", terminal.RowText(3));
    for (int row = 1; row <= WindowRows; ++row)
        for (int column = 1; column <= ScreenColumns; ++column)
            ASSERT_TRUE(terminal.At(row, column).painted) << row << "," << column;
    EXPECT_FALSE(terminal.At(25, 1).painted);
    ExpectTerminalShowsScreen();
}

TEST_F(FlushTest, NothingChangedWritesNothing) {
    Flush();
    Flush();
    EXPECT_EQ(0, FakeTerminal::WriteCount());
    PutBytes("a");
    MoveCursor(1, 1);
    PutBytes("a");  // the same byte again: no change
    MoveCursor(1, 2);
    Flush();
    // The first byte did change the blank of the last flush, so one write is right. The repeated
    // byte adds nothing to it.
    EXPECT_EQ(1, FakeTerminal::WriteCount());
    Flush();
    EXPECT_EQ(0, FakeTerminal::WriteCount());
}

TEST_F(FlushTest, SendsOnlyTheChangedCells) {
    Flush();
    MoveCursor(3, 5);
    PutBytes("AB");
    MoveCursor(3, 8);
    PutBytes("C");
    MoveCursor(10, 1);
    // Column 7 did not change, so the cursor jumps over it. No colour is sent, since colour 7 is
    // in force from the first flush.
    EXPECT_EQ("\x1b[3;5HAB\x1b[3;8HC\x1b[10;1H", Flush());
    EXPECT_EQ(1, FakeTerminal::WriteCount());
    ExpectTerminalShowsScreen();
}

TEST_F(FlushTest, TypingAtTheCursorNeedsNoMove) {
    MoveCursor(4, 17);
    Flush();
    PutBytes("1");
    // The terminal's cursor already stands in column 17, and printing moves it on just as the
    // screen's cursor moves, so the byte alone is enough.
    EXPECT_EQ("1", Flush());
    PutBytes("9");
    EXPECT_EQ("9", Flush());
}

// Column 80 follows column 79 without a move; only after column 80 is the write position
// unknown, so the cursor goes to its place with a move of its own.
TEST_F(FlushTest, ColumnEightyFollowsColumnSeventyNineWithoutAMove) {
    Flush();
    MoveCursor(3, 79);
    PutBytes("AB");
    EXPECT_EQ("\x1b[3;79HAB\x1b[3;80H", Flush());
    PutBytes("C");
    // The screen's cursor waited in column 80 after the B, and the next byte wraps to row 4.
    EXPECT_EQ("\x1b[4;1HC", Flush());
    ExpectTerminalShowsScreen();
}

TEST_F(FlushTest, CursorMovedAloneIsSentAlone) {
    Flush();
    MoveCursor(22, 16);
    EXPECT_EQ("\x1b[22;16H", Flush());
}

TEST_F(FlushTest, PendingWrapLeavesTheCursorInColumn80) {
    Flush();
    MoveCursor(5, 1);
    // These 80 bytes leave the model in column 81. Only the console's closing move brings it back
    // to 80.
    PutBytes(std::string(80, '='));
    Flush();
    EXPECT_EQ(5, terminal.row);
    EXPECT_EQ(80, terminal.column);
    ExpectTerminalShowsScreen();
}

TEST_F(FlushTest, ColourNumbersMapToAnsiWithBlackBackground) {
    struct ColourCase {
        int colour;
        const char* sequence;
    };
    // Colour 7 is not in the table because the first flush leaves it in force, and choosing it
    // again would send no sequence.
    const ColourCase cases[] = {
        {0, "\x1b[0;30;40m"},    {1, "\x1b[0;34;40m"},    {2, "\x1b[0;32;40m"},
        {3, "\x1b[0;36;40m"},    {4, "\x1b[0;31;40m"},    {5, "\x1b[0;35;40m"},
        {6, "\x1b[0;33;40m"},    {8, "\x1b[0;90;40m"},    {12, "\x1b[0;91;40m"},
        {15, "\x1b[0;97;40m"},   {16, "\x1b[0;5;30;40m"}, {23, "\x1b[0;5;37;40m"},
        {31, "\x1b[0;5;97;40m"},
    };
    for (const ColourCase& row : cases) {
        SCOPED_TRACE(row.colour);
        // Each colour starts from a reset console, and the flush after it takes the clear out of
        // the way, so the bytes compared hold just the colour and the x.
        SetUp();
        Flush();
        SetColour(row.colour);
        PutBytes("x");
        EXPECT_EQ(std::string(row.sequence) + "x", Flush());
    }
}

TEST_F(FlushTest, WithoutColoursOnlyBlinkingIsSent) {
    const std::pair<int, std::string> cases[] = {
        {0, "\x1b[0m"}, {3, "\x1b[0m"}, {4, "\x1b[0m"}, {16, "\x1b[0;5m"}, {23, "\x1b[0;5m"}};
    for (const auto& [colour, sequence] : cases) {
        SCOPED_TRACE(colour);
        SetUp();
        // Set before the first flush, because that flush already sends a colour sequence.
        Drawing.colours = false;
        EXPECT_EQ(0u, Flush().find("\x1b[0m\x1b[2J"))
            << "the first clear in the terminal's colours";
        SetColour(colour);
        PutBytes("x");
        EXPECT_EQ(sequence + "x", Flush());
    }
}

TEST_F(FlushTest, ColourIsSentOnlyWhenItChanges) {
    Flush();
    SetColour(2);
    MoveCursor(1, 1);
    PutBytes("ab");
    MoveCursor(2, 1);
    PutBytes("cd");
    SetColour(7);
    PutBytes("e");
    // The colour lasts across the cursor move, so the second row needs no sequence of its own.
    EXPECT_EQ("\x1b[0;32;40mab\x1b[2;1Hcd\x1b[0;37;40me", Flush());
    ExpectTerminalShowsScreen();
}

TEST_F(FlushTest, ScrolledWindowIsShownAsTheScreenHasIt) {
    for (int row = 1; row <= WindowRows; ++row) {
        // The rows take colours 1 to 24, some of them blinking, so a scroll that moved the text
        // but not its colours would be seen.
        SetColour(row % 32);
        WriteText("row " + std::to_string(row), true);
    }
    Flush();
    SetColour(3);
    WriteText("after the scroll", true);
    Flush();
    EXPECT_EQ(1, FakeTerminal::WriteCount());
    ExpectTerminalShowsScreen();
}

TEST_F(FlushTest, EveryByteShowsAsOneColumnWithoutControlBytes) {
    for (int byte = 0; byte < 256; ++byte) {
        // Four rows of 64 bytes: 0xDF is 3 * 64 + 31, so it lands in row 4, column 32.
        MoveCursor(1 + byte / 64, 1 + byte % 64);
        // A string built with a length keeps byte 0, which would end a plain C string.
        PutBytes(std::string(1, static_cast<char>(byte)));
    }
    Flush();
    ExpectTerminalShowsScreen();
    EXPECT_EQ("A", terminal.At(2, 2).glyph);        // 0x41
    EXPECT_EQ("\uFF9F", terminal.At(4, 32).glyph);  // 0xDF, the degree mark
    EXPECT_EQ("?", terminal.At(1, 28).glyph);       // ESC
    EXPECT_EQ("?", terminal.At(1, 1).glyph);        // NUL
    EXPECT_EQ("?", terminal.At(2, 64).glyph);       // DEL
    EXPECT_EQ(0, terminal.bells);
}

TEST_F(FlushTest, BeepRingsWithTheNextFlushOnly) {
    Flush();
    Beep();
    EXPECT_EQ("\a", Flush());
    EXPECT_EQ(1, FakeTerminal::WriteCount());
    // The first flush used up the bell, so a second one has nothing to send.
    EXPECT_EQ("", Flush());
    EXPECT_EQ(0, FakeTerminal::WriteCount());
    EXPECT_EQ(1, terminal.bells);
}

TEST_F(FlushTest, RedrawAllSendsEverythingAgain) {
    WriteText("menu", true);
    Flush();
    terminal = TerminalModel{};  // the terminal lost its contents
    // Without this call the console would take its cells as still shown and send nothing to the
    // emptied terminal.
    RedrawAll();
    Flush();
    EXPECT_EQ("menu", terminal.RowText(1));
    ExpectTerminalShowsScreen();
}

TEST_F(FlushTest, WindowTooSmallShowsTheMessageOnceThenRedraws) {
    WriteText("menu", true);
    Flush();
    // One column too few is enough to count as too small, however many rows there are.
    FakeTerminal::SetWindow(30, 79);
    const std::string message = Flush();
    EXPECT_NE(std::string::npos,
              message.find("\x1b[2J\x1b[H" + EnglishEdition.texts.windowTooSmall));
    EXPECT_EQ(EnglishEdition.texts.windowTooSmall.substr(0, 80), terminal.RowText(1));
    PutBytes("x");
    // The x changes the screen, but while the message stands nothing is sent. A new size that is
    // still too small does not repeat the message either.
    EXPECT_EQ("", Flush());
    FakeTerminal::SetWindow(23, 80);
    EXPECT_EQ("", Flush());

    // 24 rows and 80 columns are just enough, and the whole screen comes back.
    FakeTerminal::SetWindow(24, 80);
    Flush();
    EXPECT_EQ("menu", terminal.RowText(1));
    ExpectTerminalShowsScreen();
}

TEST_F(FlushTest, UnknownWindowSizeIsTakenAsLargeEnough) {
    FakeTerminal::SetWindow(0, 0);
    WriteText("menu", true);
    Flush();
    EXPECT_EQ("menu", terminal.RowText(1));
}

// ---- The cursor's shape and the last clear --------------------------------------------------

TEST_F(FlushTest, CursorShapeGoesOutWithTheFlushOnlyWhenItChanges) {
    MoveCursor(4, 20);
    Flush();
    EXPECT_EQ(std::string::npos, Flush().find(" q"));
    Screen.cursorShape = CursorShape::Underline;
    EXPECT_EQ("\x1b[4 q", Flush());
    EXPECT_EQ("", Flush());
    PutBytes("1");
    EXPECT_EQ("1", Flush());
    Screen.cursorShape = CursorShape::Block;
    PutBytes("9");
    // The shape follows the changed cells within the same write.
    EXPECT_EQ("9\x1b[2 q", Flush());
    EXPECT_EQ(1, FakeTerminal::WriteCount());
    EXPECT_EQ(2, terminal.cursorShape);
    Screen.cursorShape = CursorShape::Terminal;
    // Going back to the terminal's own shape is sent too, since the program had changed it.
    EXPECT_EQ("\x1b[0 q", Flush());
    EXPECT_TRUE(FakeTerminal::CursorShapeChanged());
    ExpectTerminalShowsScreen();
}

// A redraw follows a stop, which gives the terminal its own shape back meanwhile; a shape the
// program never changed is never sent.
TEST_F(FlushTest, RedrawSendsTheEntrysShapeAgainAndNoOtherShape) {
    const struct {
        CursorShape shape;
        std::string sent;
    } cases[] = {{CursorShape::Terminal, ""},
                 {CursorShape::Underline, "\x1b[4 q"},
                 {CursorShape::Block, "\x1b[2 q"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        ResetConsole();
        Screen.cursorShape = c.shape;
        Flush();
        RedrawAll();
        const std::string redraw = Flush();
        // The empty text needs a branch of its own: a search for it succeeds in any string and
        // would prove nothing.
        if (c.sent.empty())
            EXPECT_EQ(std::string::npos, redraw.find(" q"));
        else
            EXPECT_NE(std::string::npos, redraw.find(c.sent));
    }
}

TEST_F(FlushTest, FinalFlushClearsInTheTerminalsOwnColours) {
    WriteText("menu", true);
    Flush();
    ClearScreen();
    FakeTerminal::ClearWritten();
    FlushFinalScreen();
    // The reset comes without the black background, so the cleared window is left in the
    // terminal's own colours.
    EXPECT_EQ("\x1b[0m\x1b[2J\x1b[1;1H", FakeTerminal::Written());
    terminal.Apply(FakeTerminal::Written());
    EXPECT_EQ(49, terminal.At(1, 1).background) << "a background of the program's own";
    EXPECT_EQ("", terminal.RowText(1));

    // A screen that is not blank goes out as any flush does.
    PutBytes("x");
    FakeTerminal::ClearWritten();
    FlushFinalScreen();
    // The final clear left the terminal's own colours in force, so the screen's colour is sent
    // again. The cursor is already in place and needs no move.
    EXPECT_EQ("\x1b[0;37;40mx", FakeTerminal::Written());
}

// ---- Double-byte screens --------------------------------------------------------------------

class DoubleByteFlushTest : public FlushTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FlushTest::SetUp();
        Edition = &DoubleByteEdition();
        // With true the terminal draws ambiguous glyphs in two columns, with false in one. The
        // expected columns are the same for both.
        terminal.ambiguousWide = GetParam();
    }

    void ExpectAt(int row, int column, const std::string& glyph) {
        SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
        EXPECT_EQ(glyph, terminal.At(row, column).glyph);
    }
};

TEST_P(DoubleByteFlushTest, PairsTakeTwoColumnsAndLaterColumnsStayPut) {
    MoveCursor(2, 1);
    // The literal is cut into pieces because a hex escape takes every hex digit after it: \xA0
    // followed directly by A would be read as one longer escape.
    PutBytes(
        "\x82\xA0"
        "A"
        "\x81\x8B"
        "B"
        "\x81\x7D\x81\xA8"
        "C"
        "\x93\xFA"
        "D");
    Flush();
    ExpectAt(2, 1, "あ");
    ExpectAt(2, 3, "A");
    ExpectAt(2, 4, "°");
    // The degree pair fills columns 4 and 5 of the screen. On a terminal that draws it in one
    // column, B must still appear in column 6.
    ExpectAt(2, 6, "B");
    ExpectAt(2, 7, "±");
    ExpectAt(2, 9, "→");
    ExpectAt(2, 11, "C");
    ExpectAt(2, 12, "日");
    ExpectAt(2, 14, "D");
    EXPECT_EQ(0, terminal.strayBytes);
    EXPECT_EQ(2, terminal.row);
    EXPECT_EQ(15, terminal.column);
}

TEST_P(DoubleByteFlushTest, ChangedHalfSendsThePairWhole) {
    MoveCursor(3, 1);
    PutBytes(
        "\x82\xA0\x81\x8B"
        "X");
    Flush();
    MoveCursor(3, 2);
    // Only the second byte changes, but the glyph covers both columns, so the lead byte in column
    // 1 has to be sent with it.
    PutBytes("\xA2");  // "あ" becomes "い"
    MoveCursor(3, 4);
    PutBytes("\x8C");  // "°" becomes "′"
    Flush();
    ExpectAt(3, 1, "い");
    ExpectAt(3, 3, "′");
    ExpectAt(3, 5, "X");
}

TEST_P(DoubleByteFlushTest, OverwrittenHalfLeavesAPlaceholder) {
    MoveCursor(4, 1);
    PutBytes("\x82\xA0\x93\xFA X");
    Flush();
    MoveCursor(4, 2);
    // 0x82 before a blank is no pair, so column 1 falls back to a placeholder.
    PutBytes(" ");  // the first pair loses its second byte
    MoveCursor(4, 3);
    // 0xFA is left in column 4 with a blank after it, which cannot complete a pair.
    PutBytes("Z");  // the second pair loses its first byte
    Flush();
    ExpectAt(4, 1, "?");
    ExpectAt(4, 2, " ");
    ExpectAt(4, 3, "Z");
    ExpectAt(4, 4, "?");
    ExpectAt(4, 5, " ");
    ExpectAt(4, 6, "X");
    EXPECT_EQ(0, terminal.overruns);
}

TEST_P(DoubleByteFlushTest, HalfCharacterIsOnePlaceholderColumn) {
    // A name field cut after the first byte of "本", padded with blanks.
    MoveCursor(5, 1);
    PutBytes("\x93\xFA\x96  X");
    // A lead byte in column 80 has no second byte on its row.
    MoveCursor(6, 79);
    // 0x82 and b would make a valid pair on one row, so the search for a second byte must stop at
    // column 80. The b stands alone in row 7.
    PutBytes(
        "a\x82"
        "b");
    Flush();
    ExpectAt(5, 1, "日");
    ExpectAt(5, 3, "?");
    ExpectAt(5, 4, " ");
    ExpectAt(5, 6, "X");
    ExpectAt(6, 79, "a");
    ExpectAt(6, 80, "?");
    ExpectAt(7, 1, "b");
    EXPECT_EQ(0, terminal.overruns);
    EXPECT_EQ(0, terminal.strayBytes);
}

// Each double-byte test runs twice, with the suffix Narrow or Wide in its name for the terminal it
// met.
INSTANTIATE_TEST_SUITE_P(AmbiguousWidth, DoubleByteFlushTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wide" : "Narrow"; });

}  // namespace
