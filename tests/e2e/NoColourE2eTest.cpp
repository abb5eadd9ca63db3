// NO_COLOR from the outside: set and not empty, the screens come without a single colour, with
// their blinking, cursor and layout as ever; set but empty, it changes nothing.
#include "PtyHarness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The fifteen blanks put the "P" in column 16, the cell whose blinking is checked below.
const std::string PressAnyKey = "               Press any key!";

// Screen and cursor are those of the results screen; the output covers the whole session up to its
// exit.
struct Drawn {
    ScreenSnapshot screen;
    ScreenPosition cursor;
    std::string output;  // every byte the program sent
};

// The main menu, then the results screen of the example file's site and satellite, as a user
// reaches them, with the environment's entries given.
Drawn MenuAndResults(const std::vector<std::string>& environment) {
    // Declared before the session and so destroyed after it, which keeps the folder in place while
    // the program runs.
    TempDirectory directory;
    directory.Write(EnglishDataFileName, ExampleDataFile());
    SessionOptions options;
    options.argv = {VELDANPC_PATH};
    options.directory = directory.Path();
    options.environment = environment;
    PtySession session(options);
    Drawn drawn;
    // EXPECT, because ASSERT works only in functions returning void. After a failed wait the steps
    // run on, and the caller still gets a value.
    EXPECT_TRUE(WaitForEnglishMenu(session));
    session.Type("1");
    EXPECT_TRUE(session.WaitForText(4, 1, "      Year"));
    // A fixed date keeps the results independent of the clock, so two runs can be compared cell by
    // cell.
    session.Type("2024\r1\r1\r12\r0\r0\r");
    EXPECT_TRUE(session.WaitForRow(13, "      Correct? ( Y or N )"));
    session.Type("Y");
    EXPECT_TRUE(session.WaitForRow(22, PressAnyKey));
    drawn.screen = session.Snapshot();
    drawn.cursor = session.Cursor();
    // Here "0" is merely a key that leaves the results screen; the one after the menu's return
    // quits.
    session.Type("0");
    EXPECT_TRUE(WaitForEnglishMenu(session));
    session.Type("0");
    EXPECT_EQ(0, session.WaitExit());
    drawn.output = session.Output();
    return drawn;
}

// The parameters of every attribute sequence (ESC [ ... m) in the output.
std::vector<std::string> AttributeParameters(const std::string& output) {
    // ESC [ 0;5;37 m yields "0", "5" and "37"; a sequence without parameters yields one empty
    // string.
    std::vector<std::string> parameters;
    for (std::size_t at = output.find("\x1b["); at != std::string::npos;
         at = output.find("\x1b[", at + 1)) {
        // A byte from 0x40 to 0x7E ends a control sequence, and "m" marks an attribute sequence.
        // Others, and one cut off by the end of the output, are skipped.
        std::size_t final = at + 2;
        while (final < output.size() && !(output[final] >= 0x40 && output[final] <= 0x7E)) ++final;
        if (final >= output.size() || output[final] != 'm') continue;
        const std::string list = output.substr(at + 2, final - at - 2);
        for (std::size_t start = 0;;) {
            const std::size_t end = list.find(';', start);
            // For the last parameter end is npos, and substr then stops at the end of the list.
            parameters.push_back(list.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return parameters;
}

TEST(NoColourE2eTest, DrawsTheScreensWithoutColoursAndKeepsTheRest) {
    const Drawn coloured = MenuAndResults({});
    const Drawn plain = MenuAndResults({"NO_COLOR=1"});

    for (const std::string& parameter : AttributeParameters(plain.output)) {
        // Only reset (0) and blinking (5) may remain.
        EXPECT_TRUE(parameter == "0" || parameter == "5") << "a colour sent: " << parameter;
    }
    ASSERT_EQ(coloured.screen.cells.size(), plain.screen.cells.size());
    for (int row = 1; row <= plain.screen.rows; ++row)
        for (int column = 1; column <= plain.screen.columns; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            const CellView& was = coloured.screen.At(row, column);
            const CellView& now = plain.screen.At(row, column);
            // ASSERT stops at the first differing cell instead of reporting one failure per cell.
            ASSERT_EQ(was.text, now.text);
            ASSERT_EQ(was.blink, now.blink);
            ASSERT_EQ(DefaultColour, now.colour);
        }
    EXPECT_EQ(coloured.cursor, plain.cursor);
    // The comparison would also pass if neither run blinked, or if the reference had no colours,
    // so this check and the next establish that both were there.
    EXPECT_TRUE(plain.screen.At(22, 16).blink) << "\"Press any key!\" no longer blinks";
    EXPECT_TRUE(std::any_of(coloured.screen.cells.begin(), coloured.screen.cells.end(),
                            [](const CellView& cell) { return cell.colour != DefaultColour; }))
        << "the colours were never there";
}

TEST(NoColourE2eTest, SetButEmptyChangesNothing) {
    const Drawn coloured = MenuAndResults({});
    const Drawn empty = MenuAndResults({"NO_COLOR="});
    EXPECT_EQ(coloured.screen, empty.screen);
    // Equal screens show the result; this shows in the raw bytes that a sequence ending in
    // parameter 40, a black background, was really sent.
    EXPECT_NE(std::string::npos, empty.output.find(";40m")) << "no colour sequence sent";
}

}  // namespace
