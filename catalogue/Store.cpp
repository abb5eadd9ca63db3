// The catalogue store: the data file read into its lists and written back after a selection,
// records parsed into values, and the words that tell a person what went wrong.
#include "Store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "DataFileText.h"
#include "FileReplace.h"
#include "NumberReading.h"

namespace {

constexpr std::size_t ReadChunk = 256 * 1024;
// How often a long read reports its progress.
constexpr std::size_t ProgressBytes = 4 * 1024 * 1024;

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
// on what was opened. The open file, or -1 with the error and its detail filled in.
int OpenDataFile(const std::string& path, RunTimeErrorNumber& error, StoreFailure& failure) {
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        failure.systemError = errno;
        if (errno == ENOENT) failure.kind = DataFileKind::Missing;
        error = ReadErrorNumber(errno);
        return -1;
    }
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        failure.kind = KindOf(status);
        error = PathFileAccessError;
        close(file);
        return -1;
    }
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    return file;
}

// What a file too short for 27 lines lacks: the first line missing, and whether its lines end
// in LF alone (the whole file is then one line). cr and lf: the file holds such a byte before
// any Ctrl-Z.
void DescribeShortFile(std::size_t lines, bool cr, bool lf, StoreFailure& failure) {
    failure.missingLine = lines + 1;
    failure.lfLineEnds = lf && !cr;
}

// The bytes before the first Ctrl-Z: the only ones the line rule reads.
std::string_view BeforeEndMark(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\x1A'));
}

// The whole content of an open file, holes included (as NUL bytes); false and errno on error.
bool ReadWhole(int file, std::string& bytes) {
    bytes.clear();
    std::string buffer(ReadChunk, '\0');
    for (;;) {
        const ssize_t got = read(file, buffer.data(), buffer.size());
        if (got > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got == 0) {
            return true;
        } else if (errno != EINTR) {
            return false;
        }
    }
}

// Entry 0's line of the list given to `record`, every other byte of the file kept. The record
// takes the place of the line's first 73 characters (the printed index and the record the load
// reads), and the rest of the line stays. Where a record holding a CR or a LF would read back
// otherwise beside what follows, the whole line is replaced as the program writes one; failing
// that too, the whole file is written as the program writes it.
std::string WithEntryZero(std::string_view bytes, const EditionTexts& texts, CatalogueList list,
                          std::string_view record, const CatalogueLists& expected) {
    const std::size_t line =
        list == CatalogueList::Locations ? FirstLocationLine : FirstSatelliteLine;
    const auto readsBack = [&expected](const std::string& candidate) {
        CatalogueLists lists;
        return ListsFromText(candidate, lists.locations, lists.satellites) &&
               lists.locations == expected.locations && lists.satellites == expected.satellites;
    };
    LineSpan span;
    if (FindLine(bytes, line, KeptLineLength, span)) {
        std::string entry = EntryLine(0, record, false);
        const std::string head(bytes.substr(0, span.begin));
        std::string candidate = head + entry.substr(0, entry.size() - 2);
        candidate += bytes.substr(span.keptEnd);
        if (readsBack(candidate)) return candidate;
        candidate = head + entry;
        candidate += bytes.substr(span.next);
        if (readsBack(candidate)) return candidate;
    }
    return DataFileText(texts, expected.locations, expected.satellites);
}

RecordList& ListOf(CatalogueLists& lists, CatalogueList list) {
    return list == CatalogueList::Locations ? lists.locations : lists.satellites;
}

}  // namespace

