// The lenient number reading of record fields and clock texts, with its two run-time errors.
#include "Catalogue.h"
#include "Console.h"
#include "NumberReading.h"

// Reads the number at the start of the text; a value beyond double precision is "Overflow", a
// misplaced "%" or "&" after the number is "Type mismatch", and either ends the program.
double TextToNumber(std::string_view text) {
    NumberReading reading = ReadNumber(text);
    if (reading.error == NumberError::Overflow) RunTimeError(OverflowError);
    if (reading.error == NumberError::TypeMismatch) RunTimeError(TypeMismatch);
    return reading.value;
}
