// Catalogue entries as the commands use them: the data file read once, when an entry is first
// needed (never changed, no lock taken), records parsed into sites and satellites without the
// program-wide records, and names turned into UTF-8 for output.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "Command.h"
#include "Engine.h"
#include "Options.h"

// A site or satellite with its name ready for output.
struct NamedSite {
    Site site;
    std::string name;        // UTF-8, trailing blanks dropped
    double longitude = 0;    // degrees, as read or given
    double latitude = 0;     // degrees
};
struct NamedSatellite {
    Satellite satellite;
    std::string name;
    double longitude = 0;    // degrees
    double inclination = 0;  // degrees
};

// The data file's two lists as a command reads them; loaded by LoadCatalogueLists.
struct CatalogueLists {
    bool loaded = false;
    std::array<std::string, ListSize> locations;
    std::array<std::string, ListSize> satellites;
};

// Reads the edition's data file in the current directory; a missing, unreadable or short
// file is a CommandFailure naming the file (and, for a missing one, with the interactive
// program's note), `what` saying what was wanted of it ("site entry 0").
void LoadCatalogueLists(CatalogueLists& lists, const CommandCall& call, const std::string& what);

// A record's fields as the program reads them; a number that overflows or a misplaced type
// character is a CommandFailure, as is an empty entry. `list` is "site" or "satellite".
NamedSite SiteOfChoice(const SiteChoice& choice, CatalogueLists& lists, const CommandCall& call);
std::vector<NamedSatellite> SatellitesOfChoice(const SharedOptions& options, CatalogueLists& lists,
                                               const CommandCall& call);

// A record's name (bytes 1 to 25) and two numbers (bytes 30 to 37 and 40 to 47) read by the
// lenient number reading, in degrees; the error number of the first field that fails.
struct RecordFields {
    std::string name;  // bytes, as the record holds them
    double first = 0;  // degrees
    double second = 0;
    RunTimeErrorNumber error = NoError;
};
RecordFields ReadRecordFields(std::string_view record);

// Bytes of a record or a text of the edition as UTF-8: what the screen shows for them (the
// English edition's 0xDF is "ﾟ"; VELDAN's Shift_JIS pairs their characters; a control byte the
// screen's placeholder), trailing blanks dropped.
std::string NameText(std::string_view bytes, const EditionSettings& edition);
