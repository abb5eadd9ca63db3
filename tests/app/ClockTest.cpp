// The clock texts formed from a clock reading, the reading of the system's instant as Japan
// Standard Time, their reading back into an observation time, the wait to the next moment they
// can change, and ReadClock on a clock set to exact instants.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "App.h"
#include "ConsoleState.h"
#include "Edition.h"
#include "Engine.h"
#include "EngineState.h"
#include "FakeClock.h"

namespace {

struct TextsCase {
    const char* name;
    ClockReading reading;
    DateOrder order;
    const char* date;
    const char* time;
};

const TextsCase TextsCases[] = {
    {"HalfSecondRoundsUp",
     {2024, 3, 7, 12, 34, 56, 50},
     DateOrder::MonthDayYear,
     "03-07-2024",
     "12:34:57"},
    {"BelowHalfSecondRoundsDown",
     {2024, 3, 7, 12, 34, 56, 49},
     DateOrder::MonthDayYear,
     "03-07-2024",
     "12:34:56"},
    {"CarryThroughMinutesIntoHours",
     {2024, 3, 7, 9, 59, 59, 99},
     DateOrder::MonthDayYear,
     "03-07-2024",
     "10:00:00"},
    {"LastHalfSecondOfDayIsHour24SameDate",
     {2024, 12, 31, 23, 59, 59, 60},
     DateOrder::MonthDayYear,
     "12-31-2024",
     "24:00:00"},
    {"MidnightStartsTheNextDate",
     {2025, 1, 1, 0, 0, 0, 0},
     DateOrder::MonthDayYear,
     "01-01-2025",
     "00:00:00"},
    {"YearFirstOrder", {2024, 3, 7, 8, 5, 9, 0}, DateOrder::YearMonthDay, "2024-03-07", "08:05:09"},
    {"YearFirstOrderLastHalfSecond",
     {2024, 12, 31, 23, 59, 59, 50},
     DateOrder::YearMonthDay,
     "2024-12-31",
     "24:00:00"},
};

class FormClockTextsTest : public testing::TestWithParam<TextsCase> {};

TEST_P(FormClockTextsTest, GivesDateAndTimeTexts) {
    const TextsCase& row = GetParam();
    const ClockTexts texts = FormClockTexts(row.reading, row.order);
    EXPECT_EQ(row.date, texts.date);
    EXPECT_EQ(row.time, texts.time);
}

INSTANTIATE_TEST_SUITE_P(Readings, FormClockTextsTest, testing::ValuesIn(TextsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The system's instant as Japan Standard Time ----------------------------------------------

// Instants in milliseconds since 1970-01-01 00:00:00 UTC (as `date -u -d ... +%s` gives them),
// and the texts the clock shows for them: nine hours on, whatever the machine's zone.
struct InstantCase {
    const char* name;
    long long utcMilliseconds;
    DateOrder order;
    const char* date;
    const char* time;
};

const InstantCase InstantCases[] = {
    {"UtcMidnightIsNineInTheMorning", 1'709'769'600'000, DateOrder::MonthDayYear, "03-07-2024",
     "09:00:00"},
    {"HalfSecondRoundsUp", 1'709'782'496'500, DateOrder::MonthDayYear, "03-07-2024", "12:34:57"},
    {"BelowHalfSecondRoundsDown", 1'709'782'496'490, DateOrder::MonthDayYear, "03-07-2024",
     "12:34:56"},
    {"BeforeTheLastHalfSecondOfTheYear", 1'735'657'199'400, DateOrder::MonthDayYear, "12-31-2024",
     "23:59:59"},
    {"LastHalfSecondOfTheYearIsHour24", 1'735'657'199'500, DateOrder::MonthDayYear, "12-31-2024",
     "24:00:00"},
    {"MidnightJstStartsTheNewYear", 1'735'657'200'000, DateOrder::MonthDayYear, "01-01-2025",
     "00:00:00"},
    {"YearFirstOrderHour24", 1'735'657'199'600, DateOrder::YearMonthDay, "2024-12-31", "24:00:00"},
    {"YearFirstOrderNewYear", 1'735'657'200'000, DateOrder::YearMonthDay, "2025-01-01", "00:00:00"},
    {"LeapDayBegins", 1'709'132'400'000, DateOrder::MonthDayYear, "02-29-2024", "00:00:00"},
    {"LeapDaysLastHalfSecond", 1'709'218'799'600, DateOrder::MonthDayYear, "02-29-2024",
     "24:00:00"},
    {"MarchAfterTheLeapDay", 1'709'218'800'000, DateOrder::MonthDayYear, "03-01-2024", "00:00:00"},
    {"MarchAfterFebruary28InACommonYear", 1'677'596'400'000, DateOrder::MonthDayYear, "03-01-2023",
     "00:00:00"},
    {"Year2000IsALeapYear", 951'750'000'000, DateOrder::MonthDayYear, "02-29-2000", "00:00:00"},
    {"Year2100IsNot", 4'107'510'000'000, DateOrder::MonthDayYear, "03-01-2100", "00:00:00"},
    {"JustBefore1970", -10, DateOrder::MonthDayYear, "01-01-1970", "09:00:00"},
    // Midnight JST of 1 January 1970 is 15:00 UTC of the day before: a day count below 0.
    {"LastMillisecondOf1969InJst", -32'400'001, DateOrder::MonthDayYear, "12-31-1969", "24:00:00"},
    {"MidnightJstOf1970", -32'400'000, DateOrder::MonthDayYear, "01-01-1970", "00:00:00"},
};

void PrintTo(const InstantCase& row, std::ostream* out) { *out << row.name; }

class ClockReadingAtTest : public testing::TestWithParam<InstantCase> {};

TEST_P(ClockReadingAtTest, GivesTheJstTexts) {
    const InstantCase& row = GetParam();
    const ClockTexts texts = FormClockTexts(ClockReadingAt(row.utcMilliseconds), row.order);
    EXPECT_EQ(row.date, texts.date);
    EXPECT_EQ(row.time, texts.time);
}

INSTANTIATE_TEST_SUITE_P(Instants, ClockReadingAtTest, testing::ValuesIn(InstantCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every field of the reading, hundredths cut (not rounded), on an instant before 1970 where the
// division by whole days must round down.
TEST(ClockReadingTest, SplitsTheInstantIntoEveryField) {
    const ClockReading reading = ClockReadingAt(-10);  // 1969-12-31 23:59:59.990 UTC
    EXPECT_EQ(1970, reading.year);
    EXPECT_EQ(1, reading.month);
    EXPECT_EQ(1, reading.day);
    EXPECT_EQ(8, reading.hour);
    EXPECT_EQ(59, reading.minute);
    EXPECT_EQ(59, reading.second);
    EXPECT_EQ(99, reading.hundredths);
    EXPECT_EQ(49, ClockReadingAt(1'709'782'496'499).hundredths);
}

// ---- Observation time and the next change ---------------------------------------------------

class ClockTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsole();
        ResetEngine();
        FakeClock = FakeClockState{};
    }
};

TEST_F(ClockTest, TextsReadBackInEitherDateOrder) {
    struct Row {
        DateOrder order;
        ClockTexts texts;
    };
    const Row rows[] = {{DateOrder::MonthDayYear, {"03-07-2024", "08:05:09"}},
                        {DateOrder::YearMonthDay, {"2024-03-07", "08:05:09"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.texts.date);
        const JstTime time = TimeFromClockTexts(row.texts, row.order);
        EXPECT_FLOAT_EQ(2024, time.year);
        EXPECT_FLOAT_EQ(3, time.month);
        EXPECT_FLOAT_EQ(7, time.day);
        EXPECT_FLOAT_EQ(8, time.hour);
        EXPECT_FLOAT_EQ(5, time.minute);
        EXPECT_FLOAT_EQ(9, time.second);
    }
}

// 23:59:59.60 on 31 December 2024 reads as hour 24 of that day: the same instant as 1 January
// 2025 0:00:00 JST, which is 15:00 UT on 31 December, MJD 60675.625.
TEST_F(ClockTest, Hour24GivesTheNextDaysMidnight) {
    const ClockReading reading{2024, 12, 31, 23, 59, 59, 60};
    ObservationTime = TimeFromClockTexts(FormClockTexts(reading, DateOrder::MonthDayYear),
                                         DateOrder::MonthDayYear);
    EXPECT_FLOAT_EQ(2024, ObservationTime.year);
    EXPECT_FLOAT_EQ(12, ObservationTime.month);
    EXPECT_FLOAT_EQ(31, ObservationTime.day);
    EXPECT_FLOAT_EQ(24, ObservationTime.hour);
    EXPECT_FLOAT_EQ(0, ObservationTime.minute);
    EXPECT_FLOAT_EQ(0, ObservationTime.second);
    ComputeMjd();
    EXPECT_DOUBLE_EQ(60675.625, PositionResult.mjd);
}

// The texts change at each half second, where the seconds round up, and at midnight JST, where
// the date turns; never at the whole second otherwise, nor at midnight UTC.
TEST_F(ClockTest, NextChangeIsAtTheNextHalfSecondOrMidnight) {
    struct Row {
        const char* name;
        long long utcMilliseconds;
        int wait;
    };
    constexpr long long Noonish = 1'709'782'496'000;     // 2024-03-07 12:34:56.000 JST
    constexpr long long LastSecond = 1'735'657'199'000;  // 2024-12-31 23:59:59.000 JST
    const Row rows[] = {
        {"WholeSecond", Noonish, 500},
        {"JustAfterTheWholeSecond", Noonish + 1, 499},
        {"QuarterSecond", Noonish + 250, 250},
        {"JustBeforeTheHalfSecond", Noonish + 499, 1},
        {"HalfSecond", Noonish + 500, 1000},
        {"JustAfterTheHalfSecond", Noonish + 501, 999},
        {"JustBeforeTheWholeSecond", Noonish + 999, 501},
        {"BeforeHour24", LastSecond + 400, 100},
        {"Hour24ToMidnight", LastSecond + 500, 500},
        {"LateInHour24", LastSecond + 600, 400},
        {"LastMillisecondOfTheDay", LastSecond + 999, 1},
        {"MidnightJst", LastSecond + 1000, 500},
        {"MidnightUtcIsNoChange", 1'709'769'599'600, 900},
        {"Before1970", -1, 501},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.wait, MillisecondsToClockChangeAt(row.utcMilliseconds));
    }
    FakeClock.utcMilliseconds = LastSecond + 600;
    EXPECT_EQ(400, MillisecondsToClockChange());
}

// ReadClock takes the clock in the edition's date order, both texts from one reading, and reads
// them back into every field of ObservationTime.
TEST_F(ClockTest, ReadClockTakesTheClockInTheEditionsOrder) {
    struct Row {
        const char* name;
        long long utcMilliseconds;
        JstTime expected;
    };
    const Row rows[] = {
        {"RoundedUp", 1'709'782'496'500, {2024, 3, 7, 12, 34, 57}},
        {"Hour24", 1'735'657'199'600, {2024, 12, 31, 24, 0, 0}},
        {"NewYear", 1'735'657'200'000, {2025, 1, 1, 0, 0, 0}},
    };
    for (DateOrder order : {DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
        EditionSettings edition = EnglishEdition;
        edition.dateOrder = order;
        Edition = &edition;
        for (const Row& row : rows) {
            SCOPED_TRACE(
                std::string(order == DateOrder::MonthDayYear ? "MonthDayYear " : "YearMonthDay ") +
                row.name);
            FakeClock.utcMilliseconds = row.utcMilliseconds;
            ReadClock();
            EXPECT_FLOAT_EQ(row.expected.year, ObservationTime.year);
            EXPECT_FLOAT_EQ(row.expected.month, ObservationTime.month);
            EXPECT_FLOAT_EQ(row.expected.day, ObservationTime.day);
            EXPECT_FLOAT_EQ(row.expected.hour, ObservationTime.hour);
            EXPECT_FLOAT_EQ(row.expected.minute, ObservationTime.minute);
            EXPECT_FLOAT_EQ(row.expected.second, ObservationTime.second);
        }
        Edition = &EnglishEdition;
    }
}

}  // namespace
