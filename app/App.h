// The console application: start-up and restart, the main menu, the results screen and the two
// calculation commands.
#pragma once

#include <string>

void RunProgram();  // start-up, then the menu cycle; never returns
void MainMenu();    // draws the menu, waits for a command key and runs that command

void ResultsScreen();          // rows 3 to 19 from PositionResult; leaves colour 7
void PositionAtEnteredTime();  // menu command 1
void RealTimePosition();       // menu command 2
void ReadClock();              // the system date and time into ObservationTime
