// The English edition VELDANPC for the IBM PC console.
#include "App.h"
#include "Edition.h"

#include <string_view>

int main(int argc, char** argv) {
    Edition = &EnglishEdition;
    Options.precise = argc == 2 && std::string_view(argv[1]) == "--precise";
    RunProgram();
}
