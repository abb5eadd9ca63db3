// The main menu: the title, the commands, the parameter block, and the key that picks one.
#include "App.h"
#include "Catalogue.h"
#include "Console.h"
#include "PositionModel.h"

namespace {

constexpr int TitleRow = 5;
constexpr int FirstItemRow = 7;
constexpr int ItemColumn = 18;
constexpr int SelectRow = 14;
constexpr int ParameterRuleRow = 16;  // where ParameterBlock writes its rule
constexpr int ParameterRuleColumn = 2;

// The parameter block is the catalogue's and knows no model: the rule is written again with
// the model's mark at its end, and the cursor goes back to where the block left it.
void MarkParameterRule() {
    const int row = Screen.row;
    const int column = Screen.column;
    MoveCursor(ParameterRuleRow, ParameterRuleColumn);
    WriteText(WithModelMark(Edition->texts.parameterRule), false);
    MoveCursor(row, column);
}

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
    if (Options.precise) MarkParameterRule();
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
