// VELDANPC from the outside, in a pseudo-terminal: the parameter block after start-up, the
// selection commands rewriting the data file, the manual entry with a refused number, and the
// restart that brings entry 0 back after a manual entry.
#include "PtyHarness.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// ---- What the screen must show --------------------------------------------------------------

// Rows 16 to 21 for the given names and values as the pictures show them.
std::vector<std::string> ParameterRows(const std::string& location, const std::string& longitude,
                                       const std::string& latitude, const std::string& satellite,
                                       const std::string& satelliteLongitude,
                                       const std::string& inclination) {
    return {
        Row({{2, "= PARA " + std::string(66, '=')}}),
        "",
        Row({{2, " Locat.  " + location}, {40, " Longitude(E)    " + longitude + " Deg."}}),
        Row({{40, " Latitude        " + latitude + " Deg."}}),
        Row({{2, " Sate.   " + satellite},
             {40, " Sate.Long.(E)   " + satelliteLongitude + " Deg."}}),
        Row({{40, " Inclination      " + inclination + " Deg."}}),
    };
}

const std::vector<std::string> ExampleParameterRows =
    ParameterRows("Lakeside Field", "136.920", "+35.120", "Comsat Alpha", "128.000", " 0.050");

// ---- Fixture: a working directory holding the example data file ----------------------------

class CatalogueTest : public testing::Test {
protected:
    void SetUp() override { directory.Write(EnglishDataFileName, ExampleDataFile()); }

    std::unique_ptr<PtySession> Start() {
        return std::make_unique<PtySession>(VELDANPC_PATH, directory.Path());
    }

    std::string DataFile() const { return directory.Read(EnglishDataFileName); }

    TempDirectory directory;
};

// ---- Start-up -------------------------------------------------------------------------------

// A name of 25 characters is shown whole up to column 35, the values at column 40 after it,
// a southern latitude with its minus sign.
TEST_F(CatalogueTest, ParameterBlockShowsEntryZeroAfterStartUp) {
    std::vector<std::string> lines = ExampleDataLines();
    lines[5] = EntryLine(0, "Observatory of the Plains", "151.2093", "-33.8688");
    directory.Write(EnglishDataFileName, DataFileBytes(lines));

    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    EXPECT_EQ(ParameterRows("Observatory of the Plains", "151.209", "-33.869", "Comsat Alpha",
                            "128.000", " 0.050"),
              session->RowTexts(16, 21));
    EXPECT_EQ(7, session->Colour(18, 11));
    EXPECT_EQ(7, session->Colour(21, 58));

    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

// ---- Selection ------------------------------------------------------------------------------

// A chosen entry becomes current and entry 0, the file is rewritten at once in the program's
// own form, and the choice is the default at the next start.
TEST_F(CatalogueTest, SelectionsRewriteTheDataFile) {
    std::vector<std::string> expected = ExampleDataLines();
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));

    session->Type("3");
    ASSERT_TRUE(session->WaitForRow(14, "          location Set          Select No. (1~9)"));
    ASSERT_TRUE(session->WaitForText(21, 41, "Inclination"));
    EXPECT_EQ(Row({{10, "  Location                      Long.     Lati."}}), session->RowText(3));
    for (int index = 1; index <= 9; ++index) {
        std::string entry = "        " + expected[5 + index];
        while (entry.back() == ' ') entry.pop_back();
        EXPECT_EQ(entry, session->RowText(3 + index)) << "entry " << index;
    }
    EXPECT_EQ("", session->RowText(13));
    EXPECT_EQ(ExampleParameterRows, session->RowTexts(16, 21));

    session->Type("3");
    ASSERT_TRUE(session->WaitForText(18, 2, " Locat.  North Ridge Camp"));
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    std::vector<std::string> chosen = ParameterRows("North Ridge Camp", "141.270", "+43.190",
                                                    "Comsat Alpha", "128.000", " 0.050");
    EXPECT_EQ(chosen, session->RowTexts(16, 21));
    expected[5] = EntryLine(0, "North Ridge Camp", "141.2700", "43.1900");
    EXPECT_EQ(DataFileBytes(expected), DataFile());

    session->Type("4");
    ASSERT_TRUE(session->WaitForRow(14, "          Satellite Set       Select No. (1~9)"));
    EXPECT_EQ(Row({{10, "  Satellite Name                Sate.Long. Incl."}}), session->RowText(3));
    session->Type("2");
    ASSERT_TRUE(session->WaitForText(20, 2, " Sate.   Weather Bird 2"));
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    chosen = ParameterRows("North Ridge Camp", "141.270", "+43.190", "Weather Bird 2", "140.000",
                           " 0.100");
    EXPECT_EQ(chosen, session->RowTexts(16, 21));
    expected[17] = EntryLine(0, "Weather Bird 2", "140.0000", "0.1000");
    EXPECT_EQ(DataFileBytes(expected), DataFile());

    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());

    auto next = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*next));
    EXPECT_EQ(chosen, next->RowTexts(16, 21));
    next->Type("0");
    EXPECT_EQ(0, next->WaitExit());
    EXPECT_EQ(DataFileBytes(expected), DataFile());
}

