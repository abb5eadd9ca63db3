// A selection's rewrite from the outside: it starts from the data file as it is now, so what
// another copy of the program or an editor changed since the start is kept; only entry 0 of
// the list concerned changes, every other byte stays, and two copies that choose at the same
// moment both keep their choice.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PtyHarness.h"
#include "ScreenChecks.h"
#include "TempDirectory.h"

namespace {

class RewriteE2eTest : public testing::Test {
protected:
    std::unique_ptr<PtySession> Start() {
        auto session = std::make_unique<PtySession>(VELDANPC_PATH, directory.Path());
        EXPECT_TRUE(WaitForEnglishMenu(*session));
        return session;
    }
    std::string File() const { return directory.Read(EnglishDataFileName); }

    TempDirectory directory;
    const std::vector<std::string> lines = ExampleDataLines();
};

// Menu command 3 (locations) or 4 (satellites), and the entry's key; back at the menu.
testing::AssertionResult Choose(PtySession& session, char command, int entry) {
    session.Type(std::string(1, command));
    const auto listed = session.WaitForText(3, 12, command == '3' ? "Location" : "Satellite");
    if (!listed) return listed;
    session.Type(std::to_string(entry));
    return WaitForEnglishMenu(session);
}

// The example's lines with entry 0's line of a list (line 6 or 18 of the file) made a copy of
// entry `from`.
std::vector<std::string> WithEntryZero(std::vector<std::string> lines, std::size_t zeroLine,
                                       int from) {
    lines[zeroLine] = " 0 " + lines[zeroLine + static_cast<std::size_t>(from)].substr(3);
    return lines;
}
constexpr std::size_t LocationZero = 5;
constexpr std::size_t SatelliteZero = 17;

// Copy A chooses site 5, then copy B, started before it, chooses satellite 3: B's rewrite
// keeps A's site.
TEST_F(RewriteE2eTest, TwoCopiesBothKeepTheirChoice) {
    directory.Write(EnglishDataFileName, ExampleDataFile());
    auto a = Start();
    auto b = Start();
    ASSERT_TRUE(Choose(*a, '3', 5));
    ASSERT_TRUE(Choose(*b, '4', 3));
    EXPECT_EQ(DataFileBytes(WithEntryZero(WithEntryZero(lines, LocationZero, 5), SatelliteZero, 3)),
              File());
    // B's lists are what it wrote: its next selection keeps A's site too.
    ASSERT_TRUE(Choose(*b, '4', 2));
    EXPECT_EQ(DataFileBytes(WithEntryZero(WithEntryZero(lines, LocationZero, 5), SatelliteZero, 2)),
              File());
}

// An editor adds entry 9 while the program runs; the next selection keeps it, and the list
// screen shows it from then on.
TEST_F(RewriteE2eTest, AnEditMadeSinceTheStartIsKept) {
    directory.Write(EnglishDataFileName, ExampleDataFile());
    auto session = Start();
    std::vector<std::string> edited = lines;
    edited[LocationZero + 9] = EntryLine(9, "Far East Post", "145.5000", "43.3000");
    directory.Write(EnglishDataFileName, DataFileBytes(edited));

    ASSERT_TRUE(Choose(*session, '3', 2));
    EXPECT_EQ(DataFileBytes(WithEntryZero(edited, LocationZero, 2)), File());
    session->Type("3");
    ASSERT_TRUE(session->WaitForText(3, 12, "Location"));
    EXPECT_EQ("         9 " + edited[LocationZero + 9].substr(3), session->RowText(12));
}

// Every byte but entry 0's record stays: other header texts, a long entry line's text after 70
// characters, lines after the 27th, a Ctrl-Z and what follows it.
TEST_F(RewriteE2eTest, EveryOtherByteStays) {
    std::vector<std::string> odd = lines;
    odd[2] = "# my own notes";
    odd[LocationZero + 4] += "      <- text after the record's 70 characters, kept";
    odd[SatelliteZero + 9] = "9  an index in another form";
    const std::string tail = "line 28\r\nline 29\r\n\x1A after the end mark";
    directory.Write(EnglishDataFileName, DataFileBytes(odd) + tail);
    auto session = Start();
    ASSERT_TRUE(Choose(*session, '4', 2));
    EXPECT_EQ(DataFileBytes(WithEntryZero(odd, SatelliteZero, 2)) + tail, File());
}

// Two copies choosing at the same moment, round after round: after each round the file is
// whole and holds both choices.
TEST_F(RewriteE2eTest, TwoCopiesChoosingAtOnceKeepEveryChange) {
    directory.Write(EnglishDataFileName, ExampleDataFile());
    auto a = Start();
    auto b = Start();
    constexpr int Rounds = 300;
    for (int round = 0; round < Rounds; ++round) {
        const int site = round % 5 + 1;
        const int satellite = round % 3 + 1;
        a->Type("3");
        b->Type("4");
        ASSERT_TRUE(a->WaitForText(3, 12, "Location"));
        ASSERT_TRUE(b->WaitForText(3, 12, "Satellite"));
        a->Type(std::to_string(site));
        b->Type(std::to_string(satellite));
        ASSERT_TRUE(WaitForEnglishMenu(*a));
        ASSERT_TRUE(WaitForEnglishMenu(*b));
        ASSERT_EQ(DataFileBytes(WithEntryZero(WithEntryZero(lines, LocationZero, site),
                                              SatelliteZero, satellite)),
                  File())
            << "round " << round;
    }
}

}  // namespace
