// The catalogue store: the two lists of record texts and the data file they are read from and
// written back to. The file is open only inside LoadDataFile and SaveDataFile.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "Catalogue.h"
#include "Console.h"
#include "DataFileText.h"
#include "Edition.h"

// ---- Records --------------------------------------------------------------------------------

std::string DataFileName;
RecordList LocationList;
RecordList SatelliteList;
std::string CurrentLocationRecord;
std::string CurrentSatelliteRecord;

// ---- The file as text -----------------------------------------------------------------------

namespace {

constexpr std::size_t LocationHeaderLines = std::tuple_size_v<decltype(EditionTexts::fileHeader)>;
constexpr std::size_t SatelliteHeaderLines =
    std::tuple_size_v<decltype(EditionTexts::fileSatelliteHeader)>;
static_assert(LocationHeaderLines + SatelliteHeaderLines + 2 * ListSize == FileLineCount);

void FinishLine(LineSplit& split) {
    split.lines.push_back(std::move(split.line));
    split.line.clear();
    split.started = false;
    split.afterStrayLf = false;
    if (split.lines.size() >= split.maxLines) split.done = true;
}

// A file can hold long runs of NUL bytes (a sparse file holds nothing else): they are passed
// over a block at a time, by the C library's comparison.
constexpr std::size_t NulBlock = 4096;
constexpr char NulBytes[NulBlock] = {};

// The first position from `from` on whose byte is not NUL, or the end.
std::size_t FirstNonNul(std::string_view bytes, std::size_t from) {
    while (bytes.size() - from >= NulBlock &&
           std::memcmp(bytes.data() + from, NulBytes, NulBlock) == 0) {
        from += NulBlock;
    }
    while (from < bytes.size() && bytes[from] == '\0') ++from;
    return from;
}

// One past the last byte before `to`, and not before `from`, that is not NUL; or `from`.
std::size_t EndOfNonNul(std::string_view bytes, std::size_t from, std::size_t to) {
    while (to - from >= NulBlock &&
           std::memcmp(bytes.data() + to - NulBlock, NulBytes, NulBlock) == 0) {
        to -= NulBlock;
    }
    while (to > from && bytes[to - 1] == '\0') --to;
    return to;
}

}  // namespace

void SplitBytes(LineSplit& split, std::string_view bytes) {
    if (split.done) return;
    // Nothing after a Ctrl-Z is part of the file.
    const std::size_t endOfFile = bytes.find('\x1A');
    bytes = bytes.substr(0, endOfFile);
    std::size_t at = 0;
    while (at < bytes.size() && !split.done) {
        if (split.line.size() >= split.keep && !split.afterCr) {
            // The rest of a long line streams past unkept. Only a CR can end it, and the last
            // character before that CR decides whether it does.
            const std::size_t cr = bytes.find('\r', at);
            const std::size_t stop = cr == std::string_view::npos ? bytes.size() : cr;
            const std::size_t last = EndOfNonNul(bytes, at, stop);
            if (last > at) {
                split.started = true;
                split.afterStrayLf = bytes[last - 1] == '\n';
            }
            at = stop;
            if (at == bytes.size()) break;
        }
        const char byte = bytes[at++];
        if (byte == '\0') {
            at = FirstNonNul(bytes, at);
            continue;
        }
        if (split.afterCr) {
            split.afterCr = false;
            if (byte == '\n') continue;
        }
        if (byte == '\r' && !split.afterStrayLf) {
            FinishLine(split);
            split.afterCr = true;
            continue;
        }
        if (split.line.size() < split.keep) split.line += byte;
        split.started = true;
        split.afterStrayLf = byte == '\n';
    }
    if (endOfFile != std::string_view::npos) SplitEnd(split);
}

void SplitEnd(LineSplit& split) {
    if (!split.done && split.started) FinishLine(split);
    split.done = true;
}

