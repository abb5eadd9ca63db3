// The lenient number reading of record fields and clock texts, with its two run-time errors.
#include "Catalogue.h"
#include "Console.h"
#include "NumberReading.h"

// Reads the number at the start of the text; a value beyond double precision is "Overflow", a
// misplaced "%" or "&" after the number is "Type mismatch", and either ends the program.
double TextToNumber(std::string_view text) {
    const Outcome<double> reading = ReadNumber(text);
    if (reading.error != NoError) RunTimeError(reading.error);
    return reading.value;
}
