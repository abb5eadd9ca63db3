// The Japanese edition VELDAN for the NEC PC-9801 console.
#include "App.h"
#include "Edition.h"

int main() {
    Edition = &JapaneseEdition;
    RunProgram();
}
