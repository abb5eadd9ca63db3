// The main menu: the title, the commands, the parameter block, and the key that picks one.
#include "App.h"
#include "Catalogue.h"
#include "Console.h"

namespace {

constexpr int TitleRow = 5;
constexpr int FirstItemRow = 7;
constexpr int ItemColumn = 18;
constexpr int SelectRow = 14;

void DrawMainMenu() {
    const EditionTexts& texts = Edition->texts;
    ClearScreen();
    MoveCursor(TitleRow, texts.menuTitleColumn);
    WriteText(texts.menuTitle, true);
    for (std::size_t item = 0; item < texts.menuItems.size(); ++item) {
        MoveCursor(FirstItemRow + static_cast<int>(item), ItemColumn);
        WriteText(texts.menuItems[item], true);
    }
    MoveCursor(SelectRow, ItemColumn);
    WriteText(texts.menuSelect, true);
    ParameterBlock();
}

}  // namespace

void MainMenu() {
    DrawMainMenu();
    for (;;) {
        WaitKey();
        if (LastKey == "1") {
            PositionAtEnteredTime();
        } else if (LastKey == "2") {
            RealTimePosition();
        } else if (LastKey == "3") {
            SelectLocation();
        } else if (LastKey == "4") {
            SelectSatellite();
        } else if (LastKey == "5") {
            ClearScreen();
            EnterLocationAndSatellite();
        } else if (LastKey == "0") {
            ClearScreen();
            EndProgram();
        } else {
            continue;  // any other key: nothing shown, nothing redrawn
        }
        return;
    }
}