std::vector<std::string> SplitLines(std::string_view bytes, std::size_t maxLines,
                                    std::size_t keep) {
    LineSplit split;
    split.maxLines = maxLines;
    split.keep = keep;
    split.done = maxLines == 0;
    SplitBytes(split, bytes);
    SplitEnd(split);
    return std::move(split.lines);
}

std::string EntryFromLine(std::string_view line) {
    if (line.size() <= EntryPrefixLength) return {};
    return std::string(line.substr(EntryPrefixLength, MaxRecordLength));
}

bool ListsFromLines(const std::vector<std::string>& lines, RecordList& locations,
                    RecordList& satellites) {
    if (lines.size() < FileLineCount) return false;
    constexpr std::size_t FirstSatellite = LocationHeaderLines + ListSize + SatelliteHeaderLines;
    for (std::size_t index = 0; index < ListSize; ++index) {
        locations[index] = EntryFromLine(lines[LocationHeaderLines + index]);
        satellites[index] = EntryFromLine(lines[FirstSatellite + index]);
    }
    return true;
}

bool ListsFromText(std::string_view bytes, RecordList& locations, RecordList& satellites) {
    return ListsFromLines(SplitLines(bytes, FileLineCount, KeptLineLength), locations, satellites);
}

std::string EntryLine(int index, std::string_view record, bool lastLine) {
    std::string line = PlainNumberText(index, Precision::Single);
    if (!record.empty() && record.front() == '\r') line[EntryPrefixLength - 1] = '\n';
    line += record;
    if (!record.empty() && record.back() == '\n') {
        if (lastLine) return line;
        line += '\r';
    }
    return line + "\r\n";
}

std::string DataFileText(const EditionTexts& texts, const RecordList& locations,
                         const RecordList& satellites) {
    std::string text;
    for (const std::string& header : texts.fileHeader) text += header + "\r\n";
    for (int index = 0; index < ListSize; ++index) {
        text += EntryLine(index, locations[index], false);
    }
    for (const std::string& header : texts.fileSatelliteHeader) text += header + "\r\n";
    for (int index = 0; index < ListSize; ++index) {
        text += EntryLine(index, satellites[index], index == ListSize - 1);
    }
    return text;
}

// ---- Files beside the data file -------------------------------------------------------------

namespace {

// A rewrite's new file is "<data file>.rewrite-" and six letters or digits (mkstemp's).
constexpr std::string_view RewriteMark = ".rewrite-";
constexpr std::size_t RewriteRandomLength = 6;

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a rewrite replaces. A data file reached through a symbolic link is rewritten where
// the link points; renaming over the link itself would cut it loose.
std::string RewriteTarget(const std::string& name) {
    struct stat link {};
    if (lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* target = realpath(name.c_str(), nullptr)) {
            std::string path = target;
            std::free(target);
            return path;
        }
    }
    return name;
}

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool IsRewriteFileName(std::string_view name, std::string_view dataFile) {
    if (name.size() != dataFile.size() + RewriteMark.size() + RewriteRandomLength) return false;
    if (name.substr(0, dataFile.size()) != dataFile) return false;
    if (name.substr(dataFile.size(), RewriteMark.size()) != RewriteMark) return false;
    for (const char c : name.substr(name.size() - RewriteRandomLength)) {
        const bool letterOrDigit =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letterOrDigit) return false;
    }
    return true;
}

// Removes what rewrites cut short (by SIGKILL, a crash, a power cut) left beside the data file.
// A rewrite holds an exclusive flock on its new file from creation to rename, so a file whose
// lock can be taken at once is no running copy's; it is removed while the lock is held, and
// only if its name still holds that very file.
void RemoveLeftoverRewrites() {
    const std::string target = RewriteTarget(DataFileName);
    const std::string directory = DirectoryOf(target);
    const std::string dataFile = BaseNameOf(target);
    DIR* entries = opendir(directory.c_str());
    if (entries == nullptr) return;
    while (const dirent* entry = readdir(entries)) {
        if (!IsRewriteFileName(entry->d_name, dataFile)) continue;
        const std::string path = directory + "/" + entry->d_name;
        const int file =
            open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file < 0) continue;
        struct stat opened {
        }, named{};
        if (fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) &&
            flock(file, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
            SameFile(opened, named)) {
            unlink(path.c_str());
        }
        close(file);
    }
    closedir(entries);
}

}  // namespace

