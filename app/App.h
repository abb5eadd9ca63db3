// The console application: start-up and restart, the main menu, the results screen and the two
// calculation commands.
#pragma once

#include <string>

#include "Edition.h"
#include "Engine.h"

// What the command line chose; without arguments every field keeps its default.
struct ProgramOptions {
    bool precise = false;  // --precise: the rigorous model in place of the classic one
};
extern ProgramOptions Options;

void RunProgram();  // start-up, then the menu cycle; never returns
void MainMenu();    // draws the menu, waits for a command key and runs that command

void ResultsScreen();          // rows 3 to 19 from PositionResult; leaves colour 7
void PositionAtEnteredTime();  // menu command 1
void RealTimePosition();       // menu command 2
void ReadClock();              // the system date and time into ObservationTime

// ---- The system clock -----------------------------------------------------------------------

// One reading of the system clock, local time (taken to be Japan Standard Time).
struct ClockReading {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    int hundredths = 0;  // 0 to 99
};

// The system date and time as the two texts ReadClock reads: the date text in the edition's
// order (MM-DD-YYYY or YYYY-MM-DD), the time text HH:MM:SS with the seconds rounded to the
// nearest whole second, carrying into the minutes and hours (hour 24 in the last half second of
// a day, the date unchanged).
struct ClockTexts {
    std::string date;
    std::string time;
};
ClockTexts FormClockTexts(const ClockReading& reading, DateOrder order);

// The six fields of an observation time read from the two clock texts.
JstTime TimeFromClockTexts(const ClockTexts& texts, DateOrder order);

ClockReading ReadSystemClock();  // now, local time

// The clock texts can change only on a half-second boundary (the rounding of the seconds, and
// midnight): the milliseconds from a moment within the second (0 to 999) to the next boundary,
// 1 to 500; and the same from now.
int MillisecondsToNextHalfSecond(int millisecondOfSecond);
int MillisecondsToClockChange();
