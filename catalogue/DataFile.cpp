// The catalogue store: the two lists of record texts and the data file they are read from and
// written back to. The file is open only inside LoadDataFile and SaveDataFile.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "Console.h"
#include "DataFileText.h"
#include "Edition.h"

// ---- Records --------------------------------------------------------------------------------

std::string DataFileName;
std::array<std::string, ListSize> LocationList;
std::array<std::string, ListSize> SatelliteList;
std::string CurrentLocationRecord;
std::string CurrentSatelliteRecord;

// ---- The file as text -----------------------------------------------------------------------

std::vector<std::string> SplitLines(std::string_view bytes, std::size_t maxLines) {
    // Nothing after a Ctrl-Z is part of the file, and NUL bytes count nowhere: not in a line
    // and not between a CR and its LF.
    std::string text;
    for (const char byte : bytes.substr(0, bytes.find('\x1A'))) {
        if (byte != '\0') text += byte;
    }

    std::vector<std::string> lines;
    std::string line;
    bool started = false;     // the current line has taken at least one byte
    bool afterStrayLf = false;  // the last byte taken was a LF that stayed in the line
    for (std::size_t at = 0; at < text.size() && lines.size() < maxLines; ++at) {
        const char byte = text[at];
        if (byte == '\r' && !afterStrayLf) {
            lines.push_back(std::move(line));
            line.clear();
            started = false;
            if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
            continue;
        }
        line += byte;
        started = true;
        afterStrayLf = byte == '\n';
    }
    if (started && lines.size() < maxLines) lines.push_back(std::move(line));
    return lines;
}

std::string EntryFromLine(std::string_view line) {
    if (line.size() <= EntryPrefixLength) return {};
    return std::string(line.substr(EntryPrefixLength, MaxRecordLength));
}

std::string EntryLine(int index, std::string_view record) {
    return PlainNumberText(index, Precision::Single) + std::string(record);
}

std::string DataFileText(const EditionTexts& texts,
                         const std::array<std::string, ListSize>& locations,
                         const std::array<std::string, ListSize>& satellites) {
    std::string text;
    const auto line = [&text](std::string_view bytes) {
        text += bytes;
        text += "\r\n";
    };
    for (const std::string& header : texts.fileHeader) line(header);
    for (int index = 0; index < ListSize; ++index) line(EntryLine(index, locations[index]));
    for (const std::string& header : texts.fileSatelliteHeader) line(header);
    for (int index = 0; index < ListSize; ++index) line(EntryLine(index, satellites[index]));
    return text;
}

// ---- Reading --------------------------------------------------------------------------------

namespace {

// The run-time error for a data file that is there but cannot be read.
int ReadErrorNumber(int error) {
    switch (error) {
    case ENOENT: return FileNotFound;
    case EACCES:
    case EPERM: return PermissionDenied;
    default: return PathFileAccessError;
    }
}

// All bytes of the data file, or the run-time error number in error.
std::string ReadDataFileBytes(int& error) {
    error = 0;
    const int file = open(DataFileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        error = ReadErrorNumber(errno);
        return {};
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(file, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = ReadErrorNumber(errno);
            break;
        }
    }
    close(file);
    return bytes;
}

}  // namespace

// Five header lines, ten location entries, two header lines, ten satellite entries; the header
// lines and the printed indices are skipped unread, so a line's place alone decides its entry.
// Anything after the 27th line is never looked at.
void LoadDataFile() {
    std::string bytes;
    int error = 0;
    {
        // A restart now would read the file again while it is still open: it waits.
        RestartHold hold;
        bytes = ReadDataFileBytes(error);
    }
    if (error != 0) RunTimeError(error);

    const std::vector<std::string> lines = SplitLines(bytes, FileLineCount);
    std::size_t next = 0;
    const auto readLine = [&]() -> const std::string& {
        if (next == lines.size()) RunTimeError(InputPastEndOfFile);
        return lines[next++];
    };
    for (std::size_t header = 0; header < Edition->texts.fileHeader.size(); ++header) readLine();
    for (std::string& entry : LocationList) entry = EntryFromLine(readLine());
    for (std::size_t header = 0; header < Edition->texts.fileSatelliteHeader.size(); ++header) {
        readLine();
    }
    for (std::string& entry : SatelliteList) entry = EntryFromLine(readLine());
}

// ---- Writing --------------------------------------------------------------------------------

namespace {

// The run-time error for a failed step of the rewrite.
int WriteErrorNumber(int error) {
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

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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

// Replaces the file at name by one holding bytes, so that the old file stays whole until the
// new one is complete on disk: the new file is written beside it under a unique name, flushed,
// given the old file's mode, and renamed over it. Returns 0 or the run-time error number; on
// an error the old file is as it was and the new one is gone.
int ReplaceFile(const std::string& name, std::string_view bytes) {
    // A data file reached through a symbolic link is rewritten where the link points; renaming
    // over the link itself would cut it loose.
    std::string path = name;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* target = realpath(path.c_str(), nullptr)) {
            path = target;
            std::free(target);
        }
    }

    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return WriteErrorNumber(errno);
    mode_t mode = 0;
    if (exists) {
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

    std::string temporary = path + ".XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0) return WriteErrorNumber(errno);

    int error = 0;
    // The owner goes first: a change of owner clears set-id bits, which fchmod then restores.
    if (exists) KeepOwner(file, old);
    if (fchmod(file, mode) != 0 || !WriteAll(file, bytes) || fsync(file) != 0) {
        error = WriteErrorNumber(errno);
    }
    if (close(file) != 0 && error == 0) error = WriteErrorNumber(errno);
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) {
        error = WriteErrorNumber(errno);
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }

    // The rename itself reaches the disk with the directory. The old file is gone by now, so a
    // failure here has nothing left to undo.
    const int directory = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return 0;
}

}  // namespace

// Rewrites the data file from both lists with the edition's header lines. A restart asked for
// meanwhile waits until the file is closed, and a failure leaves the previous file whole.
void SaveDataFile() {
    const std::string text = DataFileText(Edition->texts, LocationList, SatelliteList);
    int error = 0;
    {
        RestartHold hold;
        FileSizeSignalIgnored noSignal;
        error = ReplaceFile(DataFileName, text);
    }
    if (error != 0) RunTimeError(error);
}
