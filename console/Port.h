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

// A termination signal (SIGTERM, SIGHUP) ends the program with status 128 + the signal wherever
// it waits: PortRead reports it, and PortWrite, when it comes while a write waits for the
// terminal, ends the program itself. From then on the way out waits for the terminal only a
// moment: a terminal that does not read is given up. The break (SIGINT, or Ctrl+C typed) while
// a write waits for a terminal that does not read ends the program the same way, with the
// break's status 130. Every other signal whose default action ends the process (SIGQUIT,
// SIGUSR1, SIGALRM...) gives the terminal back as it was found, then ends the program by that
// action; one ignored at the start stays ignored. No flag of the terminal's open file description, which the program
// shares with the shell, is ever changed. A job-control stop (SIGTSTP) gives the terminal back
// as it was found while the program is stopped; on SIGCONT PortRead reports Resized, for a full
// redraw.
void PortEnter();  // raw keyboard, signals caught; the terminal is restored on every way out
void PortLeave();  // restores the terminal as it was found; harmless when called again
PortEvent PortRead(std::string& into, int timeoutMs);  // -1 waits without limit, 0 polls
void PortWrite(std::string_view bytes);  // all of it, in one write where the system allows
void PortCursorShapeChanged();           // the flush gave the cursor a shape of its own: the
                                         // terminal's own is set again on the way out and on a stop
bool PortIsConsole();                    // standard input and output are both a terminal
bool PortWindowSize(int& rows, int& columns);  // false where the size is not known
int PortTerminationSignal();                   // the signal behind PortEvent::Terminated
