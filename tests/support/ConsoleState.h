// The console's global state in unit tests: set back to the start between tests, and the
// screen model read back as text.
#pragma once

#include <string>

// The console as the program finds it at start: the English edition, a fresh screen model, no
// keys waiting or read, and a fresh scripted terminal.
void ResetConsole();

// A row of the screen model (1 at the top) as its bytes, all of its columns.
std::string RowCells(int row);
// The same without its trailing blanks.
std::string RowText(int row);

// Every non-blank cell of the row is in the colour (0 to 31).
void ExpectRowColour(int row, int colour);
