// Whole-file reads and writes in the test's own working directory.
#include "WorkingDirectory.h"

#include <fstream>

void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}
