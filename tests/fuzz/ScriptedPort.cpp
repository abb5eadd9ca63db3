// The terminal for the fuzz targets: no key ever arrives, the window has the size the target
// sets, and every byte written is kept for the target to check.
#include "ScriptedPort.h"

#include "Port.h"

ScriptedPortState ScriptedPort;

void PortEnter() {}

void PortLeave() {}

PortEvent PortRead(std::string&, int) { return PortEvent::Ended; }

void PortWrite(std::string_view bytes) {
    ScriptedPort.written += bytes;
    ++ScriptedPort.writes;
}

void PortCursorShapeChanged() {}

bool PortIsConsole() { return false; }

bool PortWindowSize(int& rows, int& columns) {
    rows = ScriptedPort.rows;
    columns = ScriptedPort.columns;
    return true;
}

int PortTerminationSignal() { return 0; }
