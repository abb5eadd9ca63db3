// The screen operations and the flush, driven by the input in both editions. Every flush must
// send valid UTF-8 with no control bytes but the sequences the flush forms and the bell; with
// libvterm, the emulator fed those bytes must show every cell and colour of the screen model
// and the cursor where the model has it.
//
// Input: a list of operations, one byte each and then its arguments (see RunOperations).
#include <string>
#include <vector>

#include "Charset.h"
#include "Console.h"
#include "Edition.h"
#include "Property.h"
#include "ScriptedPort.h"

#ifdef VELDAN_FUZZ_VTERM
#include <vterm.h>
#endif

namespace {

constexpr int MaxOperations = 200;
constexpr int MaxTextLength = 100;

// ---- UTF-8 ----------------------------------------------------------------------------------

constexpr char32_t Invalid = 0xFFFFFFFF;

// The code point at `at` and its length; Invalid for a malformed, overlong or surrogate
// sequence and anything past U+10FFFF.
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80                   ? 1
             : lead >= 0xC2 && lead < 0xE0 ? 2
             : lead >= 0xE0 && lead < 0xF0 ? 3
             : lead >= 0xF0 && lead < 0xF5 ? 4
                                           : 0;
    if (length == 0 || at + length > text.size()) {
        length = 1;
        return Invalid;
    }
    if (length == 1) return lead;
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return Invalid;
        point = (point << 6) | (next & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < Smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return Invalid;
    return point;
}

// The one code point of a glyph's UTF-8 text.
char32_t SoleCodePoint(std::string_view glyph) {
    std::size_t length = 0;
    const char32_t point = glyph.empty() ? Invalid : DecodeUtf8(glyph, 0, length);
    return length == glyph.size() ? point : Invalid;
}

// ---- The flush's bytes ----------------------------------------------------------------------

// Numbers separated by ";", each of at most three digits; false for anything else.
bool ReadParameters(std::string_view text, std::vector<int>& numbers) {
    numbers.clear();
    if (text.empty()) return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view digits = text.substr(start, end - start);
        if (digits.empty() || digits.size() > 3) return false;
        int value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        numbers.push_back(value);
        if (end == text.size()) return true;
        start = end + 1;
    }
}

bool IsColourParameter(int n) {
    return n == 0 || n == 5 || n == 40 || (n >= 30 && n <= 37) || (n >= 90 && n <= 97);
}

// A control sequence of the forms the flush sends: the cursor moves ESC [ r ; c H and ESC [ H,
// the attributes ESC [ ... m, the clear ESC [ 2 J and a cursor shape ESC [ n SP q.
bool IsFlushSequence(std::string_view parameters, char final) {
    std::vector<int> numbers;
    const bool shape = !parameters.empty() && parameters.back() == ' ';
    if (shape) parameters.remove_suffix(1);
    if (!ReadParameters(parameters, numbers)) return false;
    if (shape) return final == 'q' && numbers.size() == 1 && numbers[0] <= 6;
    switch (final) {
        case 'H':
            return numbers.empty() ||
                   (numbers.size() == 2 && numbers[0] >= 1 && numbers[0] <= ScreenRows &&
                    numbers[1] >= 1 && numbers[1] <= ScreenColumns);
        case 'm':
            for (const int n : numbers)
                if (!IsColourParameter(n)) return false;
            return true;
        case 'J': return numbers.size() == 1 && numbers[0] == 2;
        default: return false;
    }
}

// Valid UTF-8 without control characters (C0, DEL, C1) but the flush's sequences and the bell.
// Returns the number of bells.
int RequireCleanBytes(std::string_view bytes) {
    int bells = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const auto where = [&] {
            return "at byte " + std::to_string(at) + " of \"" + Escaped(bytes) + "\"";
        };
        if (byte == 0x1B) {
            Require(at + 1 < bytes.size() && bytes[at + 1] == '[', "an escape starts a CSI", where);
            std::size_t end = at + 2;
            while (end < bytes.size() && (bytes[end] == ';' || bytes[end] == ' ' ||
                                          (bytes[end] >= '0' && bytes[end] <= '9')))
                ++end;
            Require(end < bytes.size(), "a control sequence is complete", where);
            Require(IsFlushSequence(bytes.substr(at + 2, end - at - 2), bytes[end]),
                    "a control sequence is one the flush forms", where);
            at = end + 1;
            continue;
        }
        if (byte == 0x07) {
            ++bells;
            ++at;
            continue;
        }
        std::size_t length = 0;
        const char32_t point = DecodeUtf8(bytes, at, length);
        Require(point != Invalid, "the terminal gets valid UTF-8", where);
        Require(point >= 0x20 && point != 0x7F && !(point >= 0x80 && point < 0xA0),
                "the terminal gets no stray control character", where);
        at += length;
    }
    return bells;
}

