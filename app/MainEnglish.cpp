// The English edition VELDANPC for the IBM PC console.
#include "App.h"
#include "CommandLine.h"
#include "Edition.h"

int main(int argc, char** argv) {
    OpenClosedStandardDescriptors();
    Edition = &EnglishEdition;
    TakeCommandLine(argc, argv);
    RunProgram();
}
