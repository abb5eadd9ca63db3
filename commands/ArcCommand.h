// The arc command from the command line: its arguments read into a record and checked before
// anything is read or written, the data file's lists, and the outputs written with Unix
// manners (data on standard output, one line on standard error, exit 2 for a usage error).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ArcGeometry.h"
#include "Edition.h"

enum class ArcFormat { Text, Csv, Json };

struct ArcArguments {
    int siteEntry = 0;               // --site N; entry 0 by default
    std::optional<ArcSite> siteAt;   // --site-at LON,LAT
    bool precise = false;
    double mask = 0;
    std::string svgFile;             // empty: no picture
    ArcFormat format = ArcFormat::Text;
    bool help = false;
};

// The arguments after "arc", or the one line on standard error that refuses them.
struct ArcParse {
    ArcArguments arguments;
    std::string refusal;  // empty when the arguments are good
};
ArcParse ParseArcArguments(const std::vector<std::string>& arguments, const ArcTexts& texts);

// Exit statuses.
constexpr int ArcDone = 0;
constexpr int ArcFailed = 1;
constexpr int ArcUsageError = 2;

// The whole command with the active edition; returns the exit status.
int RunArcCommand(const std::vector<std::string>& arguments);

// The file written whole beside its place, then renamed over it, so that a reader never sees
// half of it; on failure nothing is left behind and the reason is given.
std::optional<std::string> ReplaceFileWith(const std::string& path, const std::string& bytes);
