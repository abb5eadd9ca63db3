// Catalogue entries for the commands: the data file read once, without a lock and without
// changing it, and its records parsed without the program-wide records.
#include "Entries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "Charset.h"
#include "DataFileText.h"
#include "NumberReading.h"

namespace {

constexpr std::size_t NameLength = 25;
constexpr std::size_t FirstNumberStart = 30;
constexpr std::size_t SecondNumberStart = 40;
constexpr std::size_t NumberLength = 8;
constexpr std::size_t ReadChunk = 64 * 1024;

std::string_view Field(std::string_view record, std::size_t first, std::size_t length) {
    if (first > record.size()) return {};
    return record.substr(first - 1, length);
}

RunTimeErrorNumber ReadErrorNumber(int error) {
    switch (error) {
        case ENOENT: return FileNotFound;
        case EACCES:
        case EPERM: return PermissionDenied;
        default: return PathFileAccessError;
    }
}

// The error's message as the screen shows it, in UTF-8.
std::string ErrorText(RunTimeErrorNumber error, const EditionSettings& edition) {
    const auto found = edition.errorMessages.find(error);
    return NameText(found != edition.errorMessages.end() ? found->second : edition.unprintableError,
                    edition);
}

std::string CurrentDirectory() {
    std::string directory = ".";
    if (char* current = getcwd(nullptr, 0)) {
        directory = current;
        std::free(current);
    }
    return directory;
}

std::string Replaced(std::string text, std::string_view place, std::string_view value) {
    for (std::size_t at = text.find(place); at != std::string::npos;
         at = text.find(place, at + value.size()))
        text.replace(at, place.size(), value);
    return text;
}

// Only a regular file, or a link to one, is read: a FIFO would wait for a writer for ever.
RunTimeErrorNumber ReadLists(const std::string& name, CatalogueLists& lists) {
    const int file = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return ReadErrorNumber(errno);
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        return PathFileAccessError;
    }
    LineSplit split;
    std::string buffer(ReadChunk, '\0');
    RunTimeErrorNumber error = NoError;
    while (!split.done) {
        const ssize_t got = read(file, buffer.data(), buffer.size());
        if (got > 0) {
            SplitBytes(split, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = ReadErrorNumber(errno);
            break;
        }
    }
    SplitEnd(split);
    close(file);
    if (error != NoError) return error;
    if (!ListsFromLines(split.lines, lists.locations, lists.satellites)) return InputPastEndOfFile;
    return NoError;
}

std::string ListName(bool site) { return site ? "site" : "satellite"; }

// The entry's record, checked to be there and not empty.
RecordFields EntryFields(bool site, int entry, CatalogueLists& lists, const CommandCall& call) {
    const std::string what = ListName(site) + " entry " + std::to_string(entry);
    LoadCatalogueLists(lists, call, what);
    const std::string& record = site ? lists.locations[entry] : lists.satellites[entry];
    const std::string& file = call.edition->dataFileName;
    if (record.empty()) throw CommandFailure{what + " of " + file + " is empty", {}};
    RecordFields fields = ReadRecordFields(record);
    if (fields.error != NoError)
        throw CommandFailure{what + " of " + file + ": " + ErrorText(fields.error, *call.edition), {}};
    return fields;
}

}  // namespace

void LoadCatalogueLists(CatalogueLists& lists, const CommandCall& call, const std::string& what) {
    if (lists.loaded) return;
    const EditionSettings& edition = *call.edition;
    const RunTimeErrorNumber error = ReadLists(edition.dataFileName, lists);
    if (error != NoError) {
        CommandFailure failure{what + ": " + edition.dataFileName + ": " + ErrorText(error, edition),
                               {}};
        if (error == FileNotFound) {
            std::string note = edition.texts.missingFileNote;
            note = Replaced(note, "{file}", edition.dataFileName);
            note = Replaced(note, "{directory}", CurrentDirectory());
            note = Replaced(note, "{samples}", call.sampleDirectory);
            failure.notes.push_back(note);
        }
        throw failure;
    }
    lists.loaded = true;
}

RecordFields ReadRecordFields(std::string_view record) {
    RecordFields fields;
    fields.name = std::string(Field(record, 1, NameLength));
    const Outcome<double> first = ReadNumber(Field(record, FirstNumberStart, NumberLength));
    const Outcome<double> second = ReadNumber(Field(record, SecondNumberStart, NumberLength));
    fields.first = first.value;
    fields.second = second.value;
    fields.error = first.error != NoError ? first.error : second.error;
    return fields;
}

std::string NameText(std::string_view bytes, const EditionSettings& edition) {
    std::string text = TerminalText(bytes, edition.doubleByteText);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

namespace {

// Degrees into radians by the program's factor, as the record parse does.
NamedSite SiteOf(const std::string& bytes, double longitude, double latitude,
                 const EditionSettings& edition) {
    NamedSite named;
    named.site.name = bytes;
    named.site.longitude = longitude * ProgramRadiansPerDegree;
    named.site.latitude = latitude * ProgramRadiansPerDegree;
    named.name = NameText(bytes, edition);
    named.longitude = longitude;
    named.latitude = latitude;
    return named;
}

NamedSatellite SatelliteOf(const std::string& bytes, double longitude, double inclination,
                           const EditionSettings& edition) {
    NamedSatellite named;
    named.satellite.name = bytes;
    named.satellite.longitude = longitude * ProgramRadiansPerDegree;
    named.satellite.inclination = inclination * ProgramRadiansPerDegree;
    named.name = NameText(bytes, edition);
    named.longitude = longitude;
    named.inclination = inclination;
    return named;
}

NamedSatellite SatelliteOfEntry(int entry, CatalogueLists& lists, const CommandCall& call) {
    const RecordFields fields = EntryFields(false, entry, lists, call);
    return SatelliteOf(fields.name, fields.first, fields.second, *call.edition);
}

}  // namespace

// What the command line gives is named as after the manual entry.
NamedSite SiteOfChoice(const SiteChoice& choice, CatalogueLists& lists, const CommandCall& call) {
    const EditionSettings& edition = *call.edition;
    if (choice.given)
        return SiteOf(edition.texts.unknownName, choice.given->first, choice.given->second, edition);
    const RecordFields fields = EntryFields(true, choice.entry, lists, call);
    return SiteOf(fields.name, fields.first, fields.second, edition);
}

std::vector<NamedSatellite> SatellitesOfChoice(const SharedOptions& options, CatalogueLists& lists,
                                               const CommandCall& call) {
    std::vector<NamedSatellite> satellites;
    if (options.allSatellites) {
        LoadCatalogueLists(lists, call, "the satellite list");
        for (int entry = 0; entry < ListSize; ++entry)
            if (!lists.satellites[entry].empty())
                satellites.push_back(SatelliteOfEntry(entry, lists, call));
        if (satellites.empty())
            throw CommandFailure{"the satellite list of " + call.edition->dataFileName +
                                     " has no entry",
                                 {}};
        return satellites;
    }
    if (options.satellites.empty()) return {SatelliteOfEntry(0, lists, call)};
    for (const SatelliteChoice& choice : options.satellites) {
        if (choice.given)
            satellites.push_back(SatelliteOf(call.edition->texts.unknownName, choice.given->first,
                                             choice.given->second, *call.edition));
        else
            satellites.push_back(SatelliteOfEntry(choice.entry, lists, call));
    }
    return satellites;
}
