// The Japanese edition VELDAN for the NEC PC-9801 console.
#include "App.h"
#include "Edition.h"

#include <string_view>

int main(int argc, char** argv) {
    Edition = &JapaneseEdition;
    Options.precise = argc == 2 && std::string_view(argv[1]) == "--precise";
    RunProgram();
}
