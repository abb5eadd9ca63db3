// The Japanese edition VELDAN for the NEC PC-9801 console.
#include "App.h"
#include "CommandLine.h"
#include "Edition.h"

int main(int argc, char** argv) {
    OpenClosedStandardDescriptors();
    Edition = &JapaneseEdition;
    TakeCommandLine(argc, argv);
    RunProgram();
}
