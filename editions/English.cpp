// The English edition for the IBM PC console: its texts, data file and settings.
#include "Edition.h"

namespace {

EditionSettings MakeEnglishEdition() {
    EditionSettings e;
    e.moduleName = "VELDANPC";
    e.dataFileName = "VELDANPC.DAT";
    EditionTexts& t = e.texts;
    t.menuTitle = "Geostationary Satellite Position Calculate Program  Version 0.22";
    t.menuTitleColumn = 8;
    t.menuItems = {
        "1. Calc. Position",
        "2. Calc. Realtime Position",
        "3. Change Location",
        "4. Change Satellite",
        "5. Location, Satellite Set",
        "0. Quit",
    };
    t.menuSelect = "Select No.(0-5)";
    t.parameterRule = "= PARA ==================================================================";
    t.locationNamePicture = " Locat.  &                   &";
    t.satelliteNamePicture = " Sate.   &                   &";
    t.longitudePicture = " Longitude(E)    ###.### Deg.";
    t.latitudePicture = " Latitude        +##.### Deg.";
    t.satelliteLongitudePicture = " Sate.Long.(E)   ###.### Deg.";
    t.inclinationPicture = " Inclination      ##.### Deg.";
    t.resultsHeading = " ----- Geostationary Satellite Position ---------------------------";
    t.dateTimePicture = " Date/Time       #### / ## / ##    ## : ## : ##    (MJD = #####.#####)";
    t.siderealTimePicture = " LST              ## h  ## m  ## s    (###.### Deg.)";
    t.hourAngleLabel = " Hour Angle     ";
    t.hourAnglePicture = "## h  ## m  ## s    (+###.## Deg.)";
    t.rightAscensionPicture = " Sate.R.A.        ## h  ## m  ## s    (###.### Deg.)";
    t.declinationLabel = " Sate.Decl.     ";
    t.declinationPicture = "## \xDF" "  ## '  ##      (+##.### Deg.)";
    t.secondsMark = "\"";
    t.bandPicture = "     ( Plus/Minus ## \xDF" "  ## '  ##   )  ( ##.### Deg.)";
    t.altitudeAzimuthPicture = "         Altitude  +###.#\xDF" " Azimuth(S->W)  ###.#\xDF" " ";
    t.inputDateHeading = " Input date (JST)";
    t.datePrompts = {
        "      Year   YYYY  ",
        "      Month    MM  ",
        "      Day      DD  ",
        "      Hour     HH  ",
        "      Minute   MM  ",
        "      Second   SS  ",
    };
    t.dateEchoPicture = "      ####/##/## ##:##:##";
    t.correctQuestion = "      Correct? ( Y or N )";
    t.pressAnyKeyLine = "               Press any key!";
    t.quitPressAnyKeyLine = "          Quit (Press any key)";
    t.locationListHeading = "  Location                      Long.     Lati.";
    t.locationListPrompt = "          location Set          Select No. (1~9)";
    t.satelliteListHeading = "  Satellite Name                Sate.Long. Incl.";
    t.satelliteListPrompt = "          Satellite Set       Select No. (1~9)";
    t.manualHeading = " Input Location, Satellite Data";
    t.manualLongitudePrompt = "      Longitude(E)     Deg.   ";
    t.manualLatitudePrompt = "      Latitude(N)      Deg.   ";
    t.manualSatelliteLongitudePrompt = "      Sat.Longitude(E) Deg.   ";
    t.manualInclinationText = "      Inclination      Deg.   ";
    t.manualInclinationHint = "            ( defalt 0 Deg. )";
    t.manualLocationEcho = "      Location          ";
    t.manualLongitudePicture = "      Longitude(E)    ###.### Deg.";
    t.manualLatitudePicture = "      Latitude        +##.### Deg.";
    t.manualSatelliteEcho = "      Satellite Name    ";
    t.manualSatelliteLongitudePicture = "      Sat.Longitude(E)###.### Deg.";
    t.manualInclinationPicture = "      Inclination     ##.### Deg.";
    t.unknownName = "unknown";
    t.fileHeader = {
        "#         Location, Satellite Data File      VELDANPC.DAT ",
        "# --------------------------------------------------------------",
        "#               ( 0 Line Data is auto set. )",
        "# Location List ------------------------------------------------",
        "#  Location                      Long.     Lati.",
    };
    t.fileSatelliteHeader = {
        "# Satellite List -----------------------------------------------",
        "#  Satellite Name                Sate.Long. Incl.",
    };
    t.missingFileNote = "VELDANPC: no {file} in {directory}; copy one there from {samples}/{file} "
                        "(or data/{file} in the source).";
    t.redoFromStart = "Redo from start";
    t.hitAnyKey = "Hit any key to return to system";
    t.breakMessage = "*Break*";
    t.windowTooSmall = "VELDANPC needs a window of at least 80 columns and 24 rows.";
    e.errorMessages = {
        {IllegalFunctionCall, "Illegal function call"},
        {OverflowError, "Overflow"},
        {TypeMismatch, "Type mismatch"},
        {FileNotFound, "File not found"},
        {FileAlreadyOpen, "File already open"},
        {DiskFull, "Disk full"},
        {InputPastEndOfFile, "Input past end of file"},
        {PermissionDenied, "Permission denied"},
        {PathFileAccessError, "Path/File access error"},
    };
    e.errorReportForm = ErrorReportForm::English;
    e.dateOrder = DateOrder::MonthDayYear;
    e.pictures = PictureDialect::English;
    e.doubleByteText = false;
    e.restartKeyNumber = 30;
    e.restartKeyText = KeyText::F11;
    e.restartKeyBreaksWhenUnarmed = false;
    return e;
}

}  // namespace

const EditionSettings EnglishEdition = MakeEnglishEdition();
