// Shift_JIS (code page 932) for the tests of the Japanese edition: its lead bytes, and texts
// converted to and from UTF-8 by the system's iconv, apart from the program's own tables.
#pragma once

#include <string>
#include <string_view>

// A byte that opens a double-byte character.
bool IsShiftJisLeadByte(unsigned char byte);

// The text converted; one that does not convert whole (a character cut at its end, a byte that
// is no Shift_JIS) adds a test failure, and gives what converted before it.
std::string ShiftJis(std::string_view utf8);
std::string Utf8(std::string_view shiftJis);