// ---- Manual entry ---------------------------------------------------------------------------

// A refused number is asked again after "Redo from start" and moves the later rows down by
// three; the inclination is typed beside its own text. On acceptance the menu shows the typed
// values under the name "unknown", and the data file is untouched.
TEST_F(CatalogueTest, ManualEntryWithARefusedNumber) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));

    session->Type("5");
    ASSERT_TRUE(session->WaitForRow(4, "      Longitude(E)     Deg."));
    EXPECT_EQ(" Input Location, Satellite Data", session->RowText(2));
    EXPECT_EQ(2, session->Colour(2, 2));
    EXPECT_EQ(7, session->Colour(4, 7));
    session->Type("abc\r");
    ASSERT_TRUE(session->WaitForRow(7, "      Longitude(E)     Deg."));
    session->Type("139.75\r35.5\r128\r");
    ASSERT_TRUE(session->WaitForRow(11, "            ( defalt 0 Deg. )"));
    // The inclination is typed after its own text, not at the row it has at the first try.
    EXPECT_TRUE(session->WaitUntil([&] { return session->Cursor() == ScreenPosition{10, 31}; }));
    session->Type("-1.5\r");
    ASSERT_TRUE(session->WaitForRow(20, "      Correct? ( Y or N )"));

    const std::vector<std::string> rows = {
        "",
        " Input Location, Satellite Data",
        "",
        "      Longitude(E)     Deg.   abc",
        "",
        "Redo from start",
        "      Longitude(E)     Deg.   139.75",
        "      Latitude(N)      Deg.   35.5",
        "      Sat.Longitude(E) Deg.   128",
        "      Inclination      Deg.   -1.5",
        "            ( defalt 0 Deg. )",
        "",
        "      Location          unknown",
        "      Longitude(E)    139.750 Deg.",
        "      Latitude        +35.500 Deg.",
        "      Satellite Name    unknown",
        "      Sat.Longitude(E)128.000 Deg.",
        "      Inclination      1.500 Deg.",
        "",
        "      Correct? ( Y or N )",
        "",
    };
    EXPECT_EQ(rows, session->RowTexts(1, 21));

    session->Type("Y");
    ASSERT_TRUE(session->WaitForText(18, 2, " Locat.  unknown"));
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    EXPECT_EQ(ParameterRows("unknown", "139.750", "+35.500", "unknown", "128.000", " 1.500"),
              session->RowTexts(16, 21));
    EXPECT_EQ(ExampleDataFile(), DataFile());

    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

// The typed site and satellite last until the next restart, which reads entry 0 of the file
// again; a restart in the middle of the entry drops what was typed in the same way.
TEST_F(CatalogueTest, RestartAfterAManualEntryBringsBackEntryZero) {
    auto session = Start();
    ASSERT_TRUE(WaitForEnglishMenu(*session));

    session->Type("5");
    ASSERT_TRUE(session->WaitForRow(4, "      Longitude(E)     Deg."));
    session->Type("10\r20\r30\r4\r");
    ASSERT_TRUE(session->WaitForRow(17, "      Correct? ( Y or N )"));
    session->Type("y");
    ASSERT_TRUE(session->WaitForText(18, 2, " Locat.  unknown"));
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    EXPECT_EQ(ParameterRows("unknown", " 10.000", "+20.000", "unknown", " 30.000", " 4.000"),
              session->RowTexts(16, 21));

    session->Type(Key::F11);
    ASSERT_TRUE(session->WaitForText(18, 2, " Locat.  Lakeside Field"));
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    EXPECT_EQ(ExampleParameterRows, session->RowTexts(16, 21));

    session->Type("5");
    ASSERT_TRUE(session->WaitForRow(4, "      Longitude(E)     Deg."));
    session->Type("50\r60\r70\r8\r");
    ASSERT_TRUE(session->WaitForRow(17, "      Correct? ( Y or N )"));
    session->Type(Key::F11);
    ASSERT_TRUE(WaitForEnglishMenu(*session));
    EXPECT_EQ(ExampleParameterRows, session->RowTexts(16, 21));
    EXPECT_EQ(7, session->PenColour());

    EXPECT_EQ(ExampleDataFile(), DataFile());
    session->Type("0");
    EXPECT_EQ(0, session->WaitExit());
}

}  // namespace
