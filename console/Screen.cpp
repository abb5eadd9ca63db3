// The console's text screen: 80 x 25 cells in memory with the cursor, the pending wrap, colours
// and the scroll of the text window, and the flush that brings the terminal up to date.
//
// The sequences the flush forms are named with the rest of the console's at the top of
// Terminal.cpp.
#include <array>
#include <string>

#include "Charset.h"
#include "Console.h"
#include "Port.h"

ScreenState Screen;
TerminalView ShownScreen;
DrawingSettings Drawing;

namespace {

using Row = std::array<Cell, ScreenColumns>;

// ---- Screen model helpers -------------------------------------------------------------------

Cell& CellAt(int row, int column) { return Screen.cells[row - 1][column - 1]; }

// To column 1 of the next row; on row 24 the window's rows 1 to 24 move up by one.
void NewRow() {
    Screen.column = 1;
    if (Screen.row < WindowRows) {
        ++Screen.row;
        return;
    }
    for (int row = 1; row < WindowRows; ++row) Screen.cells[row - 1] = Screen.cells[row];
    Screen.cells[WindowRows - 1].fill(Cell{});
    ++Screen.scrolls;
}

// ---- Flush helpers --------------------------------------------------------------------------

// ANSI foreground of the PC colours 0 to 15; the PC's order is not ANSI's.
constexpr std::array<int, 16> AnsiForeground = {30, 34, 32, 36, 31, 35, 33, 37,
                                                90, 94, 92, 96, 91, 95, 93, 97};

// Without colours the terminal's own foreground and background stay; blinking is no colour.
void AppendColour(std::string& out, int colour) {
    out += "\x1b[0";
    if (colour >= 16) out += ";5";
    if (Drawing.colours) {
        out += ';';
        out += std::to_string(AnsiForeground[colour % 16]);
        out += ";40";
    }
    out += 'm';
}

void AppendMove(std::string& out, int row, int column) {
    out += "\x1b[";
    out += std::to_string(row);
    out += ';';
    out += std::to_string(column);
    out += 'H';
}

// Columns (0-based) where a double-byte character of two cells starts on this row. A lead
// byte without a valid second byte beside it is a single cell.
std::array<bool, ScreenColumns> PairStarts(const Row& row, bool doubleByte) {
    std::array<bool, ScreenColumns> starts{};
    if (!doubleByte) return starts;
    for (int column = 0; column + 1 < ScreenColumns; ++column) {
        const PairGlyph pair = DoubleByteGlyph(row[column].byte, row[column + 1].byte);
        if (pair.width != PairWidth::None) starts[column++] = true;
    }
    return starts;
}

// The bytes of one flush, and where the terminal writes its next glyph without a cursor move
// (row and column, 0 when unknown).
struct FlushBytes {
    std::string text;
    int nextRow = 0;
    int nextColumn = 0;
};

void MoveTo(FlushBytes& out, int row, int column) {
    if (out.nextRow != row || out.nextColumn != column) AppendMove(out.text, row, column);
}

void SendColour(FlushBytes& out, int colour) {
    if (ShownScreen.colour == colour) return;
    AppendColour(out.text, colour);
    ShownScreen.colour = colour;
}

// The write position after a glyph; past column 80 the terminal's own wrap state is unknown.
void WrittenUpTo(FlushBytes& out, int row, int nextColumn) {
    const bool onRow = nextColumn <= ScreenColumns;
    out.nextRow = onRow ? row : 0;
    out.nextColumn = onRow ? nextColumn : 0;
}

void SendSingle(FlushBytes& out, int row, int column, const Cell& cell) {
    MoveTo(out, row, column);
    SendColour(out, cell.colour);
    out.text += ByteGlyph(cell.byte);
    WrittenUpTo(out, row, column + 1);
}

void SendPair(FlushBytes& out, int row, int column, const Cell& lead, const Cell& trail) {
    const PairGlyph pair = DoubleByteGlyph(lead.byte, trail.byte);
    SendColour(out, lead.colour);
    if (pair.width == PairWidth::Wide) {
        MoveTo(out, row, column);
        out.text += pair.text;
        WrittenUpTo(out, row, column + 2);
        return;
    }
    // Drawn one or two columns wide by the terminal's setting: a blank in the second column
    // first, the glyph over it, and the write position set afresh after it, so every later
    // column stays where the screen has it either way.
    MoveTo(out, row, column + 1);
    out.text += ' ';
    AppendMove(out.text, row, column);
    out.text += pair.text;
    WrittenUpTo(out, row, ScreenColumns + 1);
}

// Sends the cells of one row that differ from what the terminal shows, each pair whole.
void SendRow(FlushBytes& out, int row, const Row& cells, const Row& shown, bool fresh,
             bool doubleByte) {
    std::array<bool, ScreenColumns> changed{};
    for (int column = 0; column < ScreenColumns; ++column)
        changed[column] = fresh || cells[column].byte != shown[column].byte ||
                          cells[column].colour != shown[column].colour;
    // A pair goes out whole, as the screen has it now and as the terminal has it: writing over
    // half of a double-width glyph blanks its other half too.
    const auto newPairs = PairStarts(cells, doubleByte);
    const auto oldPairs = PairStarts(shown, doubleByte && !fresh);
    for (bool grew = true; grew;) {
        grew = false;
        for (int column = 0; column + 1 < ScreenColumns; ++column)
            if ((newPairs[column] || oldPairs[column]) && changed[column] != changed[column + 1]) {
                changed[column] = changed[column + 1] = true;
                grew = true;
            }
    }
    for (int column = 0; column < ScreenColumns; ++column) {
        if (newPairs[column]) {
            if (changed[column]) SendPair(out, row, column + 1, cells[column], cells[column + 1]);
            ++column;
        } else if (changed[column]) {
            SendSingle(out, row, column + 1, cells[column]);
        }
    }
}

// The terminal is under 80 x 24: it shows only the message, once, until it is large enough.
void ShowWindowTooSmall(std::string& out) {
    if (ShownScreen.tooSmallShown) return;
    const bool beep = ShownScreen.beepPending;
    const CursorShape shape = ShownScreen.cursorShape;  // a clear leaves the shape as it was
    ShownScreen = TerminalView{};
    ShownScreen.beepPending = beep;
    ShownScreen.cursorShape = shape;
    ShownScreen.tooSmallShown = true;
    AppendColour(out, 7);
    out += "\x1b[2J\x1b[H";
    out += TerminalText(Edition->texts.windowTooSmall, Edition->doubleByteText);
}

// DECSCUSR's number for a shape. Steady ones: the terminal's own shape is often a blinking
// block, and a blinking block would look like no change at all.
int ShapeNumber(CursorShape shape) {
    switch (shape) {
        case CursorShape::Underline: return 4;
        case CursorShape::Block: return 2;
        case CursorShape::Terminal: break;
    }
    return 0;
}

// The cursor's shape goes out when it changed, and again with a redraw: the terminal may have
// been given its own shape back meanwhile (a stop).
void SendCursorShape(std::string& out, bool fresh) {
    const CursorShape shape = Screen.cursorShape;
    if (shape == ShownScreen.cursorShape && !(fresh && shape != CursorShape::Terminal)) return;
    out += "\x1b[";
    out += std::to_string(ShapeNumber(shape));
    out += " q";
    ShownScreen.cursorShape = shape;
    if (shape != CursorShape::Terminal) PortCursorShapeChanged();
}

bool ScreenIsBlank() {
    for (const Row& row : Screen.cells)
        for (const Cell& cell : row)
            if (cell.byte != ' ') return false;
    return true;
}

bool WindowTooSmall() {
    int rows = 0;
    int columns = 0;
    return PortWindowSize(rows, columns) && (rows < WindowRows || columns < ScreenColumns);
}

}  // namespace

