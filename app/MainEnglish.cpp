// The English edition VELDANPC for the IBM PC console.
#include "App.h"
#include "ArcCommand.h"
#include "CommandLine.h"
#include "Edition.h"

#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    Edition = &EnglishEdition;
    if (argc > 1 && std::string_view(argv[1]) == "arc") {
        return RunArcCommand(std::vector<std::string>(argv + 2, argv + argc));
    }
    TakeCommandLine(argc, argv);
    RunProgram();
}