// ---- Reading --------------------------------------------------------------------------------

namespace {

constexpr std::size_t ReadChunk = 256 * 1024;
// A long read still acts on the break and on termination signals, this often.
constexpr std::size_t InterruptCheckBytes = 4 * 1024 * 1024;

// The run-time error for a data file that is there but cannot be read.
RunTimeErrorNumber ReadErrorNumber(int error) {
    switch (error) {
        case ENOENT: return FileNotFound;
        case EACCES:
        case EPERM: return PermissionDenied;
        default: return PathFileAccessError;
    }
}

// Only a regular file, or a link to one, is a data file: a FIFO would wait for a writer for
// ever and a device need never end. So the open does not wait, and the kind of file is checked
// on what was opened. The open file, or -1 and the run-time error.
Outcome<int> OpenDataFile() {
    const int file = open(DataFileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return {-1, ReadErrorNumber(errno)};
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        return {-1, PathFileAccessError};
    }
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    return {file, NoError};
}

// The lines of the data file the load uses, as much of each as it keeps; the file is read only
// until they are complete; or the run-time error, with the lines read before it.
Outcome<std::vector<std::string>> ReadDataFileLines() {
    const Outcome<int> opened = OpenDataFile();
    if (opened.error != NoError) return {{}, opened.error};
    const int file = opened.value;
    RunTimeErrorNumber error = NoError;
    LineSplit split;
    std::string buffer(ReadChunk, '\0');
    std::size_t sinceCheck = 0;
    while (!split.done) {
        const ssize_t got = read(file, buffer.data(), buffer.size());
        if (got > 0) {
            SplitBytes(split, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            sinceCheck += static_cast<std::size_t>(got);
            if (sinceCheck >= InterruptCheckBytes) {
                sinceCheck = 0;
                CheckInterrupts();
            }
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = ReadErrorNumber(errno);
            break;
        }
    }
    SplitEnd(split);
    close(file);
    return {std::move(split.lines), error};
}

// The line that tells where the missing data file was looked for and where a sample is.
std::string MissingFileNote() {
    std::string directory = ".";
    if (char* current = getcwd(nullptr, 0)) {
        directory = current;
        std::free(current);
    }
    const std::string& name = DataFileName;
    if (name.find('/') != std::string::npos) {
        directory = name.front() == '/' ? DirectoryOf(name) : directory + "/" + DirectoryOf(name);
    }
    return FillIn(Edition->texts.missingFileNote, {{"{file}", BaseNameOf(name)},
                                                   {"{directory}", directory},
                                                   {"{samples}", InstalledSampleDirectory()}});
}

}  // namespace

// Five header lines, ten location entries, two header lines, ten satellite entries; the header
// lines and the printed indices are skipped unread, so a line's place alone decides its entry.
// Anything after the 27th line is never read, nor more of a line than a record can use.
void LoadDataFile() {
    Outcome<std::vector<std::string>> read;
    {
        // A restart now would read the file again while it is still open: it waits.
        RestartHold hold;
        RemoveLeftoverRewrites();
        read = ReadDataFileLines();
    }
    if (read.error == FileNotFound) Keyboard.leavingNote = MissingFileNote();
    if (read.error != NoError) RunTimeError(read.error);
    if (!ListsFromLines(read.value, LocationList, SatelliteList)) {
        RunTimeError(InputPastEndOfFile);
    }
}

// ---- Writing --------------------------------------------------------------------------------

namespace {

// The run-time error for a failed step of the rewrite.
RunTimeErrorNumber WriteErrorNumber(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return DiskFull;
        case EACCES:
        case EPERM: return PermissionDenied;
        default: return PathFileAccessError;
    }
}

// A file-size limit must end the write with EFBIG ("Disk full", the new file removed), not end
// the program by SIGXFSZ with the new file half written beside the old one.
struct FileSizeSignalIgnored {
    struct sigaction previous {};
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous);
    }
    ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &previous, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
};

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(file, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Gives the new file the old one's owner and group as far as this user may: a rewrite by root
// must not take a user's data file away from its owner. Failing that, the file stays ours.
void KeepOwner(int file, const struct stat& old) {
    if (old.st_uid == geteuid() && old.st_gid == getegid()) return;
    if (fchown(file, old.st_uid, old.st_gid) == 0) return;
    [[maybe_unused]] const int groupOnly = fchown(file, static_cast<uid_t>(-1), old.st_gid);
}

// A new file beside path under a name of its own, locked for as long as it is open (see
// RemoveLeftoverRewrites). A copy of the program that starts in the moment between the
// creation and the lock may take the new file for a leftover and remove it: then another is
// made. The open file, or -1 and the run-time error.
Outcome<int> CreateRewriteFile(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        temporary = path + std::string(RewriteMark) + std::string(RewriteRandomLength, 'X');
        const int file = mkostemp(temporary.data(), O_CLOEXEC);
        if (file < 0) return {-1, WriteErrorNumber(errno)};
        // Where the file system has no locks, no start can take the lock either, and so none
        // removes anything.
        while (flock(file, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat opened {
        }, named{};
        if (fstat(file, &opened) == 0 && lstat(temporary.c_str(), &named) == 0 &&
            SameFile(opened, named)) {
            return {file, NoError};
        }
        close(file);
    }
    return {-1, WriteErrorNumber(EEXIST)};
}

// Replaces the file at name by one holding bytes, so that the old file stays whole until the
// new one is complete on disk: the new file is written beside it under a unique name, flushed,
// given the old file's mode, and renamed over it. On an error the old file is as it was and the
// new one is gone.
RunTimeErrorNumber ReplaceFile(const std::string& name, std::string_view bytes) {
    const std::string path = RewriteTarget(name);

    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return WriteErrorNumber(errno);
    mode_t mode = 0;
    if (exists) {
        // Only a regular file is a data file: a FIFO, a device or a directory is not replaced.
        if (!S_ISREG(old.st_mode)) return PathFileAccessError;
        // A read-only data file is refused, not replaced; the mode bits count even for root,
        // whom access() lets write anything.
        if ((old.st_mode & 0222) == 0) return PathFileAccessError;
        if (access(path.c_str(), W_OK) != 0) {
            return errno == EACCES || errno == EROFS ? PathFileAccessError
                                                     : WriteErrorNumber(errno);
        }
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    std::string temporary;
    const Outcome<int> created = CreateRewriteFile(path, temporary);
    if (created.error != NoError) return created.error;
    const int file = created.value;

    RunTimeErrorNumber error = NoError;
    // The owner goes first: a change of owner clears set-id bits, which fchmod then restores.
    if (exists) KeepOwner(file, old);
    if (fchmod(file, mode) != 0 || !WriteAll(file, bytes) || fsync(file) != 0) {
        error = WriteErrorNumber(errno);
    }
    // The lock is held over the rename: until then the new file is this rewrite's alone.
    if (error == NoError && rename(temporary.c_str(), path.c_str()) != 0) {
        error = WriteErrorNumber(errno);
    }
    if (error != NoError) unlink(temporary.c_str());
    close(file);
    if (error != NoError) return error;

    // The rename itself reaches the disk with the directory. The old file is gone by now, so a
    // failure here has nothing left to undo.
    const int directory = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return NoError;
}

}  // namespace

// Rewrites the data file from both lists with the edition's header lines. A restart asked for
// meanwhile waits until the file is closed, and a failure leaves the previous file whole.
void SaveDataFile() {
    const std::string text = DataFileText(Edition->texts, LocationList, SatelliteList);
    RunTimeErrorNumber error = NoError;
    {
        RestartHold hold;
        FileSizeSignalIgnored noSignal;
        error = ReplaceFile(DataFileName, text);
    }
    if (error != NoError) RunTimeError(error);
}
