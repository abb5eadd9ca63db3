// The clock texts formed from a clock reading, their reading back into an observation time, the
// wait to the next moment they can change, and ReadClock on the system clock.
#include <gtest/gtest.h>

#include <string>

#include "App.h"
#include "ConsoleState.h"
#include "Edition.h"
#include "Engine.h"
#include "EngineState.h"

namespace {

struct TextsCase {
    const char* name;
    ClockReading reading;
    DateOrder order;
    const char* date;
    const char* time;
};

const TextsCase TextsCases[] = {
    {"HalfSecondRoundsUp", {2024, 3, 7, 12, 34, 56, 50}, DateOrder::MonthDayYear, "03-07-2024",
     "12:34:57"},
    {"BelowHalfSecondRoundsDown", {2024, 3, 7, 12, 34, 56, 49}, DateOrder::MonthDayYear,
     "03-07-2024", "12:34:56"},
    {"CarryThroughMinutesIntoHours", {2024, 3, 7, 9, 59, 59, 99}, DateOrder::MonthDayYear,
     "03-07-2024", "10:00:00"},
    {"LastHalfSecondOfDayIsHour24SameDate", {2024, 12, 31, 23, 59, 59, 60},
     DateOrder::MonthDayYear, "12-31-2024", "24:00:00"},
    {"MidnightStartsTheNextDate", {2025, 1, 1, 0, 0, 0, 0}, DateOrder::MonthDayYear, "01-01-2025",
     "00:00:00"},
    {"YearFirstOrder", {2024, 3, 7, 8, 5, 9, 0}, DateOrder::YearMonthDay, "2024-03-07",
     "08:05:09"},
    {"YearFirstOrderLastHalfSecond", {2024, 12, 31, 23, 59, 59, 50}, DateOrder::YearMonthDay,
     "2024-12-31", "24:00:00"},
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

class ClockTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsole();
        ResetEngine();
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

TEST_F(ClockTest, NextChangeIsAtTheNextHalfSecond) {
    struct Row {
        int millisecond;
        int wait;
    };
    const Row rows[] = {{0, 500}, {1, 499}, {250, 250}, {499, 1}, {500, 500}, {501, 499},
                        {999, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.millisecond);
        EXPECT_EQ(row.wait, MillisecondsToNextHalfSecond(row.millisecond));
    }
    const int now = MillisecondsToClockChange();
    EXPECT_GE(now, 1);
    EXPECT_LE(now, 500);
}

// ReadClock takes the system clock in the edition's date order: what it stores is what the
// texts of a reading just before or just after it give.
TEST_F(ClockTest, ReadClockFollowsTheSystemClockInTheEditionsOrder) {
    for (DateOrder order : {DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
        SCOPED_TRACE(order == DateOrder::MonthDayYear ? "MonthDayYear" : "YearMonthDay");
        EditionSettings edition = EnglishEdition;
        edition.dateOrder = order;
        Edition = &edition;
        const JstTime before = TimeFromClockTexts(FormClockTexts(ReadSystemClock(), order), order);
        ReadClock();
        const JstTime after = TimeFromClockTexts(FormClockTexts(ReadSystemClock(), order), order);
        const JstTime read = ObservationTime;
        auto same = [&read](const JstTime& t) {
            return read.year == t.year && read.month == t.month && read.day == t.day &&
                   read.hour == t.hour && read.minute == t.minute && read.second == t.second;
        };
        EXPECT_TRUE(same(before) || same(after));
        EXPECT_GE(read.year, 2024);
        EXPECT_GE(read.month, 1);
        EXPECT_LE(read.month, 12);
        EXPECT_GE(read.day, 1);
        EXPECT_LE(read.day, 31);
        Edition = &EnglishEdition;
    }
}

}  // namespace
