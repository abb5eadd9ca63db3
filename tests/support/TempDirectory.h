// A fresh directory of a test's own, removed with everything in it at the end; and the same
// made the current directory for as long as it lives.
#pragma once

#include <string>
#include <string_view>

// The bytes of a whole file, or nothing where it cannot be read.
std::string ReadFile(const std::string& path);

// A fresh directory prefix.XXXXXX under $TMPDIR (or /tmp). At the end its owner's permission
// bits are given back first, for the tests that take them away, and it goes with all in it.
class TempDirectory {
public:
    explicit TempDirectory(std::string_view prefix = "veldan-e2e");
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const;  // the full path of a file in it
    void Write(std::string_view name, std::string_view bytes) const;
    std::string Read(std::string_view name) const;  // the whole file; fails the test if missing
    bool Exists(std::string_view name) const;

private:
    std::string path_;
};

// A TempDirectory that is the current directory for as long as the object lives; then the
// previous one is current again.
class WorkingDirectory {
public:
    explicit WorkingDirectory(std::string_view prefix);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    TempDirectory directory_;
    std::string previous_;
};
