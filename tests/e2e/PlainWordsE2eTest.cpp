// Every failure of the data file, in plain words: after the error report (on the screen as
// ever) and once the terminal is restored, one line on standard error says what failed, the
// file's absolute path, the reason, and that the data file is unchanged; in Japanese (UTF-8)
// for VELDAN. The program runs with its standard error sent to a file by a shell that then
// becomes the program; where a failure needs another user or a full disk, through setpriv or in
// a mount namespace of its own, and the test is skipped where that is not possible.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PtyHarness.h"
#include "ScreenChecks.h"
#include "TempDirectory.h"

namespace {

namespace fs = std::filesystem;

struct EditionCase {
    const char* name;
    const char* executable;
    std::string dataFile;
    std::string hitAnyKey;  // the error report's last line
    testing::AssertionResult (*waitForMenu)(PtySession&);
    // The whole line for a failed read or rewrite, given the path and the reason.
    std::function<std::string(bool rewrite, const std::string& path, const std::string& reason)>
        line;
};

const EditionCase English{
    "English",
    VELDANPC_PATH,
    "VELDANPC.DAT",
    "Hit any key to return to system",
    WaitForEnglishMenu,
    [](bool rewrite, const std::string& path, const std::string& reason) {
        return std::string("VELDANPC: ") +
               (rewrite ? "rewriting the data file " : "reading the data file ") + path +
               " failed: " + reason + "; the data file is unchanged.\n";
    }};
const EditionCase Japanese{
    "Japanese",
    VELDAN_PATH,
    "VELDAN.DAT",
    "何かキーを押してください",
    WaitForJapaneseMenu,
    [](bool rewrite, const std::string& path, const std::string& reason) {
        return "VELDAN: データファイル " + path + " の" + (rewrite ? "書き換え" : "読み込み") +
               "に失敗しました: " + reason + "。データファイルは変更されていません。\n";
    }};

// How the failure comes about.
enum class Cause {
    LfLineEnds,       // the file's lines end in LF alone
    Short,            // ten lines only
    NumberTooLarge,   // a record's number beyond double precision
    Fifo,             // a FIFO in the file's place
    Device,           // a link to /dev/null
    Directory,        // a directory in the file's place
    Unreadable,       // root's file, mode 0600, read by nobody
    ShortAtRewrite,   // cut to ten lines between the start and a selection
    LockedDirectory,  // a selection by nobody in root's directory of mode 0555
    FullDisk,         // a selection on a full disk
};

struct FailureCase {
    const char* name;
    Cause cause;
    bool rewrite;
    // The reason in each edition; "@PATH@" stands for the file's path.
    std::string english;
    std::string japanese;
};

const FailureCase FailureCases[] = {
    {"LfLineEnds", Cause::LfLineEnds, false,
     "its lines end in LF alone, and it needs CR LF line ends; convert it with "
     "sed -i 's/$/\\r/' @PATH@ (or unix2dos)",
     "行末が LF だけですが、CR LF の行末が必要です。sed -i 's/$/\\r/' @PATH@（または unix2dos）"
     "で変換してください"},
    {"Short", Cause::Short, false, "it ends before line 11 of the 27 it must have",
     "必要な 27 行のうち 11 行目の前で終わっています"},
    {"NumberTooLarge", Cause::NumberTooLarge, false, "a number in one of its records is too large",
     "レコードの数値が大きすぎます"},
    {"Fifo", Cause::Fifo, false, "it is a FIFO, not a regular file",
     "FIFO であり、通常のファイルではありません"},
    {"Device", Cause::Device, false, "it is a device, not a regular file",
     "デバイスであり、通常のファイルではありません"},
    {"Directory", Cause::Directory, false, "it is a directory, not a file",
     "ディレクトリであり、ファイルではありません"},
    {"Unreadable", Cause::Unreadable, false, "permission denied", "アクセスが許可されていません"},
    {"ShortAtRewrite", Cause::ShortAtRewrite, true, "it ends before line 11 of the 27 it must have",
     "必要な 27 行のうち 11 行目の前で終わっています"},
    {"LockedDirectory", Cause::LockedDirectory, true, "permission denied",
     "アクセスが許可されていません"},
    {"FullDisk", Cause::FullDisk, true, "no space left on the disk", "ディスクに空きがありません"},
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string ShortFile() {
    const std::vector<std::string> lines = ExampleDataLines();
    return DataFileBytes({lines.begin(), lines.begin() + 10});
}

bool Runs(const std::string& command) { return std::system(command.c_str()) == 0; }

class PlainWordsTest
    : public testing::TestWithParam<std::tuple<const EditionCase*, const FailureCase*>> {
protected:
    ~PlainWordsTest() override {
        if (!mounted.empty()) Runs("umount " + mounted);
    }
    TempDirectory directory;
    std::string mounted;  // a file system mounted for the test, taken away after it
};

TEST_P(PlainWordsTest, OneLineOnStandardErrorAfterTheReport) {
    const EditionCase& edition = *std::get<0>(GetParam());
    const FailureCase& failure = *std::get<1>(GetParam());
    const Cause cause = failure.cause;
    const bool asNobody =
        (cause == Cause::Unreadable || cause == Cause::LockedDirectory) && geteuid() == 0;
    if (asNobody && !Runs("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null")) {
        GTEST_SKIP() << "cannot run as nobody";
    }

    const std::string work = directory.File("work");
    fs::create_directory(work);
    char real[PATH_MAX];
    ASSERT_NE(nullptr, realpath(work.c_str(), real));
    const std::string path = std::string(real) + "/" + edition.dataFile;
    const std::string errors = directory.File("errors.txt");
    directory.Write("errors.txt", "");
    std::string original = cause == Cause::Short ? ShortFile() : ExampleDataFile();
    if (cause == Cause::NumberTooLarge) original.replace(original.find("136.9200"), 8, "  1E999 ");
    if (cause == Cause::LfLineEnds) std::erase(original, '\r');
    switch (cause) {
        case Cause::Fifo: ASSERT_EQ(0, mkfifo(path.c_str(), 0644)); break;
        case Cause::Device: fs::create_symlink("/dev/null", path); break;
        case Cause::Directory: fs::create_directory(path); break;
        case Cause::FullDisk:
            // A disk of four pages: the data file takes one, a filler the rest.
            if (!Runs("mount -t tmpfs -o size=16k tmpfs " + work + " 2>/dev/null")) {
                GTEST_SKIP() << "cannot mount a small file system";
            }
            mounted = work;
            directory.Write("work/" + edition.dataFile, original);
            Runs("dd if=/dev/zero of=" + work + "/filler bs=1k 2>/dev/null; true");
            break;
        default: directory.Write("work/" + edition.dataFile, original); break;
    }
    if (asNobody) {
        chmod(directory.Path().c_str(), 0755);
        chmod(errors.c_str(), 0666);
        chmod(path.c_str(), cause == Cause::Unreadable ? 0600 : 0666);
        chmod(work.c_str(), 0555);
    }

    SessionOptions options;
    options.directory = work;
    const std::string run = "\"$0\" 2>\"$1\"";
    if (asNobody) {
        // The build tree may lie in a folder only its owner can enter (a clone in a mktemp
        // folder): nobody runs a copy of the program from the test's own folder.
        const std::string program =
            directory.File(fs::path(edition.executable).filename().string());
        fs::copy_file(edition.executable, program);
        chmod(program.c_str(), 0755);
        options.argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                        "--clear-groups",   "/bin/sh",       "-c",
                        "exec " + run,      program,         errors};
    } else {
        options.argv = {"/bin/sh", "-c", "exec " + run, edition.executable, errors};
    }
    PtySession session(options);

    if (failure.rewrite) {
        ASSERT_TRUE(edition.waitForMenu(session));
        if (cause == Cause::ShortAtRewrite)
            directory.Write("work/" + edition.dataFile, ShortFile());
        session.Type("32");
    }
    ASSERT_TRUE(session.WaitUntil([&] {
        for (int row = 1; row <= 24; ++row) {
            if (session.Text(row, 1, DisplayColumns(edition.hitAnyKey)) == edition.hitAnyKey) {
                return true;
            }
        }
        return false;
    })) << session.ScreenText();
    PressKeyAfterPause(session);
    EXPECT_EQ(1, session.WaitExit());
    chmod(work.c_str(), 0755);

    const std::string reason = Replaced(
        std::string(&edition == &English ? failure.english : failure.japanese), "@PATH@", path);
    EXPECT_EQ(edition.line(failure.rewrite, path, reason), directory.Read("errors.txt"));
    // Unchanged, and nothing left beside it.
    if (cause == Cause::ShortAtRewrite) {
        EXPECT_EQ(ShortFile(), directory.Read("work/" + edition.dataFile));
    } else if (fs::is_regular_file(path)) {
        EXPECT_EQ(original, directory.Read("work/" + edition.dataFile));
    }
    std::string left;
    for (const auto& entry : fs::directory_iterator(work)) {
        if (entry.path().filename() != "filler") left += entry.path().filename().string() + "\n";
    }
    EXPECT_EQ(edition.dataFile + "\n", left);
}

INSTANTIATE_TEST_SUITE_P(Failures, PlainWordsTest,
                         testing::Combine(testing::Values(&English, &Japanese),
                                          testing::ValuesIn([] {
                                              std::vector<const FailureCase*> rows;
                                              for (const FailureCase& row : FailureCases) {
                                                  rows.push_back(&row);
                                              }
                                              return rows;
                                          }())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)->name) +
                                    std::get<1>(info.param)->name;
                         });

}  // namespace
