// The pieces of the output formats: numbers in the shortest form that reads back, text
// rounding without a negative zero, CSV quoting, JSON escapes, and the columns a name takes.
#include "Output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

TEST(OutputTest, ShortestNumberReadsBackToTheSameDouble) {
    EXPECT_EQ("0.1", ShortestNumber(0.1));
    EXPECT_EQ("60310.125", ShortestNumber(60310.125));
    EXPECT_EQ("-0", ShortestNumber(-0.0));
    EXPECT_EQ("1e-07", ShortestNumber(1e-7));
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> angle(-360, 360);
    for (int i = 0; i < 1000; ++i) {
        const double value = angle(random);
        ASSERT_EQ(value, std::strtod(ShortestNumber(value).c_str(), nullptr));
    }
}

TEST(OutputTest, FixedNumberRoundsWithoutANegativeZero) {
    EXPECT_EQ("48.56", FixedNumber(48.5649, 2));
    EXPECT_EQ("-1.73", FixedNumber(-1.7294, 2));
    EXPECT_EQ("0.00", FixedNumber(-0.004, 2));
    EXPECT_EQ("0.0", FixedNumber(-0.0, 1));
    EXPECT_EQ("-0.01", FixedNumber(-0.006, 2));
    EXPECT_EQ("37190", FixedNumber(37189.6, 0));
}

TEST(OutputTest, CsvQuotesOnlyWhatMustBe) {
    EXPECT_EQ("Tokyo", CsvField("Tokyo"));
    EXPECT_EQ("\"Cape Town, Table Bay\"", CsvField("Cape Town, Table Bay"));
    EXPECT_EQ("\"the \"\"old\"\" site\"", CsvField("the \"old\" site"));
    EXPECT_EQ("\"two\nlines\"", CsvField("two\nlines"));
    EXPECT_EQ("", CsvField(""));
}

TEST(OutputTest, JsonEscapesQuotesBackslashesAndControls) {
    EXPECT_EQ("\"a \\\"b\\\" \\\\ c\"", JsonString("a \"b\" \\ c"));
    EXPECT_EQ("\"\\u001b[31m\\n\"", JsonString("\x1b[31m\n"));
    EXPECT_EQ("\"ひまわり9号\"", JsonString("ひまわり9号"));
}

TEST(OutputTest, DisplayWidthCountsWideCharactersTwice) {
    EXPECT_EQ(5, DisplayWidth("Tokyo"));
    EXPECT_EQ(11, DisplayWidth("ひまわり9号"));
    EXPECT_EQ(1, DisplayWidth("\xEF\xBE\x9F"));  // the half-width degree mark
}

}  // namespace
