// The data file as text: the line reading rule, the entry lines and the bytes of a whole file
// formed from the two lists. Pure; the file itself is opened only in DataFile.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "Edition.h"

constexpr std::size_t FileLineCount = 27;  // 5 header lines, 10 entries, 2 header lines, 10
constexpr std::size_t EntryPrefixLength = 3;  // blank, index digit, blank

// Splits the bytes of a data file into at most maxLines lines by the line reading rule: a CR
// ends a line and takes a LF directly after it along; a LF that does not end a line stays in
// it, and so does a CR directly after such a LF; NUL bytes do not count at all; Ctrl-Z ends
// the file; the end of the file ends a last unterminated line. Fewer lines than asked for means
// the file ended first.
std::vector<std::string> SplitLines(std::string_view bytes, std::size_t maxLines);

// The record an entry line holds: its characters 4 to 73, whatever the first three are.
std::string EntryFromLine(std::string_view line);

// An entry line as written: the index in the plain number form (" 3 "), then the record.
std::string EntryLine(int index, std::string_view record);

// The whole file as written: the header lines, the entry lines, each line ended by CR LF and
// nothing after the last one.
std::string DataFileText(const EditionTexts& texts,
                         const std::array<std::string, ListSize>& locations,
                         const std::array<std::string, ListSize>& satellites);