// ---- The emulator ---------------------------------------------------------------------------

#ifdef VELDAN_FUZZ_VTERM

// libvterm's palette index of a PC colour 0 to 15 (the PC's order is not ANSI's).
constexpr int PaletteOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

struct Emulator {
    VTerm* vterm = nullptr;
    VTermScreen* screen = nullptr;
};

Emulator StartEmulator() {
    Emulator emulator;
    emulator.vterm = vterm_new(ScreenRows, ScreenColumns);
    vterm_set_utf8(emulator.vterm, 1);
    emulator.screen = vterm_obtain_screen(emulator.vterm);
    vterm_screen_reset(emulator.screen, 1);
    return emulator;
}

void Feed(Emulator& emulator, std::string_view bytes) {
    vterm_input_write(emulator.vterm, bytes.data(), bytes.size());
}

VTermScreenCell CellAt(const Emulator& emulator, int row, int column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(emulator.screen, VTermPos{row - 1, column - 1}, &cell);
    return cell;
}

bool IsBlank(const VTermScreenCell& cell) { return cell.chars[0] == 0 || cell.chars[0] == ' '; }

// Where a property failed: the edition, the cell, what the terminal shows there.
std::string Place(int row, int column, const VTermScreenCell& cell) {
    char text[96];
    std::snprintf(text, sizeof text, "%s row %d column %d shows U+%04X width %d fg %d bg %d",
                  Edition->moduleName.c_str(), row, column, static_cast<unsigned>(cell.chars[0]),
                  cell.width, VTERM_COLOR_IS_INDEXED(&cell.fg) ? cell.fg.indexed.idx : -1,
                  VTERM_COLOR_IS_INDEXED(&cell.bg) ? cell.bg.indexed.idx : -1);
    return text;
}

// The cell shows the glyph, and, where the glyph can be seen, the colour; the background is
// black everywhere.
void RequireCell(const Emulator& emulator, int row, int column, char32_t glyph, int colour) {
    const VTermScreenCell cell = CellAt(emulator, row, column);
    const auto where = [&] {
        char expected[48];
        std::snprintf(expected, sizeof expected, "; the screen has U+%04X colour %d",
                      static_cast<unsigned>(glyph), colour);
        return Place(row, column, cell) + expected;
    };
    const bool blank = glyph == ' ';
    Require(blank ? IsBlank(cell) : cell.chars[0] == glyph && cell.chars[1] == 0,
            "the terminal shows the screen's glyph", where);
    Require(VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 0, "the background is black",
            where);
    if (blank) return;
    Require(VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == PaletteOf[colour % 16],
            "the terminal shows the screen's colour", where);
    Require((cell.attrs.blink != 0) == (colour >= 16), "the terminal blinks where the screen does",
            where);
}

// Every cell of rows 1 to 24 as the model has it, with each double-byte character in two
// columns, row 25 empty, and the cursor at the model's.
void RequireTerminalShowsScreen(const Emulator& emulator) {
    for (int row = 1; row <= WindowRows; ++row) {
        const auto& cells = Screen.cells[row - 1];
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& cell = cells[column - 1];
            PairGlyph pair;
            if (Edition->doubleByteText && column < ScreenColumns)
                pair = DoubleByteGlyph(cell.byte, cells[column].byte);
            const char32_t glyph =
                SoleCodePoint(pair.width == PairWidth::None ? ByteGlyph(cell.byte) : pair.text);
            RequireCell(emulator, row, column, glyph, cell.colour);
            const VTermScreenCell shown = CellAt(emulator, row, column);
            const auto where = [&] { return Place(row, column, shown); };
            if (pair.width == PairWidth::None) {
                Require(shown.width == 1, "a single byte takes one column", where);
                continue;
            }
            if (pair.width == PairWidth::Wide)
                Require(shown.width == 2, "a wide character takes two columns", where);
            // Drawn one column wide, it has a blank beside it.
            if (shown.width == 1)
                Require(IsBlank(CellAt(emulator, row, column + 1)),
                        "a narrow double-byte character has a blank beside it", where);
            ++column;
        }
    }
    for (int column = 1; column <= ScreenColumns; ++column) {
        const VTermScreenCell shown = CellAt(emulator, ScreenRows, column);
        Require(IsBlank(shown), "row 25 stays empty",
                [&] { return Place(ScreenRows, column, shown); });
    }
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(emulator.vterm), &cursor);
    Require(cursor.row + 1 == Screen.row && cursor.col + 1 == Screen.column,
            "the terminal's cursor is the screen's", [&] {
                return Edition->moduleName + " terminal " + std::to_string(cursor.row + 1) + "," +
                       std::to_string(cursor.col + 1) + ", screen " + std::to_string(Screen.row) +
                       "," + std::to_string(Screen.column);
            });
}

