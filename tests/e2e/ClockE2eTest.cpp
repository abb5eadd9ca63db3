// The real-time screen against the machine's own clock, from the outside: it shows Japan
// Standard Time whatever time zone the program is started in, and its time moves on at each
// half second, one second at a time.
#include "PtyHarness.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double JstOffsetSeconds = 9 * 3600.0;

// Now, in seconds since 1970-01-01 00:00:00 UTC, to the microsecond.
double UtcNow() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1e6;
}

// The date and time line (row 10) read back: the numbers on it in their order, the same in both
// editions: year, month, day, hour, minute, second and the Modified Julian Date.
struct ShownTime {
    bool whole = false;     // all seven numbers were there
    double jstSeconds = 0;  // the date and time shown, as seconds since 1970-01-01 00:00 JST
    double mjd = 0;
};

ShownTime ReadShownTime(const PtySession& session) {
    const std::string row = session.RowText(10);
    std::vector<double> numbers;
    for (std::size_t i = 0; i < row.size();) {
        if (row[i] < '0' || row[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = row.find_first_not_of("0123456789.", i);
        if (end == std::string::npos) end = row.size();
        numbers.push_back(std::strtod(row.substr(i, end - i).c_str(), nullptr));
        i = end;
    }
    ShownTime shown;
    if (numbers.size() != 7) return shown;
    // timegm reads the fields as given, hour 24 included, in no time zone at all.
    std::tm fields{};
    fields.tm_year = static_cast<int>(numbers[0]) - 1900;
    fields.tm_mon = static_cast<int>(numbers[1]) - 1;
    fields.tm_mday = static_cast<int>(numbers[2]);
    fields.tm_hour = static_cast<int>(numbers[3]);
    fields.tm_min = static_cast<int>(numbers[4]);
    fields.tm_sec = static_cast<int>(numbers[5]);
    shown.whole = true;
    shown.jstSeconds = static_cast<double>(timegm(&fields));
    shown.mjd = numbers[6];
    return shown;
}

struct ZoneCase {
    const char* name;
    const char* executable;
    const char* dataFile;  // in the sample data folder
    const char* quitLine;  // row 22 of the real-time screen
    const char* zone;      // the program's environment
};

void PrintTo(const ZoneCase& row, std::ostream* out) { *out << row.name; }

const char* const EnglishQuit = "          Quit (Press any key)";
const char* const JapaneseQuit = "          何かキーを押すと終了します";

const ZoneCase ZoneCases[] = {
    {"EnglishUtc", VELDANPC_PATH, "VELDANPC.DAT", EnglishQuit, "TZ=UTC"},
    {"EnglishNewYork", VELDANPC_PATH, "VELDANPC.DAT", EnglishQuit, "TZ=America/New_York"},
    {"EnglishTokyo", VELDANPC_PATH, "VELDANPC.DAT", EnglishQuit, "TZ=Asia/Tokyo"},
    {"JapaneseNewYork", VELDAN_PATH, "VELDAN.DAT", JapaneseQuit, "TZ=America/New_York"},
};

class ClockE2eTest : public testing::Test {
protected:
    // The program in the zone, at its real-time screen with a whole date and time line.
    std::unique_ptr<PtySession> StartRealTime(const ZoneCase& zone) {
        const std::string name = zone.dataFile;
        directory.Write(name, ReadFile(std::string(SAMPLE_DATA_DIR) + "/" + name));
        SessionOptions options;
        options.argv = {zone.executable};
        options.directory = directory.Path();
        options.environment = {zone.zone};
        auto session = std::make_unique<PtySession>(options);
        PtySession& s = *session;
        EXPECT_TRUE(
            s.WaitUntil([&] { return s.RowText(5).find("Version 0.22") != std::string::npos; }));
        s.Type("2");
        EXPECT_TRUE(
            s.WaitUntil([&] { return s.RowText(22) == zone.quitLine && ReadShownTime(s).whole; }));
        return session;
    }

    static void Quit(PtySession& session) {
        session.Type(" ");
        ASSERT_TRUE(session.WaitUntil(
            [&] { return session.RowText(5).find("Version 0.22") != std::string::npos; }));
        session.Type("0");
        EXPECT_EQ(0, session.WaitExit());
    }

    TempDirectory directory;
};

class ClockZoneE2eTest : public ClockE2eTest, public testing::WithParamInterface<ZoneCase> {};

// The screen shows the clock in JST, the time rounded to the second: never ahead of the
// clock, and behind it by no more than a second; the Modified Julian Date is that of the UTC
// instant. A machine zone mistaken for JST would be hours off.
TEST_P(ClockZoneE2eTest, ShowsJapanStandardTimeInAnyZone) {
    auto session = StartRealTime(GetParam());
    if (HasFailure()) return;
    const ShownTime shown = ReadShownTime(*session);
    const double now = UtcNow();
    ASSERT_TRUE(shown.whole) << session->ScreenText();
    const double jstNow = now + JstOffsetSeconds;
    EXPECT_LE(shown.jstSeconds - 0.5, jstNow) << session->RowText(10);
    EXPECT_GT(shown.jstSeconds + 1.5, jstNow) << session->RowText(10);
    EXPECT_NEAR(now / 86400.0 + 40587.0, shown.mjd, 2.0 / 86400.0) << session->RowText(10);
    Quit(*session);
}

INSTANTIATE_TEST_SUITE_P(Zones, ClockZoneE2eTest, testing::ValuesIn(ZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three changes of the time in a row: each is one second on from the last and appears at the
// half second where the clock's seconds round up to it, not later (a display that woke at the
// whole second would be half a second late).
TEST_F(ClockE2eTest, TimeMovesOnAtEachHalfSecond) {
    auto session = StartRealTime(ZoneCases[0]);
    if (HasFailure()) return;
    PtySession& s = *session;
    double last = ReadShownTime(s).jstSeconds;
    for (int change = 0; change < 3; ++change) {
        SCOPED_TRACE("change " + std::to_string(change + 1));
        ASSERT_TRUE(s.WaitUntil(
            [&] {
                const ShownTime shown = ReadShownTime(s);
                return shown.whole && shown.jstSeconds != last;
            },
            5.0));
        const double jstNow = UtcNow() + JstOffsetSeconds;
        const ShownTime shown = ReadShownTime(s);
        EXPECT_EQ(last + 1, shown.jstSeconds) << s.RowText(10);
        EXPECT_LE(shown.jstSeconds - 0.5, jstNow) << "ahead of the clock: " << s.RowText(10);
        EXPECT_GT(shown.jstSeconds - 0.5 + 0.35, jstNow) << "late: " << s.RowText(10);
        last = shown.jstSeconds;
    }
    Quit(s);
}

}  // namespace
