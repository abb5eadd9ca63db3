// Checks that several end-to-end tests share.
#include "ScreenChecks.h"

#include <ctime>

#include "PtyHarness.h"

namespace {

// Reads the session's screen cell by cell, formats today's date in fixed-width fields and sends a
// keystroke. Both row checks share one loop, where a null blink pointer means blinking is not
// compared. A row with nothing but blanks passes, since skipped cells are never compared.
void CheckRowColour(const PtySession& session, int row, int colour, const bool* blink) {
    SCOPED_TRACE("row " + std::to_string(row));
    for (int column = 1; column <= session.Columns(); ++column) {
        const std::string cell = session.Cell(row, column);
        if (cell == " " || cell.empty()) continue;  // a blank, or the right half of a wide one
        EXPECT_EQ(colour, session.Colour(row, column)) << "column " << column;
        if (blink) {
            EXPECT_EQ(*blink, session.Blinks(row, column)) << "column " << column;
        }
    }
}

std::string RightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    // The size is compared first because an unsigned subtraction would wrap for a longer number; 7
    // in width 2 gives " 7", and 2024 in width 2 stays whole.
    return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

}  // namespace

void ExpectRowColour(const PtySession& session, int row, int colour) {
    CheckRowColour(session, row, colour, nullptr);
}

void ExpectRowColour(const PtySession& session, int row, int colour, bool blink) {
    CheckRowColour(session, row, colour, &blink);
}

std::string ShownDateNow(std::string_view afterYear, std::string_view afterMonth,
                         std::string_view afterDay) {
    // Shifting the time and then splitting it as UTC makes the result independent of the machine's
    // time zone: 16:00 UTC is already the next day here.
    const std::time_t now = std::time(nullptr) + 9 * 3600;  // the program's clock is JST
    std::tm jst{};
    gmtime_r(&now, &jst);
    return RightAligned(jst.tm_year + 1900, 4) + std::string(afterYear) +
           RightAligned(jst.tm_mon + 1, 2) + std::string(afterMonth) +
           RightAligned(jst.tm_mday, 2) + std::string(afterDay);
}

void PressKeyAfterPause(PtySession& session) {
    EXPECT_TRUE(session.WaitForKeyWait());
    session.Type("x");
}
