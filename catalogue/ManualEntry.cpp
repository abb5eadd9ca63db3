// Menu command 5: a site and a satellite typed in by hand. They become current under the
// edition's name for an unknown one and last until the next restart; the lists and the data
// file are left alone.
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Console.h"

namespace {

// Rows 1 to 8 (when every number is taken at the first try): the heading and the four numbers,
// entered straight into the current records in degrees.
void EnterValues() {
    const EditionTexts& texts = Edition->texts;
    WriteText("", true);
    SetColour(2);
    WriteText(texts.manualHeading, true);
    WriteText("", true);
    SetColour(7);
    CurrentLocation.longitude = EnterNumber(texts.manualLongitudePrompt, Precision::Double);
    CurrentLocation.latitude = EnterNumber(texts.manualLatitudePrompt, Precision::Double);
    CurrentSatellite.longitude =
        EnterNumber(texts.manualSatelliteLongitudePrompt, Precision::Double);

    // The inclination text is written as a whole line with the hint below it, then the number
    // is typed directly after the text. Its row is found from the cursor, not fixed: a refused
    // number above moves these lines down, and the inclination must still land beside its own
    // text rather than over a value already shown.
    WriteText(texts.manualInclinationText, true);
    WriteText(texts.manualInclinationHint, true);
    MoveCursor(Screen.row - 2, static_cast<int>(texts.manualInclinationText.size()) + 1);
    CurrentSatellite.inclination = std::fabs(EnterNumber("", Precision::Double));
}

// Rows 10 to 17: the names and the four values as entered, and the question.
void EchoValues() {
    const EditionTexts& texts = Edition->texts;
    WriteText("", true);
    WriteText("", true);
    WriteText(texts.manualLocationEcho, false);
    WriteText(CurrentLocation.name, true);
    WritePicture(texts.manualLongitudePicture, {CurrentLocation.longitude});
    WritePicture(texts.manualLatitudePicture, {CurrentLocation.latitude});
    WriteText(texts.manualSatelliteEcho, false);
    WriteText(CurrentSatellite.name, true);
    WritePicture(texts.manualSatelliteLongitudePicture, {CurrentSatellite.longitude});
    WritePicture(texts.manualInclinationPicture, {CurrentSatellite.inclination});
    WriteText("", true);
    WriteText(texts.correctQuestion, true);
}

}  // namespace

// Entry passes until one is accepted; only then are the values turned into radians, so no other
// operation ever sees them in degrees (a restart re-reads entry 0 of the file instead).
void EnterLocationAndSatellite() {
    do {
        ClearScreen();
        CurrentLocation.name = Edition->texts.unknownName;
        CurrentSatellite.name = Edition->texts.unknownName;
        EnterValues();
        EchoValues();
    } while (!WaitForConfirmation());
    CurrentLocation.longitude *= RadiansPerDegree;
    CurrentLocation.latitude *= RadiansPerDegree;
    CurrentSatellite.longitude *= RadiansPerDegree;
    CurrentSatellite.inclination *= RadiansPerDegree;
}
