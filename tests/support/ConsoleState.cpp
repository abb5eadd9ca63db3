// The console's state for unit tests: reset and read back.
#include "ConsoleState.h"

#include <gtest/gtest.h>

#include "Console.h"
#include "FakeTerminal.h"

void ResetConsole() {
    Edition = &EnglishEdition;
    Screen = ScreenState{};
    ShownScreen = TerminalView{};
    Drawing = DrawingSettings{};
    Keyboard = KeyboardState{};
    LastKey = {};
    FakeTerminal::Reset();
}

std::string RowCells(int row) {
    std::string text;
    for (const Cell& cell : Screen.cells[row - 1]) text += static_cast<char>(cell.byte);
    return text;
}

std::string RowText(int row) {
    std::string text = RowCells(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void ExpectRowColour(int row, int colour) {
    SCOPED_TRACE("row " + std::to_string(row));
    for (int column = 1; column <= ScreenColumns; ++column) {
        const Cell& cell = Screen.cells[row - 1][column - 1];
        if (cell.byte != ' ') {
            EXPECT_EQ(colour, cell.colour) << "column " << column;
        }
    }
}
