// The position command shows what the results screen shows: for a table of sites, satellites
// and times, in both models, the interactive program runs in a pseudo-terminal and its screen
// is read; the command runs in the same folder, and each of its values, filled into the
// screen's own picture, is the text the screen shows.
#include "PtyHarness.h"

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "Edition.h"

// The values filled into a picture of the English edition, as the terminal shows it
// (ShownPicture.cpp, apart: the console's header and the harness's do not meet).
std::string ShownPicture(std::string_view picture, const std::vector<double>& values);

namespace {

struct ScreenCase {
    const char* name;
    const char* siteLongitude;
    const char* siteLatitude;
    const char* satelliteLongitude;
    const char* inclination;
    const char* typed;  // year, month, day, hour, minute, second, each ended by Enter
    const char* time;   // the same for the command, JST
};

// Above and below the horizon, both hemispheres, east and west, a January and a February date
// (the month shift), a satellite due to the other side of the meridian.
// clang-format off
const ScreenCase ScreenCases[] = {
    {"TokyoNoon", "139.7000", "35.0000", "140.0000", "0.0000", "2024\r1\r1\r12\r0\r0\r",
     "2024-01-01T12:00:00"},
    {"BelowTheHorizon", "139.7000", "35.0000", "300.0000", "0.0000", "2023\r7\r15\r21\r30\r15\r",
     "2023-07-15T21:30:15"},
    {"SydneyLeapDay", "151.2000", "-33.9000", "128.0000", "5.0000", "2024\r2\r29\r0\r0\r0\r",
     "2024-02-29T00:00:00"},
    {"DenverWest", "-104.9903", "39.7392", "-100.0000", "0.1000", "2024\r6\r30\r23\r59\r59\r",
     "2024-06-30T23:59:59"},
};
// clang-format on

struct ScreenRun {
    ScreenCase screen;
    bool precise;
};

void PrintTo(const ScreenRun& run, std::ostream* out) {
    *out << run.screen.name << (run.precise ? "Precise" : "Classic");
}

std::vector<ScreenRun> ScreenRuns() {
    std::vector<ScreenRun> runs;
    for (const bool precise : {false, true})
        for (const ScreenCase& screen : ScreenCases) runs.push_back({screen, precise});
    return runs;
}

// The command's one row, by field name; names here hold no comma, so a split is the CSV.
std::map<std::string, std::string> CommandRow(const std::string& directory, const ScreenRun& run) {
    std::string command = "cd '" + directory + "' && '" + VELDANPC_PATH + "' position --at " +
                          run.screen.time + " --format csv" + (run.precise ? " --precise" : "");
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    EXPECT_EQ(0, pclose(pipe)) << output;
    std::istringstream lines(output);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    std::map<std::string, std::string> fields;
    std::istringstream names(header), values(row);
    for (std::string name, value; std::getline(names, name, ',') && std::getline(values, value, ',');)
        fields[name] = value;
    return fields;
}

// The last bracketed part of a results picture, "(###.### Deg.)" and the like.
std::string_view Bracket(std::string_view picture) {
    const std::size_t open = picture.rfind('(');
    return picture.substr(open, picture.find(')', open) + 1 - open);
}

class PositionE2eTest : public testing::TestWithParam<ScreenRun> {
protected:
    TempDirectory directory;
};

TEST_P(PositionE2eTest, ShowsWhatTheResultsScreenShows) {
    const ScreenRun& run = GetParam();
    const ScreenCase& c = run.screen;
    std::vector<std::string> lines = ExampleDataLines();
    lines[5] = EntryLine(0, "Screen Site", c.siteLongitude, c.siteLatitude);
    lines[17] = EntryLine(0, "Screen Sat", c.satelliteLongitude, c.inclination);
    directory.Write(EnglishDataFileName, DataFileBytes(lines));

    SessionOptions options;
    options.argv = {VELDANPC_PATH};
    if (run.precise) options.argv.push_back("--precise");
    options.directory = directory.Path();
    PtySession session(options);
    ASSERT_TRUE(WaitForEnglishMenu(session));
    session.Type("1");
    ASSERT_TRUE(session.WaitForText(4, 1, "      Year   YYYY  "));
    session.Type(c.typed);
    ASSERT_TRUE(session.WaitForRow(13, "      Correct? ( Y or N )"));
    session.Type("y");
    ASSERT_TRUE(session.WaitForRow(22, "               Press any key!"));

    std::map<std::string, std::string> row = CommandRow(directory.Path(), run);
    ASSERT_EQ(run.precise ? "precise" : "classic", row["model"]);
    auto number = [&](const char* field) { return std::stod(row.at(field)); };
    const EditionTexts& texts = EnglishEdition.texts;
    const struct {
        int row;
        std::string_view picture;
        const char* field;
    } shown[] = {
        {10, Bracket(texts.dateTimePicture), "mjd"},
        {12, Bracket(texts.siderealTimePicture), "lst"},
        {13, Bracket(texts.hourAnglePicture), "hour_angle"},
        {15, Bracket(texts.rightAscensionPicture), "ra"},
        {16, Bracket(texts.declinationPicture), "dec"},
        {17, Bracket(texts.bandPicture), "dec_band"},
    };
    for (const auto& s : shown) {
        const std::string text = ShownPicture(s.picture, {number(s.field)});
        EXPECT_NE(std::string::npos, session.RowText(s.row).find(text))
            << s.field << ": " << text << "\n" << session.ScreenText();
    }
    std::string altitudeAzimuth =
        ShownPicture(texts.altitudeAzimuthPicture, {number("altitude"), number("azimuth_sw")});
    while (!altitudeAzimuth.empty() && altitudeAzimuth.back() == ' ') altitudeAzimuth.pop_back();
    EXPECT_EQ(altitudeAzimuth, session.RowText(19));
    // The horizon's colour and the field agree.
    EXPECT_EQ(row["visible"] == "true" ? 6 : 1, session.Colour(15, 2));

    session.Type("0");
    session.Type("0");
    EXPECT_EQ(0, session.WaitExit());
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionE2eTest, testing::ValuesIn(ScreenRuns()),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

}  // namespace
