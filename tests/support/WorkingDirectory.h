// A working directory of a test's own, and whole files read (TempDirectory.h) and written in it.
#pragma once

#include <string>

#include "TempDirectory.h"

// Writes the bytes as the whole file, made anew if it was there.
void WriteFile(const std::string& name, const std::string& bytes);
