// The English edition VELDANPC for the IBM PC console.
#include "App.h"
#include "Edition.h"

int main() {
    Edition = &EnglishEdition;
    RunProgram();
}