// ---- Screen operations ----------------------------------------------------------------------

void ClearScreen() {
    for (Row& row : Screen.cells) row.fill(Cell{});
    Screen.row = 1;
    Screen.column = 1;
    Screen.pendingWrap = false;
}

void SetColour(int number) {
    if (number < 0 || number > 31) RunTimeError(IllegalFunctionCall);
    Screen.colour = number;
}

void MoveCursor(int row, int column) {
    if (row < 1 || row > WindowRows || column < 1 || column > ScreenColumns)
        RunTimeError(IllegalFunctionCall);
    Screen.row = row;
    Screen.column = column;
    Screen.pendingWrap = false;
}

// A text longer than what is left of the row starts on the next row, unless the row is still
// empty; what is still too long then wraps.
bool FitsOnRow(int column, std::size_t length) {
    return column == 1 || length <= static_cast<std::size_t>(ScreenColumns - (column - 1));
}

void WriteText(std::string_view text, bool endLine) {
    if (!FitsOnRow(Screen.column, text.size())) EndLine();
    PutBytes(text);
    if (endLine) EndLine();
}

// A wrap still pending is the line end's own row change: 80 characters and a line end fill
// exactly one row.
void EndLine() {
    Screen.pendingWrap = false;
    NewRow();
}

// A character in column 80 leaves the cursor there with a pending wrap; the next character
// first moves to the next row.
void PutBytes(std::string_view bytes) {
    for (const char byte : bytes) {
        if (Screen.pendingWrap) {
            Screen.pendingWrap = false;
            NewRow();
        }
        CellAt(Screen.row, Screen.column) =
            Cell{static_cast<unsigned char>(byte), static_cast<unsigned char>(Screen.colour)};
        if (Screen.column == ScreenColumns)
            Screen.pendingWrap = true;
        else
            ++Screen.column;
    }
}