void StopEmulator(Emulator& emulator) { vterm_free(emulator.vterm); }

#else

struct Emulator {};
Emulator StartEmulator() { return {}; }
void Feed(Emulator&, std::string_view) {}
void RequireTerminalShowsScreen(const Emulator&) {}
void StopEmulator(Emulator&) {}

#endif

// ---- The operations -------------------------------------------------------------------------

struct Run {
    Emulator emulator;
    bool beepPending = false;
};

// One flush: a single write of clean bytes, the bell once where one was rung, and, while the
// window is large enough, the screen on the terminal.
void Flush(Run& run) {
    ScriptedPort.written.clear();
    ScriptedPort.writes = 0;
    FlushScreen();
    Require(ScriptedPort.writes <= 1, "a flush is one write");
    const int bells = RequireCleanBytes(ScriptedPort.written);
    Require(bells == (run.beepPending ? 1 : 0), "a bell rung goes out once, with the next flush",
            [&] { return std::to_string(bells) + " bells"; });
    run.beepPending = false;
    Feed(run.emulator, ScriptedPort.written);
    if (ScriptedPort.rows >= WindowRows && ScriptedPort.columns >= ScreenColumns)
        RequireTerminalShowsScreen(run.emulator);
}

// The operations, each a byte and its arguments:
//   0 clear, 1 colour c, 2 move r c, 3 text n bytes e, 4 put n bytes, 5 line end, 6 flush,
//   7 bell, 8 redraw all, 9 window w (w % 4 == 0: under 80 x 24 until the next window).
// Arguments are taken into their ranges, so no operation raises a run-time error.
void RunOperations(std::string_view input) {
    InputReader in{input};
    Run run;
    run.emulator = StartEmulator();
    // Whatever an earlier run left, this terminal is new.
    Screen = ScreenState{};
    ShownScreen = TerminalView{};
    ScriptedPort = ScriptedPortState{};
    for (int count = 0; count < MaxOperations && !AtEnd(in); ++count) {
        switch (NextByte(in) % 10) {
            case 0: ClearScreen(); break;
            case 1: SetColour(NextByte(in) % 32); break;
            case 2: {
                const int row = 1 + NextByte(in) % WindowRows;
                MoveCursor(row, 1 + NextByte(in) % ScreenColumns);
                break;
            }
            case 3: {
                const std::string_view text = NextBytes(in, NextByte(in) % (MaxTextLength + 1));
                WriteText(text, NextByte(in) & 1);
                break;
            }
            case 4: PutBytes(NextBytes(in, NextByte(in) % (MaxTextLength + 1))); break;
            case 5: EndLine(); break;
            case 6: Flush(run); break;
            case 7:
                Beep();
                run.beepPending = true;
                break;
            case 8: RedrawAll(); break;
            case 9: {
                const bool small = NextByte(in) % 4 == 0;
                ScriptedPort.rows = small ? 20 : ScreenRows;
                ScriptedPort.columns = small ? 70 : ScreenColumns;
                RedrawAll();  // as the program does when the window changes size
                break;
            }
        }
    }
    ScriptedPort.rows = ScreenRows;
    ScriptedPort.columns = ScreenColumns;
    Flush(run);
    StopEmulator(run.emulator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const EditionSettings* edition : {&EnglishEdition, &JapaneseEdition}) {
        Edition = edition;
        RunOperations(input);
    }
    return 0;
}
