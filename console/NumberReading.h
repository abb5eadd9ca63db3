// Reading a number from text: the lenient reading of record fields and clock texts, and the
// stricter reading of a whole line entry. Pure; no errors are raised here.
#pragma once

#include <string_view>

enum class NumberError { None, NotANumber, Overflow, TypeMismatch };

struct NumberReading {
    double value = 0.0;
    NumberError error = NumberError::None;
};

// The lenient reading: stops at the first character that does not fit; never NotANumber.
NumberReading ReadNumber(std::string_view text);
// The line entry's reading: the whole entry must be the number, its type character and blanks.
NumberReading ReadEntryNumber(std::string_view text);
