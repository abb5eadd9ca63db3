// The data file: the line reading rule, the load into the two lists, the rewrite byte for byte
// and the failures of both, each in a directory of its own.
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Catalogue.h"
#include "Console.h"
#include "ConsoleState.h"
#include "DataFileText.h"
#include "Edition.h"
#include "Engine.h"
#include "EngineState.h"
#include "FakeTerminal.h"
#include "WorkingDirectory.h"

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// ---- Fixtures -------------------------------------------------------------------------------

// The file as the program writes it after location entry 2 and satellite entry 1 were chosen.
const std::string ExampleFile =
    "#         Location, Satellite Data File      VELDANPC.DAT \r\n"
    "# --------------------------------------------------------------\r\n"
    "#               ( 0 Line Data is auto set. )\r\n"
    "# Location List ------------------------------------------------\r\n"
    "#  Location                      Long.     Lati.\r\n"
    " 0 Lakeside Field               136.9200   35.1200\r\n"
    " 1 Hilltop Station              135.4100   34.7300\r\n"
    " 2 Lakeside Field               136.9200   35.1200\r\n"
    " 3 North Ridge Camp             141.2700   43.1900\r\n"
    " 4 Cape South Point             130.4800   31.4600\r\n"
    " 5 River Mouth Hut              132.3700   34.3300\r\n"
    " 6 \r\n"
    " 7 \r\n"
    " 8 \r\n"
    " 9 \r\n"
    "# Satellite List -----------------------------------------------\r\n"
    "#  Satellite Name                Sate.Long. Incl.\r\n"
    " 0 Comsat Alpha                 128.0000    0.0500\r\n"
    " 1 Comsat Alpha                 128.0000    0.0500\r\n"
    " 2 Weather Bird 2               140.0000    0.1000\r\n"
    " 3 Relay Star B                 110.5000    0.0300\r\n"
    " 4 \r\n"
    " 5 \r\n"
    " 6 \r\n"
    " 7 \r\n"
    " 8 \r\n"
    " 9 \r\n";

const std::array<std::string, ListSize> ExampleLocations = {
    "Lakeside Field               136.9200   35.1200",
    "Hilltop Station              135.4100   34.7300",
    "Lakeside Field               136.9200   35.1200",
    "North Ridge Camp             141.2700   43.1900",
    "Cape South Point             130.4800   31.4600",
    "River Mouth Hut              132.3700   34.3300",
};
const std::array<std::string, ListSize> ExampleSatellites = {
    "Comsat Alpha                 128.0000    0.0500",
    "Comsat Alpha                 128.0000    0.0500",
    "Weather Bird 2               140.0000    0.1000",
    "Relay Star B                 110.5000    0.0300",
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The file's lines (CR LF ends only) and back.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}
// The example file with line number (from 1) replaced.
std::string WithLine(int number, const std::string& line) {
    std::vector<std::string> lines = Lines(ExampleFile);
    lines[number - 1] = line;
    return Joined(lines);
}
// The example file up to and including line number, then rest.
std::string CutAfterLine(int number, const std::string& rest) {
    std::vector<std::string> lines = Lines(ExampleFile);
    lines.resize(number);
    return Joined(lines) + rest;
}

std::set<std::string> DirectoryEntries() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}
void LimitFileSize(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}
unsigned ModeOf(const std::string& name) {
    struct stat status {};
    stat(name.c_str(), &status);
    return status.st_mode & 07777;
}

// Each test in a fresh directory of its own, with the English edition and empty lists.
class DataFileTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsole();
        ResetAngles();
        DataFileName = Edition->dataFileName;
        LocationList = {};
        SatelliteList = {};
    }

    // The old file and nothing else is left, byte for byte as it was.
    void ExpectOldFileWhole(const std::string& old) {
        EXPECT_EQ(old, ReadFile(DataFileName));
        EXPECT_EQ(std::set<std::string>{DataFileName}, DirectoryEntries());
    }

    WorkingDirectory directory{"DataFileTest"};
};

