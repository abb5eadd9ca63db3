// The results screen: the current site and satellite, the observation time and every quantity
// of PositionResult, at fixed places on rows 3 to 19.
#include <vector>

#include "App.h"
#include "Catalogue.h"
#include "Console.h"
#include "Edition.h"
#include "Engine.h"
#include "PositionModel.h"

namespace {

// A sexagesimal quantity as the four values of its picture: the whole hours or degrees, the
// minutes and the seconds, then the quantity in decimal degrees.
std::vector<PictureValue> SexagesimalValues(const Sexagesimal& parts, double degrees) {
    return {parts.whole, parts.minutes, parts.seconds, degrees};
}

// A signed angle line (hour angle, declination): the edition puts the sign text either between
// a label and the picture, or into the picture as its first value.
void WriteSignedAngle(const std::string& label, const std::string& picture, const std::string& sign,
                      const Sexagesimal& parts, double degrees) {
    std::vector<PictureValue> values = SexagesimalValues(parts, degrees);
    if (Edition->texts.signPlace == SignPlace::InPicture) {
        values.insert(values.begin(), sign);
    } else {
        WriteText(label, false);
        WriteText(sign, false);
    }
    WritePicture(picture, values);
}

// The seconds mark of an edition that writes it on its own, over the row just written.
void WriteSecondsMark(int row) {
    const EditionTexts& texts = Edition->texts;
    if (texts.secondsMarkPlace != SecondsMarkPlace::OwnColumn) return;
    MoveCursor(row, texts.secondsMarkColumn);
    WriteText(texts.secondsMark, true);
}

}  // namespace

// Draws over whatever the screen holds: the rows it skips with empty lines (4, 9, 11, 14, 18)
// keep their contents, so a redraw in place changes only the values. Undoes the January and
// February shift of ComputeMjd in ObservationTime itself before the date is shown.
void ResultsScreen() {
    const EditionTexts& texts = Edition->texts;
    const Position& result = PositionResult;

    MoveCursor(3, 1);
    SetColour(2);
    WriteText(WithModelMark(texts.resultsHeading), true);
    SetColour(7);
    WriteText("", true);

    WriteSiteAndSatellite(5);
    WriteText("", true);

    JstTime& time = ObservationTime;
    if (time.month > 12) {
        time.month = time.month - 12;
        time.year = time.year + 1;
    }
    WritePicture(texts.dateTimePicture, {time.year, time.month, time.day, time.hour, time.minute,
                                         time.second, result.mjd});
    WriteText("", true);

    WritePicture(texts.siderealTimePicture,
                 SexagesimalValues(result.siderealTimeHms, result.siderealTime));
    WriteSignedAngle(texts.hourAngleLabel, texts.hourAnglePicture, result.hourAngleSign,
                     result.hourAngleHms, result.hourAngle);

    // Only the right ascension and declination lines tell above from below the horizon.
    SetColour(static_cast<int>(result.horizonColour));
    WriteText("", true);
    WritePicture(texts.rightAscensionPicture,
                 SexagesimalValues(result.rightAscensionHms, result.rightAscension));
    WriteSignedAngle(texts.declinationLabel, texts.declinationPicture, result.declinationSign,
                     result.declinationDms, result.declination);
    WriteSecondsMark(16);
    SetColour(7);

    WritePicture(texts.bandPicture,
                 SexagesimalValues(result.declinationBandDms, result.declinationBand));
    WriteSecondsMark(17);
    WriteText("", true);

    // Altitude and azimuth are stored single; widened before the division into degrees.
    WritePicture(texts.altitudeAzimuthPicture,
                 {static_cast<double>(result.altitude) / RadiansPerDegree,
                  static_cast<double>(result.azimuth) / RadiansPerDegree});
}
