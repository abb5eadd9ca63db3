// The scripted terminal of the fuzz targets (Port.h): what was written, and the window size.
#pragma once

#include <string>

struct ScriptedPortState {
    std::string written;  // every byte the console wrote since the last reset
    int writes = 0;       // PortWrite calls
    int rows = 25;        // the window's size, as PortWindowSize reports it
    int columns = 80;
};
extern ScriptedPortState ScriptedPort;
