// Program start-up and the restart: the steps in their order, and the one place a restart
// lands. The menu cycle is a loop here, so commands and restarts never deepen the stack.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "App.h"
#include "Catalogue.h"
#include "Console.h"
#include "Engine.h"
#include "Port.h"

ProgramOptions Options;

namespace {

// Thrown by the restart handler; caught only at the restart point below.
struct Restart {};

// The restart key's handler: everything under way is abandoned for good.
void RestartHandler() {
    DisarmKeyTrap(Edition->restartKeyNumber);
    throw Restart{};
}

void StartAndRun() {
    // 1. The program-wide records start empty: their initialisers hold the start-up values.
    // 2. The restart handler is attached to the restart key, not yet armed.
    AttachKeyTrap(Edition->restartKeyNumber, RestartHandler);
    // 3.
    DataFileName = Edition->dataFileName;
    for (;;) {
        try {
            // 4. The restart point.
            ClearScreen();
            // 5, 6.
            Pi = 3.1415926535;
            RadiansPerDegree = Pi / 180;
            // 7.
            ArmKeyTrap(Edition->restartKeyNumber);
            // 8 to 10.
            LoadDataFile();
            CurrentLocationRecord = LocationList[0];
            CurrentSatelliteRecord = SatelliteList[0];
            ParseLocationRecord(CurrentLocationRecord);
            ParseSatelliteRecord(CurrentSatelliteRecord);
            // 11. The menu cycle: every command ends by entering the main menu afresh.
            for (;;) MainMenu();
        } catch (const Restart&) {
            SetColour(7);
        }
    }
}

}  // namespace

void RunProgram() {
    PortEnter();
    try {
        StartAndRun();
    } catch (const std::exception& failure) {
        FlushScreen();
        PortLeave();
        std::fprintf(stderr, "%s: %s\n", Edition->moduleName.c_str(), failure.what());
        std::exit(1);
    }
}