void Beep() { ShownScreen.beepPending = true; }

void RedrawAll() {
    ShownScreen.known = false;
    ShownScreen.tooSmallShown = false;
}

// ---- Flush ----------------------------------------------------------------------------------

namespace {

// The end of every frame: the terminal now shows the screen, and the cursor's shape and place.
void EndFrame(FlushBytes& out, bool fresh) {
    ShownScreen.known = true;
    SendCursorShape(out.text, fresh);
    MoveTo(out, Screen.row, Screen.column);
    ShownScreen.cursorRow = Screen.row;
    ShownScreen.cursorColumn = Screen.column;
}

// A pending bell goes out last, and the whole flush in one write.
void Send(FlushBytes& out) {
    if (ShownScreen.beepPending) {
        out.text += '\a';
        ShownScreen.beepPending = false;
    }
    if (!out.text.empty()) PortWrite(out.text);
}

}  // namespace

// Sends what changed since the last flush (rows 1 to 24; row 25 is never written) in one
// write, and leaves the terminal's cursor at the screen's cursor.
void FlushScreen() {
    FlushBytes out;
    if (WindowTooSmall()) {
        ShowWindowTooSmall(out.text);
    } else {
        ShownScreen.tooSmallShown = false;
        const bool fresh = !ShownScreen.known;
        if (fresh) {
            ShownScreen.colour = 7;
            AppendColour(out.text, 7);
            out.text += "\x1b[2J";
        } else {
            out.nextRow = ShownScreen.cursorRow;
            out.nextColumn = ShownScreen.cursorColumn;
        }
        for (int row = 1; row <= WindowRows; ++row) {
            SendRow(out, row, Screen.cells[row - 1], ShownScreen.shown[row - 1], fresh,
                    Edition->doubleByteText);
            ShownScreen.shown[row - 1] = Screen.cells[row - 1];
        }
        EndFrame(out, fresh);
    }
    Send(out);
}

// Quit leaves a cleared screen behind. Cleared after an attribute reset, it shows in the
// terminal's own colours rather than black, which a light theme would keep until the user
// clears it. Any other screen goes out as usual.
void FlushFinalScreen() {
    if (!ScreenIsBlank() || WindowTooSmall()) {
        FlushScreen();
        return;
    }
    FlushBytes out;
    out.text = "\x1b[0m\x1b[2J";
    for (int row = 1; row <= WindowRows; ++row) ShownScreen.shown[row - 1] = Screen.cells[row - 1];
    ShownScreen.colour = -1;
    EndFrame(out, false);
    Send(out);
}
