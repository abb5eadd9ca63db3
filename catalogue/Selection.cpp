// The block of current parameters, and the two selection commands, which make a catalogue entry
// the current site or satellite and, through entry 0 and the rewritten data file, the default
// of the next start.
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Console.h"

namespace {

// The screens show angles in degrees; the records hold them in radians.
double Degrees(double radians) { return radians / RadiansPerDegree; }

// One list's share of a selection command.
struct SelectionList {
    CatalogueList which;
    const std::string& heading;
    const std::string& prompt;  // the whole line, its leading blanks included
    std::array<std::string, ListSize>& list;
    std::string& currentRecord;
    void (*parse)(const std::string& record);  // into the current site or satellite
};

// Rows 3 to 14: the heading over the record fields, entries 1 to 9 and the prompt. Each piece
// goes through the fit rule, so a record too long for the rest of its row starts on the next
// row and moves everything below it down.
void ListScreen(const SelectionList& selection) {
    ClearScreen();
    MoveCursor(3, 10);
    WriteText(selection.heading, true);
    for (int index = 1; index < ListSize; ++index) {
        WriteText("        ", false);
        WriteText(PlainNumberText(index, Precision::Single), false);
        WriteText(selection.list[index], true);
    }
    WriteText("", true);
    WriteText(selection.prompt, true);
}

// Waits until a key reads as an entry number 1 to 9 and returns it. Every other key is ignored
// without a sign: there is no cancel key.
int ChooseEntry() {
    for (;;) {
        WaitKey();
        const double value = TextToNumber(LastKey);
        if (value <= 0) continue;
        const long index = std::lround(value);
        // Only "1" to "9" read as positive; the range test keeps any other reading out of the
        // list all the same.
        if (index >= 1 && index < ListSize) return static_cast<int>(index);
    }
}

// The list screen and its key, then the choice becomes current and entry 0, and the file is
// rewritten at once, also when entry 0 held the same record already. The rewrite changes entry
// 0 of this list in the file as it is now, so the other list comes back as the file holds it.
void SelectEntry(const SelectionList& selection) {
    ListScreen(selection);
    ParameterBlock();
    const int index = ChooseEntry();
    selection.currentRecord = selection.list[index];
    selection.parse(selection.currentRecord);
    selection.list[0] = selection.list[index];
    SaveEntryZero(selection.which);
}

}  // namespace

// The current site and satellite on four rows from firstRow: the two names at column 2 on the
// first and third row, then the four values at column 40, which overwrite the blanks that
// follow a long name. Leaves the cursor at column 1 below the last value.
void WriteSiteAndSatellite(int firstRow) {
    const EditionTexts& texts = Edition->texts;
    MoveCursor(firstRow, 2);
    WritePicture(texts.locationNamePicture, {CurrentLocation.name});
    MoveCursor(firstRow + 2, 2);
    WritePicture(texts.satelliteNamePicture, {CurrentSatellite.name});
    MoveCursor(firstRow, 40);
    WritePicture(texts.longitudePicture, {Degrees(CurrentLocation.longitude)});
    MoveCursor(firstRow + 1, 40);
    WritePicture(texts.latitudePicture, {Degrees(CurrentLocation.latitude)});
    MoveCursor(firstRow + 2, 40);
    WritePicture(texts.satelliteLongitudePicture, {Degrees(CurrentSatellite.longitude)});
    MoveCursor(firstRow + 3, 40);
    WritePicture(texts.inclinationPicture, {Degrees(CurrentSatellite.inclination)});
}

// Rows 16 to 21 of the main menu and of the selection screens: the rule, then the site and
// satellite from row 18.
void ParameterBlock() {
    MoveCursor(16, 2);
    WriteText(Edition->texts.parameterRule, true);
    WriteSiteAndSatellite(18);
}

void SelectLocation() {
    SelectEntry({CatalogueList::Locations, Edition->texts.locationListHeading,
                 Edition->texts.locationListPrompt, LocationList, CurrentLocationRecord,
                 ParseLocationRecord});
}

void SelectSatellite() {
    SelectEntry({CatalogueList::Satellites, Edition->texts.satelliteListHeading,
                 Edition->texts.satelliteListPrompt, SatelliteList, CurrentSatelliteRecord,
                 ParseSatelliteRecord});
}
