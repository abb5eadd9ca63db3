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
    const std::string& heading;
    const std::string& prompt;                 // the whole line, its leading blanks included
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
// rewritten at once, also when entry 0 held the same record already.
void SelectEntry(const SelectionList& selection) {
    ListScreen(selection);
    ParameterBlock();
    const int index = ChooseEntry();
    selection.currentRecord = selection.list[index];
    selection.parse(selection.currentRecord);
    selection.list[0] = selection.list[index];
    SaveDataFile();
}

}  // namespace

// Rows 16 to 21 of the main menu and of the selection screens: the rule, the two names, then
// the four values at column 40, which overwrite the blanks that follow a long name.
void ParameterBlock() {
    const EditionTexts& texts = Edition->texts;
    MoveCursor(16, 2);
    WriteText(texts.parameterRule, true);
    MoveCursor(18, 2);
    WritePicture(texts.locationNamePicture, {CurrentLocation.name});
    MoveCursor(20, 2);
    WritePicture(texts.satelliteNamePicture, {CurrentSatellite.name});
    MoveCursor(18, 40);
    WritePicture(texts.longitudePicture, {Degrees(CurrentLocation.longitude)});
    MoveCursor(19, 40);
    WritePicture(texts.latitudePicture, {Degrees(CurrentLocation.latitude)});
    MoveCursor(20, 40);
    WritePicture(texts.satelliteLongitudePicture, {Degrees(CurrentSatellite.longitude)});
    MoveCursor(21, 40);
    WritePicture(texts.inclinationPicture, {Degrees(CurrentSatellite.inclination)});
}

void SelectLocation() {
    SelectEntry({Edition->texts.locationListHeading, Edition->texts.locationListPrompt,
                 LocationList, CurrentLocationRecord, ParseLocationRecord});
}

void SelectSatellite() {
    SelectEntry({Edition->texts.satelliteListHeading, Edition->texts.satelliteListPrompt,
                 SatelliteList, CurrentSatelliteRecord, ParseSatelliteRecord});
}
