// The console's session: entering takes the terminal over, leaving shows the last screen and
// gives the terminal back.
#include <gtest/gtest.h>

#include <string>

#include "Console.h"
#include "ConsoleState.h"
#include "FakeTerminal.h"

namespace {

TEST(SessionTest, LeavingSendsTheScreenNotYetShownAndRestoresTheTerminal) {
    ResetConsole();
    EnterConsole();
    EXPECT_TRUE(FakeTerminal::Entered());
    EXPECT_FALSE(FakeTerminal::Left());
    WriteText("Last words", true);
    EXPECT_EQ(std::string::npos, FakeTerminal::Written().find("Last words"));
    LeaveConsole();
    EXPECT_NE(std::string::npos, FakeTerminal::Written().find("Last words"));
    EXPECT_TRUE(FakeTerminal::Left());
}

}  // namespace
