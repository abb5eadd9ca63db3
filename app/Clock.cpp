// The system clock as the real-time display reads it: one reading turned into the date text and
// the time text, and those texts read back into ObservationTime.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "App.h"
#include "Catalogue.h"
#include "Edition.h"
#include "Engine.h"

namespace {

// Where the pieces of the ten-character date text stand (offsets from 0), by date order.
struct DateTextLayout {
    std::size_t year, month, day;
};

DateTextLayout LayoutOf(DateOrder order) {
    switch (order) {
        case DateOrder::MonthDayYear: return {6, 0, 3};  // MM-DD-YYYY
        case DateOrder::YearMonthDay: return {0, 5, 8};  // YYYY-MM-DD
    }
    return {6, 0, 3};
}

// The number of the given length at offset in text: the piece goes through the same lenient
// reading as a record field, and is stored single.
float Piece(std::string_view text, std::size_t offset, std::size_t length) {
    return static_cast<float>(TextToNumber(text.substr(offset, length)));
}

std::string Digits(int value, int places) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", places, value);
    return buffer;
}

}  // namespace

// ---- Pure helpers ---------------------------------------------------------------------------

ClockTexts FormClockTexts(const ClockReading& reading, DateOrder order) {
    const DateTextLayout layout = LayoutOf(order);
    std::string date(10, '-');
    date.replace(layout.year, 4, Digits(reading.year, 4));
    date.replace(layout.month, 2, Digits(reading.month, 2));
    date.replace(layout.day, 2, Digits(reading.day, 2));

    // Rounding to the whole second carries through the minutes into the hours; the hour is not
    // wrapped, so the last half second of a day reads 24:00:00 of that same day, which is the
    // same instant as 00:00:00 of the next.
    int seconds = reading.hour * 3600 + reading.minute * 60 + reading.second;
    if (reading.hundredths >= 50) seconds += 1;
    std::string time = Digits(seconds / 3600, 2) + ":" + Digits(seconds / 60 % 60, 2) + ":" +
                       Digits(seconds % 60, 2);
    return {date, time};
}

JstTime TimeFromClockTexts(const ClockTexts& texts, DateOrder order) {
    const DateTextLayout layout = LayoutOf(order);
    JstTime time;
    time.year = Piece(texts.date, layout.year, 4);
    time.month = Piece(texts.date, layout.month, 2);
    time.day = Piece(texts.date, layout.day, 2);
    time.hour = Piece(texts.time, 0, 2);
    time.minute = Piece(texts.time, 3, 2);
    time.second = Piece(texts.time, 6, 2);
    return time;
}

int MillisecondsToNextHalfSecond(int millisecondOfSecond) {
    return 500 - millisecondOfSecond % 500;
}

// ---- The system clock -----------------------------------------------------------------------

namespace {

std::chrono::milliseconds SinceEpoch() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
}

}  // namespace

ClockReading ReadSystemClock() {
    const long long milliseconds = SinceEpoch().count();
    long long wholeSeconds = milliseconds / 1000;
    long long millisecond = milliseconds % 1000;
    if (millisecond < 0) {  // a clock set before 1970
        wholeSeconds -= 1;
        millisecond += 1000;
    }
    const std::time_t now = static_cast<std::time_t>(wholeSeconds);
    std::tm local{};
    localtime_r(&now, &local);
    ClockReading reading;
    reading.year = local.tm_year + 1900;
    reading.month = local.tm_mon + 1;
    reading.day = local.tm_mday;
    reading.hour = local.tm_hour;
    reading.minute = local.tm_min;
    reading.second = local.tm_sec;
    reading.hundredths = static_cast<int>(millisecond / 10);
    return reading;
}

int MillisecondsToClockChange() {
    long long millisecond = SinceEpoch().count() % 1000;
    if (millisecond < 0) millisecond += 1000;
    return MillisecondsToNextHalfSecond(static_cast<int>(millisecond));
}

// Both texts come from one reading: read apart, a day could end between the date and the time,
// and the time would be paired with the wrong date.
void ReadClock() {
    const ClockTexts texts = FormClockTexts(ReadSystemClock(), Edition->dateOrder);
    ObservationTime = TimeFromClockTexts(texts, Edition->dateOrder);
}