// ---- The line reading rule ------------------------------------------------------------------

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::size_t maxLines = 27;
};
const LineCase LineCases[] = {
    {"CrLfEndsLine", "a\r\nb\r\n", {"a", "b"}},
    {"LoneCrEndsLine", "a\rb\r", {"a", "b"}},
    {"CrCrLfGivesEmptyLine", "a\r\r\nb\r\n", {"a", "", "b"}},
    {"LoneLfStaysInLine", "a\nb\r\n", {"a\nb"}},
    {"CrAfterLoneLfStaysInLine", "a\n\rb\rc", {"a\n\rb", "c"}},
    {"LfOnlyFileIsOneLine", "a\nb\nc\n", {"a\nb\nc\n"}},
    {"LfCrLfStaysWhole", "a\n\r\nb\r\n", {"a\n\r\nb"}},
    {"NulBytesDropped", "a\0b\r\n\0\0\r\nc"s, {"ab", "", "c"}},
    {"NulBetweenCrAndLfCountsNowhere", "a\r\0\nb\r\n"s, {"a", "b"}},
    {"CtrlZEndsFile", "a\r\nb\x1A" "c\r\nd\r\n", {"a", "b"}},
    {"CtrlZAtLineStartEndsFile", "a\r\n\x1A" "b\r\n", {"a"}},
    {"EndOfFileEndsLastLine", "a\r\nb", {"a", "b"}},
    {"EmptyFileHasNoLine", "", {}},
    {"LongLineReadWhole", std::string(300, 'x') + "\r\n", {std::string(300, 'x')}},
    {"ReadsNoFurtherThanAsked", "a\r\nb\r\nc\r\n", {"a", "b"}, 2},
};
void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }
class LineRuleTest : public testing::TestWithParam<LineCase> {};
TEST_P(LineRuleTest, SplitsBytesIntoLines) {
    EXPECT_EQ(GetParam().lines, SplitLines(GetParam().bytes, GetParam().maxLines));
}
INSTANTIATE_TEST_SUITE_P(Cases, LineRuleTest, testing::ValuesIn(LineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The file as written --------------------------------------------------------------------

TEST(DataFileTextTest, FormsTheExampleFileByteForByte) {
    EXPECT_EQ(ExampleFile, DataFileText(EnglishEdition.texts, ExampleLocations, ExampleSatellites));
}

// ---- Loading --------------------------------------------------------------------------------

TEST_F(DataFileTest, LoadsTheExampleFileIntoBothLists) {
    WriteFile(DataFileName, ExampleFile);
    LoadDataFile();
    EXPECT_EQ(ExampleLocations, LocationList);
    EXPECT_EQ(ExampleSatellites, SatelliteList);
}

TEST_F(DataFileTest, LoadReplacesEveryEntry) {
    LocationList.fill("stale");
    SatelliteList.fill("stale");
    WriteFile(DataFileName, ExampleFile);
    LoadDataFile();
    EXPECT_EQ("", LocationList[9]);
    EXPECT_EQ("", SatelliteList[9]);
}

TEST_F(DataFileTest, MissingFileIsFileNotFound) {
    EXPECT_EXIT(
        {
            FakeTerminal::SetConsole(false);
            LoadDataFile();
        },
        testing::ExitedWithCode(1), "File not found");
    EXPECT_TRUE(DirectoryEntries().empty());  // a load never creates the file
}

struct ShortFileCase {
    const char* name;
    std::string bytes;
};
const ShortFileCase ShortFileCases[] = {
    {"Empty", ""},
    {"HeaderOnly", CutAfterLine(5, "")},
    {"TwentySixLines", CutAfterLine(26, "")},
    {"LfOnlyLineEnds", ReplaceAll(ExampleFile, "\r\n", "\n")},
    {"CtrlZAsTwelfthLine", CutAfterLine(11, "\x1A\r\n") + ExampleFile},
    {"CtrlZInsideAnEntry", CutAfterLine(20, " 3 Relay\x1A Star B\r\n")},
};
void PrintTo(const ShortFileCase& row, std::ostream* out) { *out << row.name; }
class ShortFileTest : public DataFileTest, public testing::WithParamInterface<ShortFileCase> {};
TEST_P(ShortFileTest, IsInputPastEndOfFile) {
    WriteFile(DataFileName, GetParam().bytes);
    EXPECT_EXIT(
        {
            FakeTerminal::SetConsole(false);
            LoadDataFile();
        },
        testing::ExitedWithCode(1), "Input past end of file");
}
INSTANTIATE_TEST_SUITE_P(Cases, ShortFileTest, testing::ValuesIn(ShortFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A load followed by a save --------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    std::string loaded;
    std::string saved;
};
const RoundTripCase RoundTripCases[] = {
    {"AsWritten", ExampleFile, ExampleFile},
    {"CrOnlyLineEnds", ReplaceAll(ExampleFile, "\r\n", "\r"), ExampleFile},
    {"LastLineUnterminated", ExampleFile.substr(0, ExampleFile.size() - 2), ExampleFile},
    {"ThirtyLines", ExampleFile + "extra 28\r\nextra 29\r\nextra 30\r\n", ExampleFile},
    {"CtrlZAfterLastLine", ExampleFile + "\x1A" "left over\r\n", ExampleFile},
    {"NulBytesDropped", ReplaceAll(ReplaceAll(ExampleFile, "Field", "Fi\0eld"s), "\r\n", "\r\0\n"s),
     ExampleFile},
    {"ForeignHeadersAndIndices",
     ReplaceAll(ReplaceAll(ReplaceAll(ExampleFile, "#", "*"), " 3 ", "3  "), " 7 ", "x"),
     ExampleFile},
    {"LoneLfKeptInRecord", WithLine(9, " 3 North\nRidge\n\rCamp"),
     WithLine(9, " 3 North\nRidge\n\rCamp")},
    {"EightyCharacterLineCutTo73", WithLine(9, " 3 " + std::string(70, 'r') + "1234567"),
     WithLine(9, " 3 " + std::string(70, 'r'))},
    {"LineOfThreeOrFewerIsEmptyRecord", WithLine(20, "2"), WithLine(20, " 2 ")},
};
void PrintTo(const RoundTripCase& row, std::ostream* out) { *out << row.name; }
class RoundTripTest : public DataFileTest, public testing::WithParamInterface<RoundTripCase> {};
TEST_P(RoundTripTest, SaveWritesTheCanonicalFile) {
    WriteFile(DataFileName, GetParam().loaded);
    LoadDataFile();
    SaveDataFile();
    EXPECT_EQ(GetParam().saved, ReadFile(DataFileName));
}
INSTANTIATE_TEST_SUITE_P(Cases, RoundTripTest, testing::ValuesIn(RoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Saving ---------------------------------------------------------------------------------

TEST_F(DataFileTest, SaveCreatesAMissingFileWithTheUsualMode) {
    LocationList = ExampleLocations;
    SatelliteList = ExampleSatellites;
    const mode_t mask = umask(022);
    SaveDataFile();
    umask(mask);
    EXPECT_EQ(ExampleFile, ReadFile(DataFileName));
    EXPECT_EQ(0644u, ModeOf(DataFileName));
    EXPECT_EQ(std::set<std::string>{DataFileName}, DirectoryEntries());
}

TEST_F(DataFileTest, SaveKeepsTheOldFilesPermissionBits) {
    WriteFile(DataFileName, ExampleFile + ExampleFile);
    chmod(DataFileName.c_str(), 0604);
    LocationList = ExampleLocations;
    SatelliteList = ExampleSatellites;
    SaveDataFile();
    EXPECT_EQ(ExampleFile, ReadFile(DataFileName));
    EXPECT_EQ(0604u, ModeOf(DataFileName));
}

TEST_F(DataFileTest, SaveTakesFileNameAndHeadersFromTheEdition) {
    EditionSettings other = EnglishEdition;
    other.dataFileName = "OTHER.DAT";
    other.texts.fileHeader = {"h1", "h2", "h3", "h4", "h5"};
    other.texts.fileSatelliteHeader = {"s1", "s2"};
    Edition = &other;
    DataFileName = other.dataFileName;
    SatelliteList[9] = "last";
    SaveDataFile();
    const std::string expected = "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n"
                                 " 5 \r\n 6 \r\n 7 \r\n 8 \r\n 9 \r\ns1\r\ns2\r\n 0 \r\n 1 \r\n"
                                 " 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 9 last\r\n";
    EXPECT_EQ(expected, ReadFile("OTHER.DAT"));
    Edition = &EnglishEdition;
}

TEST_F(DataFileTest, SaveThroughASymbolicLinkRewritesItsTarget) {
    fs::create_directory("real");
    WriteFile("real/" + DataFileName, "old");
    fs::create_symlink("real/" + DataFileName, DataFileName);
    LocationList = ExampleLocations;
    SatelliteList = ExampleSatellites;
    SaveDataFile();
    EXPECT_TRUE(fs::is_symlink(DataFileName));
    EXPECT_EQ(ExampleFile, ReadFile("real/" + DataFileName));
}

// ---- Failed rewrites: the old file stays whole and nothing is left beside it ---------------

class FailedSaveTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        WriteFile(DataFileName, ExampleFile);
        LocationList = ExampleLocations;
        SatelliteList = ExampleSatellites;
        LocationList[0] = LocationList[4];  // a new selection, so a part-written file would show
    }
};

TEST_F(FailedSaveTest, ReadOnlyFileIsPathFileAccessError) {
    chmod(DataFileName.c_str(), 0444);
    EXPECT_EXIT(
        {
            FakeTerminal::SetConsole(false);
            SaveDataFile();
        },
        testing::ExitedWithCode(1), "Path/File access error");
    ExpectOldFileWhole(ExampleFile);
    EXPECT_EQ(0444u, ModeOf(DataFileName));
}

// Root may write anywhere, so as root the child gives up its privileges first.
TEST_F(FailedSaveTest, DirectoryThatMayNotBeWrittenIsPermissionDenied) {
    chmod(DataFileName.c_str(), 0666);
    chmod(".", 0555);
    EXPECT_EXIT(
        {
            FakeTerminal::SetConsole(false);
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
                std::_Exit(2);
            }
            SaveDataFile();
        },
        testing::ExitedWithCode(1), "Permission denied");
    chmod(".", 0755);
    ExpectOldFileWhole(ExampleFile);
}

// A limit far below the file's size stops the write part way. The program must not be killed
// by SIGXFSZ whether or not whoever started it ignores that signal.
TEST_F(FailedSaveTest, FileSizeLimitIsDiskFull) {
    for (const bool signalIgnored : {true, false}) {
        SCOPED_TRACE(signalIgnored ? "SIGXFSZ ignored" : "SIGXFSZ default");
        EXPECT_EXIT(
            {
                FakeTerminal::SetConsole(false);
                signal(SIGXFSZ, signalIgnored ? SIG_IGN : SIG_DFL);
                LimitFileSize(100);
                SaveDataFile();
            },
            testing::ExitedWithCode(1), "Disk full");
        ExpectOldFileWhole(ExampleFile);
    }
}

}  // namespace
