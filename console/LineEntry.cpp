// The line entry of a number: the prompt, a line typed with echo and the editing keys, the
// whole-entry reading, and the refusal that asks again after "Redo from start".
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Console.h"
#include "NumberReading.h"

namespace {

constexpr std::size_t MaxEntryLength = 255;
constexpr std::size_t TabWidth = 8;

// The entry being typed and where its first character stands on the screen.
struct EntryLine {
    std::string text;
    std::size_t cursor = 0;  // index into text, 0 to text.size()
    bool insert = false;     // insert mode; off at the start of each entry
    int startRow = 1;
    int startColumn = 1;
    long scrollsAtStart = 0;      // the window's scroll count when the entry started
    std::size_t shownLength = 0;  // characters of the entry now on the screen
};

// Row and column of entry position index, following the text up when the window scrolled.
void PositionOf(const EntryLine& entry, std::size_t index, int& row, int& column) {
    const long offset = static_cast<long>(entry.startColumn - 1) + static_cast<long>(index);
    row = entry.startRow + static_cast<int>(offset / ScreenColumns) -
          static_cast<int>(Screen.scrolls - entry.scrollsAtStart);
    column = static_cast<int>(offset % ScreenColumns) + 1;
}

// Shows the entry's text again from its start, blanks what it no longer covers, and puts the
// cursor at the entry's cursor.
void ShowEntry(EntryLine& entry) {
    int row = 0;
    int column = 0;
    PositionOf(entry, 0, row, column);
    MoveCursor(row, column);
    std::string shown = entry.text;
    if (entry.shownLength > shown.size()) shown.append(entry.shownLength - shown.size(), ' ');
    PutBytes(shown);
    entry.shownLength = entry.text.size();
    PositionOf(entry, entry.cursor, row, column);
    while (row > WindowRows) {  // the cursor stands past the window's last cell: scroll once
        MoveCursor(WindowRows, 1);
        EndLine();
        PositionOf(entry, entry.cursor, row, column);
    }
    MoveCursor(row, column);
}

bool IsBlank(char c) { return c == ' '; }

std::size_t PreviousWordStart(const std::string& text, std::size_t cursor) {
    while (cursor > 0 && IsBlank(text[cursor - 1])) --cursor;
    while (cursor > 0 && !IsBlank(text[cursor - 1])) --cursor;
    return cursor;
}

std::size_t NextWordStart(const std::string& text, std::size_t cursor) {
    while (cursor < text.size() && !IsBlank(text[cursor])) ++cursor;
    while (cursor < text.size() && IsBlank(text[cursor])) ++cursor;
    return cursor;
}

// A character typed at the cursor: over the one there, or pushed in when insert mode is on.
bool TypeCharacter(EntryLine& entry, char c) {
    const bool grows = entry.insert || entry.cursor == entry.text.size();
    if (grows && entry.text.size() >= MaxEntryLength) return false;
    if (entry.insert || entry.cursor == entry.text.size()) {
        entry.text.insert(entry.cursor, 1, c);
    } else {
        entry.text[entry.cursor] = c;
    }
    ++entry.cursor;
    return true;
}

// Acts on one key of the entry; false when the key is refused (a beep).
bool EditEntry(EntryLine& entry, const std::string& key) {
    if (key.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(key[0]);
        if (c == '\b') {
            if (entry.cursor > 0) entry.text.erase(--entry.cursor, 1);
            return true;
        }
        if (c == '\t') {
            // Refused whole when its blanks would make the entry too long.
            const std::size_t blanks = TabWidth - entry.cursor % TabWidth;
            const std::size_t end = entry.insert
                                        ? entry.text.size() + blanks
                                        : std::max(entry.text.size(), entry.cursor + blanks);
            if (end > MaxEntryLength) return false;
            for (std::size_t i = 0; i < blanks; ++i) TypeCharacter(entry, ' ');
            return true;
        }
        if (c == 0x1B) {
            entry.text.clear();
            entry.cursor = 0;
            entry.insert = false;
            return true;
        }
        if (c == 0x14) return true;  // the key-label line: this console has none to show
        if (c < 0x20 || c == 0x7F) return false;
        return TypeCharacter(entry, static_cast<char>(c));
    }
    if (key == KeyText::Insert) {
        entry.insert = !entry.insert;
        return true;
    }
    if (key == KeyText::Delete) {
        if (entry.cursor < entry.text.size()) entry.text.erase(entry.cursor, 1);
        return true;
    }
    for (const std::string* functionKey :
         {&KeyText::F1, &KeyText::F2, &KeyText::F3, &KeyText::F4, &KeyText::F5, &KeyText::F6,
          &KeyText::F7, &KeyText::F8, &KeyText::F9, &KeyText::F10, &KeyText::F11, &KeyText::F12}) {
        if (key == *functionKey) return true;
    }
    // The moving keys all end insert mode.
    std::size_t cursor = entry.cursor;
    if (key == KeyText::Left) {
        if (cursor > 0) --cursor;
    } else if (key == KeyText::Right) {
        if (cursor == entry.text.size()) {
            if (entry.text.size() >= MaxEntryLength) return false;
            entry.text.push_back(' ');
        }
        ++cursor;
    } else if (key == KeyText::Home) {
        cursor = 0;
    } else if (key == KeyText::End) {
        cursor = entry.text.size();
    } else if (key == KeyText::CtrlLeft) {
        cursor = PreviousWordStart(entry.text, cursor);
    } else if (key == KeyText::CtrlRight) {
        cursor = NextWordStart(entry.text, cursor);
    } else if (key == KeyText::CtrlEnd) {
        entry.text.erase(cursor);
    } else {
        return false;
    }
    entry.cursor = cursor;
    entry.insert = false;
    return true;
}

// The next key of the entry. A break acts at once; a restart waits for the entry's end.
std::string NextEntryKey() {
    for (;;) {
        StepBoundary();
        if (!Keyboard.keys.empty()) {
            std::string key = Keyboard.keys.front();
            Keyboard.keys.pop_front();
            return key;
        }
        WaitForKeyboard(-1);
    }
}

// Reads one line with echo and editing until Enter, then moves below the entry.
std::string ReadEntryLine() {
    if (Screen.pendingWrap) EndLine();  // the prompt filled its row: the entry starts below
    EntryLine entry;
    entry.startRow = Screen.row;
    entry.startColumn = Screen.column;
    entry.scrollsAtStart = Screen.scrolls;
    for (;;) {
        // The cursor shows the mode: an underline while overwriting, a block while inserting.
        Screen.cursorShape = entry.insert ? CursorShape::Block : CursorShape::Underline;
        const std::string key = NextEntryKey();
        if (key == "\r") break;
        if (EditEntry(entry, key)) {
            ShowEntry(entry);
        } else {
            Beep();
        }
    }
    Screen.cursorShape = CursorShape::Terminal;
    int row = 0;
    int column = 0;
    PositionOf(entry, entry.text.empty() ? 0 : entry.text.size() - 1, row, column);
    MoveCursor(row, 1);
    EndLine();
    return entry.text;
}

}  // namespace

double EnterNumber(std::string_view prompt, Precision precision) {
    double value = 0.0;
    {
        RestartHold hold;  // a restart pressed meanwhile follows once the entry is accepted
        for (;;) {
            WriteText(prompt, false);
            std::optional<Outcome<double>> reading = ReadEntryNumber(ReadEntryLine());
            if (reading && reading->error == NoError && precision == Precision::Single &&
                std::fabs(reading->value) > FLT_MAX) {
                reading->error = OverflowError;
            }
            if (reading && reading->error == NoError) {
                value = precision == Precision::Single
                            ? static_cast<double>(static_cast<float>(reading->value))
                            : reading->value;
                break;
            }
            EndLine();
            // A number that overflows or mismatches its type is named before the refusal.
            if (reading) WriteText(ErrorMessage(reading->error), true);
            WriteText(Edition->texts.redoFromStart, true);
        }
    }
    StepBoundary();
    return value;
}
