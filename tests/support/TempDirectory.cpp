// Temporary directories of the tests' own, and the one that is the current directory.
#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

// Creates uniquely named directories, reads and writes files in them, and switches the process's
// current directory. Setup errors throw, while destructors use error codes and record test
// failures instead. The current directory is shared by the whole process, so overlapping
// WorkingDirectory objects must end in reverse order.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TempDirectory::TempDirectory(std::string_view prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base && *base ? base : "/tmp") + "/" + std::string(prefix) + ".XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the directory " + pattern);
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
    if (error) ADD_FAILURE() << "cannot remove " << path_ << ": " << error.message();
}

std::string TempDirectory::File(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

void TempDirectory::Write(std::string_view name, std::string_view bytes) const {
    std::ofstream file(File(name), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a late write error.
    file.close();
    if (!file) ADD_FAILURE() << "cannot write " << File(name);
}

std::string TempDirectory::Read(std::string_view name) const {
    // The failure is non-fatal: the read still runs and gives an empty string.
    if (!std::ifstream(File(name))) ADD_FAILURE() << "cannot read " << File(name);
    return ReadFile(File(name));
}

bool TempDirectory::Exists(std::string_view name) const { return fs::exists(File(name)); }

WorkingDirectory::WorkingDirectory(std::string_view prefix) : directory_(prefix) {
    // Saved before the switch, as it could not be recovered later.
    previous_ = fs::current_path().string();
    fs::current_path(directory_.Path());
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code error;
    // This runs before directory_ is destroyed, so the process has left the directory when it is
    // removed.
    fs::current_path(previous_, error);
    if (error) ADD_FAILURE() << "cannot go back to " << previous_ << ": " << error.message();
}
