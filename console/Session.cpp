// The console's session: it takes the terminal over at the start and gives it back at the end,
// so the program above the console never reaches the terminal port itself.
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "Console.h"
#include "Port.h"

// The screen needs cursor addressing on standard output. Keys may still come from a pipe, so
// that they can be scripted.
std::string ScreenUnavailableNote() {
    if (!isatty(STDOUT_FILENO)) return Edition->texts.outputNotTerminalNote;
    const char* term = std::getenv("TERM");
    if (term != nullptr && std::string_view(term) == "dumb") return Edition->texts.dumbTerminalNote;
    return "";
}

void EnterConsole() {
    const char* noColour = std::getenv("NO_COLOR");
    Drawing.colours = noColour == nullptr || *noColour == '\0';
    PortEnter();
}

// The screen is flushed first, so what the program drew last stays on the terminal.
void LeaveConsole() {
    FlushScreen();
    PortLeave();
}
