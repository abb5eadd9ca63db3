// A working directory of a test's own (TempDirectory.h), and whole files read and written in it.
#pragma once

#include <string>

#include "TempDirectory.h"

// The bytes of a file, or nothing if it cannot be read.
std::string ReadFile(const std::string& name);
// Writes the bytes as the whole file, made anew if it was there.
void WriteFile(const std::string& name, const std::string& bytes);
