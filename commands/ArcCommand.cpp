// The arc command's shell: arguments, the data file, the terminal it writes to, the outputs.
#include "ArcCommand.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Arc.h"
#include "Catalogue.h"
#include "DataFileText.h"

namespace {

// ---- Arguments --------------------------------------------------------------------------------

// A whole number text, nothing before or after it.
std::optional<double> NumberOf(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<ArcSite> SiteAtOf(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto longitude = NumberOf(text.substr(0, comma));
    const auto latitude = NumberOf(text.substr(comma + 1));
    if (!longitude || !latitude || *longitude < -180 || *longitude > 360 || *latitude < -90 ||
        *latitude > 90) {
        return std::nullopt;
    }
    return ArcSite{*longitude, *latitude};
}

std::string Refusal(const std::string& text, const std::string& value) {
    return FillPlaces(text, {{"{}", value}});
}

}  // namespace

ArcParse ParseArcArguments(const std::vector<std::string>& arguments, const ArcTexts& texts) {
    ArcParse parse;
    ArcArguments& a = parse.arguments;
    bool formatGiven = false;
    for (std::size_t i = 0; i < arguments.size() && parse.refusal.empty(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> value;
        // --option=value stands for --option value.
        const std::size_t equals = option.find('=');
        if (option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        const bool takesValue = option == "--site" || option == "--site-at" ||
                                option == "--mask" || option == "--svg" || option == "--format";
        if (takesValue && !value) {
            if (i + 1 == arguments.size()) {
                parse.refusal = Refusal(texts.missingValue, option);
                break;
            }
            value = arguments[++i];
        }
        if (option == "--precise" && !value) {
            a.precise = true;
        } else if ((option == "--help" || option == "-h") && !value) {
            a.help = true;
        } else if (option == "--site") {
            if (value->size() != 1 || (*value)[0] < '0' || (*value)[0] > '9') {
                parse.refusal = Refusal(texts.badSite, *value);
            } else {
                a.siteEntry = (*value)[0] - '0';
                a.siteAt.reset();
            }
        } else if (option == "--site-at") {
            a.siteAt = SiteAtOf(*value);
            if (!a.siteAt) parse.refusal = Refusal(texts.badSiteAt, *value);
        } else if (option == "--mask") {
            const auto mask = NumberOf(*value);
            if (!mask || *mask < 0 || *mask > 90) {
                parse.refusal = Refusal(texts.badMask, *value);
            } else {
                a.mask = *mask == 0 ? 0 : *mask;  // no negative zero
            }
        } else if (option == "--svg") {
            if (value->empty()) {
                parse.refusal = Refusal(texts.missingValue, option);
            } else {
                a.svgFile = *value;
            }
        } else if (option == "--format") {
            formatGiven = true;
            if (*value == "text") {
                a.format = ArcFormat::Text;
            } else if (*value == "csv") {
                a.format = ArcFormat::Csv;
            } else if (*value == "json") {
                a.format = ArcFormat::Json;
            } else {
                parse.refusal = Refusal(texts.badFormat, *value);
            }
        } else {
            parse.refusal = Refusal(texts.unknownArcOption, arguments[i]);
        }
    }
    (void)formatGiven;
    if (parse.refusal.empty() && !a.svgFile.empty() && a.format != ArcFormat::Text) {
        parse.refusal = texts.svgWithData;
    }
    return parse;
}

// ---- Writing ------------------------------------------------------------------------------------

std::optional<std::string> ReplaceFileWith(const std::string& path, const std::string& bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string temporary =
        (slash == std::string::npos ? std::string() : directory) + ".arc-svg.XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0) return std::string(std::strerror(errno));

    // The mode a newly created file gets, or the one the file already has.
    struct stat old {};
    mode_t mode = 0;
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(file, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (error == 0 && fchmod(file, mode) != 0) error = errno;
    if (error == 0 && fsync(file) != 0) error = errno;
    if (close(file) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

namespace {

bool WriteOut(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void WriteError(const std::string& line) { (void)!write(STDERR_FILENO, line.data(), line.size()); }

// ---- The data file --------------------------------------------------------------------------

// A name as the screen shows it, in UTF-8: the English edition's degree mark, or VELDAN's
// Shift_JIS.
std::string NameText(std::string name, const EditionSettings& edition) {
    name.erase(name.find_last_not_of(' ') + 1);
    if (!edition.doubleByteText) {
        std::string text;
        for (const char c : name) text += c == '\xDF' ? std::string("\xEF\xBE\x9F") : std::string(1, c);
        return text;
    }
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return name;
    std::string text(name.size() * 3 + 4, '\0');
    char* in = name.data();
    std::size_t inLeft = name.size();
    char* out = text.data();
    std::size_t outLeft = text.size();
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        // A byte with no character: shown as the replacement character, and on.
        if (outLeft < 3) break;
        std::memcpy(out, "\xEF\xBF\xBD", 3);
        out += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    text.resize(text.size() - outLeft);
    return text;
}

bool EmptyRecord(const std::string& record) {
    return record.find_first_not_of(' ') == std::string::npos;
}

double FieldNumber(const std::string& record, std::size_t first) {
    if (first > record.size()) return 0;
    return std::strtod(record.substr(first - 1, 8).c_str(), nullptr);
}

struct Lists {
    RecordList locations, satellites;
};

// The file's two lists; the reason where it cannot be read.
std::optional<Lists> ReadLists(const std::string& name, std::string& reason) {
    std::ifstream file(name, std::ios::binary);
    struct stat status {};
    if (!file || stat(name.c_str(), &status) != 0) {
        reason = std::strerror(errno ? errno : ENOENT);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = std::strerror(EISDIR);
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    Lists lists;
    if (!ListsFromText(bytes.str(), lists.locations, lists.satellites)) {
        reason = "short file";
        return std::nullopt;
    }
    return lists;
}

// The terminal the text goes to: its width, the glyphs its fonts have, and colour.
TextLayout LayoutOfOutput() {
    TextLayout layout;
    if (!isatty(STDOUT_FILENO)) return layout;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) layout.width = size.ws_col;
    const char* term = std::getenv("TERM");
    if (term != nullptr && std::strcmp(term, "linux") == 0) layout.glyphs = ChartGlyphs::Blocks;
    const char* noColour = std::getenv("NO_COLOR");
    layout.colour = noColour == nullptr || noColour[0] == '\0';
    return layout;
}

}  // namespace

int RunArcCommand(const std::vector<std::string>& arguments) {
    const EditionSettings& edition = *Edition;
    const ArcTexts& texts = edition.arc;
    const ArcParse parse = ParseArcArguments(arguments, texts);
    if (!parse.refusal.empty()) {
        WriteError(parse.refusal);
        return ArcUsageError;
    }
    const ArcArguments& a = parse.arguments;
    if (a.help) return WriteOut(texts.usage) ? ArcDone : ArcFailed;

    ArcRequest request;
    request.model = a.precise ? ArcModel::Precise : ArcModel::Classic;
    request.mask = a.mask;
    // With a site of its own and no data file, the command shows the belt alone.
    std::string reason;
    const bool fileThere = access(edition.dataFileName.c_str(), F_OK) == 0;
    std::optional<Lists> lists;
    if (!a.siteAt || fileThere) {
        lists = ReadLists(edition.dataFileName, reason);
        if (!lists) {
            WriteError(FillPlaces(texts.unreadableFile,
                                  {{"{file}", edition.dataFileName}, {"{reason}", reason}}));
            return ArcFailed;
        }
    }
    if (a.siteAt) {
        request.site = *a.siteAt;
        request.siteName = edition.texts.unknownName;
    } else {
        const std::string& record = lists->locations[a.siteEntry];
        if (EmptyRecord(record)) {
            WriteError(FillPlaces(texts.emptySite, {{"{entry}", std::to_string(a.siteEntry)},
                                                    {"{file}", edition.dataFileName}}));
            return ArcFailed;
        }
        request.siteName = NameText(record.substr(0, 25), edition);
        request.site = {FieldNumber(record, 30), FieldNumber(record, 40)};
    }
    if (lists) {
        for (int entry = 0; entry < ListSize; ++entry) {
            const std::string& record = lists->satellites[entry];
            if (EmptyRecord(record)) continue;
            request.satellites.push_back({entry, NameText(record.substr(0, 25), edition),
                                          FieldNumber(record, 30), FieldNumber(record, 40)});
        }
    }

    // The engine's angle constants, as the program's start-up sets them.
    Pi = 3.1415926535;
    RadiansPerDegree = Pi / 180;
    const ArcResult result = ComputeArc(request);
    if (!a.svgFile.empty()) {
        if (const auto failure = ReplaceFileWith(a.svgFile, ArcPictureSvg(request, result, texts))) {
            WriteError(FillPlaces(texts.cannotWrite, {{"{file}", a.svgFile}, {"{reason}", *failure}}));
            return ArcFailed;
        }
    }
    std::string output;
    switch (a.format) {
        case ArcFormat::Text: output = ArcText(request, result, texts, LayoutOfOutput()); break;
        case ArcFormat::Csv: output = ArcCsv(request, result); break;
        case ArcFormat::Json: output = ArcJson(request, result); break;
    }
    if (!WriteOut(output)) {
        // The reader has gone: quiet, as after SIGPIPE.
        if (errno == EPIPE) return ArcDone;
        WriteError(FillPlaces(texts.outputError, {{"{reason}", std::strerror(errno)}}));
        return ArcFailed;
    }
    return ArcDone;
}
