// The test's own working directory, and whole-file reads and writes.
#include "WorkingDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

WorkingDirectory::WorkingDirectory(std::string_view prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the directory " + pattern);
    path_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(path_);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code error;
    fs::current_path(previous_, error);
    if (error) ADD_FAILURE() << "cannot go back to " << previous_ << ": " << error.message();
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
    if (error) ADD_FAILURE() << "cannot remove " << path_ << ": " << error.message();
}

std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}