CatalogueRead ReadCatalogue(const std::string& path, ReadProgress progress) {
    CatalogueRead result;
    result.failure.path = AbsolutePath(path);
    const int file = OpenDataFile(path, result.error, result.failure);
    if (file < 0) return result;

    LineSplit split;
    std::string buffer(ReadChunk, '\0');
    bool cr = false;
    bool lf = false;
    off_t offset = 0;
    std::size_t sinceProgress = 0;
    while (!split.done) {
        // A hole reads as NUL bytes, which the line rule drops: it is skipped unread. Where the
        // file system cannot tell, every byte is read.
        const off_t data = lseek(file, offset, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
        if (data > offset) offset = data;
        const ssize_t got = pread(file, buffer.data(), buffer.size(), offset);
        if (got > 0) {
            const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
            const std::string_view counted = BeforeEndMark(bytes);
            cr = cr || counted.find('\r') != std::string_view::npos;
            lf = lf || counted.find('\n') != std::string_view::npos;
            SplitBytes(split, bytes);
            offset += got;
            sinceProgress += static_cast<std::size_t>(got);
            if (sinceProgress >= ProgressBytes) {
                sinceProgress = 0;
                if (progress != nullptr) progress();
            }
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            result.failure.systemError = errno;
            result.error = ReadErrorNumber(errno);
            break;
        }
    }
    close(file);
    if (result.error != NoError) return result;
    SplitEnd(split);
    if (!ListsFromLines(split.lines, result.value.locations, result.value.satellites)) {
        result.error = InputPastEndOfFile;
        DescribeShortFile(split.lines.size(), cr, lf, result.failure);
    }
    return result;
}

CatalogueRewrite RewriteEntryZero(const std::string& path, const EditionTexts& texts,
                                  CatalogueList list, std::string_view record,
                                  const CatalogueLists& lists) {
    CatalogueRewrite rewrite;
    const std::string target = RewriteTarget(path);
    rewrite.failure.path = AbsolutePath(target);
    const auto failed = [&rewrite](RunTimeErrorNumber error) {
        rewrite.error = error;
        return rewrite;
    };

    // The file locked is the file the path names: a rewrite that waited for the lock while
    // another renamed its new file into place locks that one instead.
    int file = -1;
    for (;;) {
        RunTimeErrorNumber error = NoError;
        StoreFailure opening;
        file = OpenDataFile(target, error, opening);
        if (file < 0 && opening.kind == DataFileKind::Missing) {
            // No file to keep anything of: it is written afresh, as the program writes it.
            rewrite.value = lists;
            ListOf(rewrite.value, list)[0] = std::string(record);
            const Outcome<StoreFailure> written = WriteCatalogue(target, texts, rewrite.value);
            rewrite.failure = written.value;
            return failed(written.error);
        }
        if (file < 0) {
            opening.path = rewrite.failure.path;
            rewrite.failure = opening;
            return failed(error);
        }
        // Where the file system has no locks, none can be waited for either.
        while (flock(file, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat locked {
        }, named{};
        if (fstat(file, &locked) == 0 && stat(target.c_str(), &named) == 0 &&
            SameFile(locked, named)) {
            break;
        }
        close(file);
    }

    std::string bytes;
    if (!ReadWhole(file, bytes)) {
        rewrite.failure.systemError = errno;
        close(file);
        return failed(ReadErrorNumber(rewrite.failure.systemError));
    }
    CatalogueLists now;
    if (!ListsFromText(bytes, now.locations, now.satellites)) {
        close(file);
        const std::string_view read = BeforeEndMark(bytes);
        DescribeShortFile(SplitLines(bytes, FileLineCount, KeptLineLength).size(),
                          read.find('\r') != std::string_view::npos,
                          read.find('\n') != std::string_view::npos, rewrite.failure);
        return failed(InputPastEndOfFile);
    }
    ListOf(now, list)[0] = std::string(record);
    const std::string replaced = WithEntryZero(bytes, texts, list, record, now);
    bytes = {};
    // The lock on the old file is held until the new one has taken its name.
    const Outcome<StoreFailure> written = ReplaceFile(target, replaced);
    close(file);
    if (written.error != NoError) {
        rewrite.failure = written.value;
        rewrite.failure.path = AbsolutePath(target);
        return failed(written.error);
    }
    rewrite.value = now;
    return rewrite;
}

Outcome<StoreFailure> WriteCatalogue(const std::string& path, const EditionTexts& texts,
                                     const CatalogueLists& lists) {
    const std::string target = RewriteTarget(path);
    Outcome<StoreFailure> written =
        ReplaceFile(target, DataFileText(texts, lists.locations, lists.satellites));
    written.value.path = AbsolutePath(target);
    return written;
}

// ---- Records --------------------------------------------------------------------------------

namespace {

// Record character positions, counted from 1.
constexpr std::size_t NameLength = 25;         // characters 1 to 25
constexpr std::size_t FirstNumberStart = 30;   // characters 30 to 37
constexpr std::size_t SecondNumberStart = 40;  // characters 40 to 47
constexpr std::size_t NumberLength = 8;

// Characters first to first + length - 1 of the record, as far as the record goes; empty when
// the field starts beyond its end.
std::string_view Field(std::string_view record, std::size_t first, std::size_t length) {
    if (first > record.size()) return {};
    return record.substr(first - 1, length);
}

}  // namespace

Outcome<RecordValues> ParseRecord(std::string_view record, double radiansPerDegree) {
    Outcome<RecordValues> parsed;
    const Outcome<double> first = ReadNumber(Field(record, FirstNumberStart, NumberLength));
    if (first.error != NoError) return {{}, first.error};
    const Outcome<double> second = ReadNumber(Field(record, SecondNumberStart, NumberLength));
    if (second.error != NoError) return {{}, second.error};
    parsed.value.name = std::string(Field(record, 1, NameLength));
    parsed.value.firstDegrees = first.value;
    parsed.value.secondDegrees = second.value;
    parsed.value.firstRadians = first.value * radiansPerDegree;
    parsed.value.secondRadians = second.value * radiansPerDegree;
    return parsed;
}

// ---- Words for people -----------------------------------------------------------------------

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    char* current = getcwd(nullptr, 0);
    if (current == nullptr) return path;
    std::string absolute = current;
    std::free(current);
    return absolute + "/" + path;
}

std::string InstalledSampleDirectory(const EditionSettings& edition) {
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        const fs::path beside =
            (program.parent_path() / VELDAN_SAMPLE_FROM_PROGRAM).lexically_normal();
        if (fs::is_regular_file(beside / edition.dataFileName, failed)) return beside.string();
    }
    return VELDAN_SAMPLE_DIR;
}

namespace {

std::string Reason(const EditionTexts& texts, RunTimeErrorNumber error,
                   const StoreFailure& failure) {
    switch (failure.kind) {
        case DataFileKind::Directory: return texts.directoryReason;
        case DataFileKind::Fifo: return texts.fifoReason;
        case DataFileKind::Device: return texts.deviceReason;
        case DataFileKind::Other: return texts.notRegularReason;
        case DataFileKind::Regular:
        case DataFileKind::Missing: break;
    }
    if (failure.readOnly) return texts.readOnlyReason;
    if (error == InputPastEndOfFile) {
        if (failure.lfLineEnds) return FillIn(texts.lfLineEndsReason, {{"{path}", failure.path}});
        return FillIn(texts.missingLineReason, {{"{line}", std::to_string(failure.missingLine)}});
    }
    const auto known = texts.systemReasons.find(failure.systemError);
    if (known != texts.systemReasons.end()) return known->second;
    if (failure.systemError != 0) return std::strerror(failure.systemError);
    return "ERR=" + std::to_string(static_cast<int>(error));
}

std::string FailureNote(const EditionTexts& texts, const std::string& action,
                        RunTimeErrorNumber error, const StoreFailure& failure) {
    const std::string reason = Reason(texts, error, failure);
    return FillIn(texts.dataFileNote,
                  {{"{action}", action},
                   {"{path}", failure.path},
                   {"{reason}", reason},
                   {"{state}", failure.unchanged ? texts.fileUnchanged : texts.fileChanged}});
}

}  // namespace

std::string ReadFailureNote(const EditionSettings& edition, RunTimeErrorNumber error,
                            const StoreFailure& failure) {
    const EditionTexts& texts = edition.texts;
    if (error == FileNotFound && failure.kind == DataFileKind::Missing) {
        const std::string file = BaseNameOf(failure.path);
        return FillIn(texts.missingFileNote, {{"{file}", file},
                                              {"{directory}", DirectoryOf(failure.path)},
                                              {"{samples}", InstalledSampleDirectory(edition)}});
    }
    return FailureNote(texts, texts.readAction, error, failure);
}

std::string RewriteFailureNote(const EditionSettings& edition, RunTimeErrorNumber error,
                               const StoreFailure& failure) {
    return FailureNote(edition.texts, edition.texts.rewriteAction, error, failure);
}
