// The rewrite of the data file when its new file cannot be made to reach the disk: the error
// report names the cause, the old file stays whole and no new file is left beside it. The
// system's fsync is wrapped at link time (-Wl,--wrap=fsync) so that a test can make it fail.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Catalogue.h"
#include "ConsoleState.h"
#include "Edition.h"
#include "EngineState.h"
#include "FakeTerminal.h"
#include "WorkingDirectory.h"

// ---- The fsync seam -------------------------------------------------------------------------

struct FsyncSeamState {
    int failWith = 0;  // the error number every fsync fails with; 0: the system's fsync
};
FsyncSeamState FsyncSeam;

extern "C" int __real_fsync(int descriptor);
extern "C" int __wrap_fsync(int descriptor) {
    if (FsyncSeam.failWith == 0) return __real_fsync(descriptor);
    errno = FsyncSeam.failWith;
    return -1;
}

namespace {

std::set<std::string> DirectoryEntries() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A fresh directory holding a data file the program wrote, and a new selection to write.
class DataFileFsyncTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsole();
        ResetAngles();
        FsyncSeam = FsyncSeamState{};
        DataFileName = Edition->dataFileName;
        LocationList = {};
        SatelliteList = {};
        LocationList[1] = "Hilltop Station              135.4100   34.7300";
        LocationList[0] = LocationList[1];
        SatelliteList[0] = "Comsat Alpha                 128.0000    0.0500";
        SaveDataFile();
        old = ReadFile(DataFileName);
        LocationList[0] = "North Ridge Camp             141.2700   43.1900";
    }

    WorkingDirectory directory{"DataFileFsyncTest"};
    std::string old;
};

TEST_F(DataFileFsyncTest, FailedFlushIsTheDisksErrorAndLeavesTheOldFileWhole) {
    ASSERT_EQ(27, std::count(old.begin(), old.end(), '\n')) << "the first rewrite";
    const struct {
        const char* name;
        int error;
    } cases[] = {{"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EXIT(
            {
                FakeTerminal::SetConsole(false);
                FsyncSeam.failWith = row.error;
                SaveDataFile();
            },
            testing::ExitedWithCode(1), "Disk full");
        EXPECT_EQ(old, ReadFile(DataFileName));
        EXPECT_EQ(std::set<std::string>{DataFileName}, DirectoryEntries());
    }
}

// The same rewrite with a working fsync replaces the file: the failure above was the flush's.
TEST_F(DataFileFsyncTest, WorkingFlushReplacesTheFile) {
    SaveDataFile();
    const std::string now = ReadFile(DataFileName);
    EXPECT_NE(old, now);
    EXPECT_NE(std::string::npos, now.find(" 0 North Ridge Camp"));
    EXPECT_EQ(std::set<std::string>{DataFileName}, DirectoryEntries());
}

}  // namespace
