// The Shift_JIS bytes the compiler forms from a UTF-8 text: one, two and three bytes of UTF-8,
// the single-byte characters of the code page, and the first and last characters of its table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ShiftJisText.h"

namespace {

struct ShiftJisCase {
    const char* name;
    ShiftJisText text;
    std::string bytes;
};
void PrintTo(const ShiftJisCase& row, std::ostream* out) { *out << row.name; }

const ShiftJisCase ShiftJisCases[] = {
    {"Empty", "", ""},
    {"AsciiAsItIs", "Deg. +##.# \\~", "Deg. +##.# \\~"},
    {"TwoByteUtf8", "°", "\x81\x8B"},
    {"ThreeByteUtf8", "静止衛星", "\x90\xC3\x8E\x7E\x89\x71\x90\xAF"},
    {"HalfWidthKatakanaAndMiddleDotOneByteEach", "ｱ･", "\xB1\xA5"},
    {"IdeographicSpace", "\u3000", "\x81\x40"},
    {"YenSignIsTheBackslashByte", "¥", "\\"},
    {"MixedWidths", "（±## °）", "\x81\x69\x81\x7D## \x81\x8B\x81\x6A"},
    {"FirstCharacterOfTheTable", "\0", std::string(1, '\0')},
    {"LastCharacterOfTheTable", "￥", "\x81\x8F"},
};

class ShiftJisTextTest : public testing::TestWithParam<ShiftJisCase> {};

TEST_P(ShiftJisTextTest, GivesCodePage932Bytes) {
    const ShiftJisCase& row = GetParam();
    EXPECT_EQ(row.bytes, std::string(row.text.bytes, row.text.length));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftJisTextTest, testing::ValuesIn(ShiftJisCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
