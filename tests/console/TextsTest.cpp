// The edition's texts as the program shows them: the places filled in a text, and the message
// of each run-time error.
#include <gtest/gtest.h>

#include "Console.h"
#include "ConsoleState.h"
#include "FakeTerminal.h"

namespace {

// The argument is the user's text: a mark inside it is not filled in again.
TEST(FillInTest, PutsTheArgumentInOnce) {
    EXPECT_EQ("VELDANPC: unknown option '--x'; see help",
              FillIn("VELDANPC: unknown option '{}'; see help", {{"{}", "--x"}}));
    EXPECT_EQ("bad '{}{}' here", FillIn("bad '{}' here", {{"{}", "{}{}"}}));
}

// Several places in one text, each as often as it stands there; a value that holds the name
// of another place (a directory called "{file}") stays as it is.
TEST(FillInTest, FillsEveryPlaceInOnePass) {
    const struct {
        const char* name;
        const char* text;
        const char* filled;
    } rows[] = {
        {"EachPlace", "no {file} in {directory}; see {samples}/{file}",
         "no A.DAT in /w; see /s/A.DAT"},
        {"NoPlaces", "plain text", "plain text"},
        {"UnknownPlaceStays", "{other} {file}", "{other} A.DAT"},
        {"PlaceAtTheEnd", "in {directory}", "in /w"},
        {"CutPlaceStays", "in {directo", "in {directo"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            row.filled,
            FillIn(row.text, {{"{file}", "A.DAT"}, {"{directory}", "/w"}, {"{samples}", "/s"}}));
    }
    EXPECT_EQ("in {file}/A.DAT",
              FillIn("in {directory}/{file}", {{"{file}", "A.DAT"}, {"{directory}", "{file}"}}));
}

// The message comes from the active edition; a number no table holds still gets a message.
TEST(ErrorMessageTest, ComesFromTheActiveEdition) {
    ResetConsole();
    EXPECT_EQ("Disk full", ErrorMessage(DiskFull));
    EXPECT_EQ("Unprintable error", ErrorMessage(NoError));
    EXPECT_EQ("Unprintable error", ErrorMessage(static_cast<RunTimeErrorNumber>(99)));

    EditionSettings other = EnglishEdition;
    other.errorMessages[DiskFull] = "Disque plein";
    other.unprintableError = "Erreur";
    Edition = &other;
    EXPECT_EQ("Disque plein", ErrorMessage(DiskFull));
    EXPECT_EQ("Erreur", ErrorMessage(NoError));
    ResetConsole();
}

// A report is the edition's lines, each filled and on a row of its own.
const EditionSettings& OwnReportEdition() {
    // Made on first use: the English record is another library's, ready only once main runs.
    static const EditionSettings edition = [] {
        EditionSettings made = EnglishEdition;
        made.errorReportLines = {"[{message}]", "", "at {address}; {message} again"};
        return made;
    }();
    return edition;
}

TEST(ErrorReportTest, WritesTheEditionsLinesFilled) {
    EXPECT_EXIT(
        {
            ResetConsole();
            Edition = &OwnReportEdition();
            FakeTerminal::SetConsole(false);
            RunTimeError(PermissionDenied);
        },
        testing::ExitedWithCode(1),
        "^\\[Permission denied\\]\n\nat 1000:0046; Permission denied again\n");
}

}  // namespace
