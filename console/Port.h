// What the console needs of the operating system: the terminal's bytes, its size and the
// signals that end or reshape it. Terminal.cpp is the real one; tests put a scripted one here.
#pragma once

#include <string>
#include <string_view>

enum class PortEvent {
    Input,       // bytes were appended
    Timeout,     // nothing arrived in time
    Resized,     // the window changed size: redraw everything
    Ended,       // standard input is at its end and will send nothing more
    Terminated,  // SIGTERM or SIGHUP: leave at once
};

void PortEnter();   // raw keyboard, signals caught; the terminal is restored on every way out
void PortLeave();   // restores the terminal as it was found; harmless when called again
PortEvent PortRead(std::string& into, int timeoutMs);  // -1 waits without limit, 0 polls
void PortWrite(std::string_view bytes);  // all of it, in one write where the system allows
bool PortIsConsole();                    // standard input and output are both a terminal
bool PortWindowSize(int& rows, int& columns);  // false where the size is not known
int PortTerminationSignal();             // the signal behind PortEvent::Terminated
