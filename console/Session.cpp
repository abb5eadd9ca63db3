// The console's session: it takes the terminal over at the start and gives it back at the end,
// so the program above the console never reaches the terminal port itself.
#include "Console.h"
#include "Port.h"

void EnterConsole() { PortEnter(); }

// The screen is flushed first, so what the program drew last stays on the terminal.
void LeaveConsole() {
    FlushScreen();
    PortLeave();
}
