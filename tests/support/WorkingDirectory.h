// A working directory of a test's own, and whole files read and written in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh directory under the system's temporary one, the current directory for as long as
// the object lives. Then the previous one is current again and the directory goes with all in
// it, its owner's permission bits given back first for the tests that take them away.
class WorkingDirectory {
public:
    explicit WorkingDirectory(std::string_view prefix);  // the directory is prefix.XXXXXX
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The bytes of a file, or nothing if it cannot be read.
std::string ReadFile(const std::string& name);
// Writes the bytes as the whole file, made anew if it was there.
void WriteFile(const std::string& name, const std::string& bytes);
