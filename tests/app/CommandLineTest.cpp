// The reading of the command line: which action it asks for, the options it sets and the
// argument it refuses.
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

using Action = CommandLineAction;

// One command line and what its parsing must give. The expectations below the action count only
// for some actions, so a row still has to fill fields that its test never compares.
struct CommandLineCase {
    const char* name;
    // Without the program's name: the empty list is a plain start and runs.
    std::vector<std::string> arguments;
    Action action;
    bool precise;         // the option read, for a line that runs
    const char* refused;  // for a refused line
    bool refusedOption;   // an unknown option rather than a stray argument
};

// The rows fix an order of precedence: a refused argument anywhere beats help, help beats version,
// and version beats running. With several refused arguments the first is reported, so "--precise
// one --two" names "one". After "--" even "--help" is a stray argument, hence false in its last
// field.
const CommandLineCase CommandLineCases[] = {
    {"NoArgumentsRuns", {}, Action::Run, false, "", false},
    {"PreciseRunsPrecise", {"--precise"}, Action::Run, true, "", false},
    {"PreciseTwiceStaysPrecise", {"--precise", "--precise"}, Action::Run, true, "", false},
    {"LongHelp", {"--help"}, Action::Help, false, "", false},
    {"ShortHelp", {"-h"}, Action::Help, false, "", false},
    {"Version", {"--version"}, Action::Version, false, "", false},
    {"HelpWinsOverVersion", {"--version", "--help"}, Action::Help, false, "", false},
    {"HelpWithPrecise", {"--precise", "-h"}, Action::Help, false, "", false},
    {"EndOfOptionsAloneRuns", {"--"}, Action::Run, false, "", false},
    {"UnknownLongOption", {"--bogus"}, Action::Refuse, false, "--bogus", true},
    {"UnknownShortOption", {"-x"}, Action::Refuse, false, "-x", true},
    {"OptionsMatchWhole", {"--help=yes"}, Action::Refuse, false, "--help=yes", true},
    {"OptionsMatchCase", {"--Precise"}, Action::Refuse, false, "--Precise", true},
    {"ShortOptionsDoNotBundle", {"-hh"}, Action::Refuse, false, "-hh", true},
    {"StrayArgument", {"VELDANPC.DAT"}, Action::Refuse, false, "VELDANPC.DAT", false},
    {"LoneDashIsAnArgument", {"-"}, Action::Refuse, false, "-", false},
    {"EmptyArgument", {""}, Action::Refuse, false, "", false},
    {"RefusalWinsOverHelp", {"--help", "--bogus"}, Action::Refuse, false, "--bogus", true},
    {"RefusalWinsOverVersion", {"extra", "--version"}, Action::Refuse, false, "extra", false},
    {"FirstRefusedIsNamed", {"--precise", "one", "--two"}, Action::Refuse, false, "one", false},
    {"AfterEndOfOptionsAllAreArguments", {"--", "--help"}, Action::Refuse, false, "--help", false},
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, GivesActionAndOptions) {
    const CommandLineCase& row = GetParam();
    const CommandLine line = ParseCommandLine(row.arguments);
    EXPECT_EQ(row.action, line.action);
    // HelpWithPrecise holds false although its line has --precise; the option is compared only
    // when the program would run.
    if (row.action == Action::Run) {
        EXPECT_EQ(row.precise, line.options.precise);
    }
    // An empty refused text does not mean nothing was refused: EmptyArgument expects exactly that
    // text, so the action has to decide.
    if (row.action == Action::Refuse) {
        EXPECT_EQ(row.refused, line.refused);
        EXPECT_EQ(row.refusedOption, line.refusedOption);
    }
}

// Row names become the last part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, testing::ValuesIn(CommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
