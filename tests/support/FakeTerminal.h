// A scripted terminal for console tests: keys are queued as bytes, output is recorded.
// Linking it puts it in the place of the real terminal (PortEnter, PortRead, PortWrite...).
#pragma once

#include <string>
#include <string_view>

namespace FakeTerminal {

void Reset();                           // no input, nothing written, a console, window 80 x 25
void Type(std::string_view bytes);      // queues bytes; each call is delivered by one PortRead
void EndInput();                        // after what is queued, PortRead reports Ended for good
void QueueResize();                     // a PortRead reports Resized, in turn with what is queued
void QueueTerminate(int signal);        // a PortRead reports Terminated by that signal, in turn
void SetConsole(bool console);          // what PortIsConsole answers
void SetWindow(int rows, int columns);  // what PortWindowSize reports; 0 x 0: size not known

std::string Written();  // every byte written since Reset or ClearWritten
int WriteCount();       // PortWrite calls since Reset or ClearWritten
void ClearWritten();

bool Entered();             // PortEnter has run since Reset
bool Left();                // PortLeave has run since Reset
bool CursorShapeChanged();  // PortCursorShapeChanged has run since Reset

}  // namespace FakeTerminal
