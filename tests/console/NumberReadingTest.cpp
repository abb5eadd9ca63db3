// Number reading: the lenient reading of record fields and clock texts, and the line entry's
// reading of a whole entry.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "NumberReading.h"

namespace {

struct ReadingCase {
    const char* name;
    std::string text;
    double value;
    NumberError error;
};
void PrintTo(const ReadingCase& row, std::ostream* out) { *out << row.name; }

void ExpectReading(const ReadingCase& row, NumberReading reading) {
    EXPECT_EQ(row.error, reading.error);
    if (row.error == NumberError::None) {
        EXPECT_EQ(row.value, reading.value);
    }
}

constexpr NumberError None = NumberError::None;

// ---- Lenient reading ------------------------------------------------------------------------

const ReadingCase LenientCases[] = {
    {"Empty", "", 0, None},
    {"Letters", "abc", 0, None},
    {"RightAligned", "  135.000", 135, None},
    {"BlankInsideDigits", "1 39.5", 139.5, None},
    {"BlanksEverywhere", " - 2 . 5 E 1 ", -25, None},
    {"ControlBlanks", "\t12\r\n", 12, None},
    {"StopsAtLetter", "35.1N", 35.1, None},
    {"StopsAtSecondSign", "12-3", 12, None},
    {"SecondPointEnds", "1.2.3", 1.2, None},
    {"ExponentE", "1.5E1", 15, None},
    {"ExponentD", "1.5d1", 15, None},
    {"NegativeExponent", "25e-1", 2.5, None},
    {"ExponentWithoutDigits", "12E", 12, None},
    {"ExponentSignWithoutDigits", "12E+", 12, None},
    {"SignOnly", "-", 0, None},
    {"NegativeZeroIsZero", "-0", 0, None},
    {"Hexadecimal", "&H1f", 31, None},
    {"Octal", "&O17", 15, None},
    {"BareAmpersandOctal", "&17", 15, None},
    {"OctalStopsAtEight", "&18", 1, None},
    {"BlankBeforeAmpersand", "  &H10", 16, None},
    {"NoBlanksInAmpersandForm", "&H1 F", 1, None},
    {"AmpersandWithoutDigits", "&H", 0, None},
    {"SignBeforeAmpersandIsNoNumber", "-&H10", 0, None},
    {"HashIgnored", "12.5#", 12.5, None},
    {"BangIgnored", "12.5 !", 12.5, None},
    {"IntegerType", "-32768 %", -32768, None},
    {"LongType", "2147483647&", 2147483647, None},
    {"HexadecimalIntegerType", "&H7FFF%", 32767, None},
    {"EighteenDigitsUsed", "1.000000000000000111022302462515655", 1.0, None},
    {"FurtherDigitsSetMagnitude", "1234567890123456789012", 1.23456789012345678e21, None},
    {"LeadingZerosNotSignificant", "0.000000000000000000001234", 1.234e-21, None},
    {"OnlyFirst255Examined", "1" + std::string(300, '0'), 1e254, None},
    {"BlanksPast255Examined", std::string(255, ' ') + "5", 0, None},
    {"LargestExponent", "1.7976931348623157E308", 1.7976931348623157e308, None},
    {"Underflow", "1E-400", 0, None},
    {"HugeNegativeExponent", "1E-99999999999999999999", 0, None},
    {"ZeroWithHugeExponent", "0E99999999999999999999", 0, None},
    {"Overflow", "1E400", 0, NumberError::Overflow},
    {"OverflowD", "2D308", 0, NumberError::Overflow},
    {"HugeExponentOverflows", "1E99999999999999999999", 0, NumberError::Overflow},
    {"IntegerTypeAfterPoint", "1.5%", 0, NumberError::TypeMismatch},
    {"IntegerTypeAfterWholePoint", "12.%", 0, NumberError::TypeMismatch},
    {"IntegerTypeAfterExponent", "1E2%", 0, NumberError::TypeMismatch},
    {"IntegerTypeOutOfRange", "32768%", 0, NumberError::TypeMismatch},
    {"LongTypeOutOfRange", "-2147483649&", 0, NumberError::TypeMismatch},
    {"LongTypeAfterPoint", "1.0&", 0, NumberError::TypeMismatch},
    {"MismatchDespiteTail", "40000%abc", 0, NumberError::TypeMismatch},
};

class ReadNumberTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ReadNumberTest, Reads) { ExpectReading(GetParam(), ReadNumber(GetParam().text)); }

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberTest, testing::ValuesIn(LenientCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadNumberTest, ZeroIsNeverNegative) {
    EXPECT_FALSE(std::signbit(ReadNumber("-0").value));
    EXPECT_FALSE(std::signbit(ReadNumber("-1E-400").value));
}

// ---- Whole-entry reading --------------------------------------------------------------------

constexpr NumberError NotANumber = NumberError::NotANumber;

const ReadingCase EntryCases[] = {
    {"Empty", "", 0, None},
    {"Blanks", "   ", 0, None},
    {"BlanksAround", "  12  ", 12, None},
    {"BlankInside", "1 2", 12, None},
    {"TabsAround", "\t7\t", 7, None},
    {"Exponent", "-1.5D-1", -0.15, None},
    {"ExponentWithoutDigits", "12E", 12, None},
    {"TypeCharacter", "12 # ", 12, None},
    {"Hexadecimal", "&H1F ", 31, None},
    {"IntegerType", "59%", 59, None},
    {"Comma", "12,5", 0, NotANumber},
    {"TrailingLetter", "35.1N", 0, NotANumber},
    {"Letters", "abc", 0, NotANumber},
    {"SecondNumber", "12-3", 0, NotANumber},
    {"SecondPoint", "1.2.3", 0, NotANumber},
    {"PointInExponent", "1E5.5", 0, NotANumber},
    {"TwoTypeCharacters", "12##", 0, NotANumber},
    {"TextAfterType", "12%x", 0, NotANumber},
    {"BlankInAmpersandForm", "&H1 F", 0, NotANumber},
    {"LoneSign", "-", 0, NotANumber},
    {"LonePoint", " . ", 0, NotANumber},
    {"SignAndPoint", "+.", 0, NotANumber},
    {"ExponentAlone", "E5", 0, NotANumber},
    {"LoneAmpersand", "&", 0, NotANumber},
    {"AmpersandWithoutDigits", "&H", 0, NotANumber},
    {"TypeCharacterAlone", "%", 0, NotANumber},
    {"OverflowBehindTextIsRefused", "1E400abc", 0, NotANumber},
    {"Overflow", "1E400", 0, NumberError::Overflow},
    {"MisplacedType", "1.5%", 0, NumberError::TypeMismatch},
    {"TypeOutOfRange", "70000% ", 0, NumberError::TypeMismatch},
};

class ReadEntryNumberTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ReadEntryNumberTest, Reads) { ExpectReading(GetParam(), ReadEntryNumber(GetParam().text)); }

INSTANTIATE_TEST_SUITE_P(Cases, ReadEntryNumberTest, testing::ValuesIn(EntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
