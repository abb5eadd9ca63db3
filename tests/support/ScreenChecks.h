// Checks that several end-to-end tests share: a row's colour, today's date as the results
// screen shows it, and the key that ends the error report.
#pragma once

#include <string>
#include <string_view>

class PtySession;

// Palette indexes the terminal shows for the program's colours 2, 3, 4 and 7.
inline constexpr int Green = 2;
inline constexpr int Cyan = 6;
inline constexpr int Red = 1;
inline constexpr int White = 7;

// Every cell of the row that shows a character (a wide one at its left half) is in the colour,
// and, where blink is given, blinks or not.
void ExpectRowColour(const PtySession& session, int row, int colour);
void ExpectRowColour(const PtySession& session, int row, int colour, bool blink);

// The local date now as the date fields of the results screen show it: the year in four
// columns, the month and the day in two, each followed by its text (the English edition's
// " / " by default; the Japanese edition's "年 ", "月 ", "日").
std::string ShownDateNow(std::string_view afterYear = " / ", std::string_view afterMonth = " / ",
                         std::string_view afterDay = "");

// The error report and the break pause before their key wait and drop the keys typed during
// the pause: once their prompt shows, this waits until the program waits for its key, then
// presses one.
void PressKeyAfterPause(PtySession& session);
