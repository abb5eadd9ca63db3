// The Japanese edition's record: the Shift_JIS bytes of its texts, their lengths (which are
// also their widths in columns on the PC-9801 screen) and the places of the picture fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Edition.h"

namespace {

const EditionTexts& Texts() { return JapaneseEdition.texts; }

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The bytes from a 1-based position, as a screen column would count them.
std::string BytesAt(const std::string& text, std::size_t position, std::size_t count) {
    return text.substr(position - 1, count);
}

// ---- Byte lengths of the table's texts ------------------------------------------------------

struct LengthCase {
    const char* name;
    std::string EditionTexts::*text;
    std::size_t bytes;
};

const LengthCase LengthCases[] = {
    // Main menu and parameter block.
    {"MenuTitle", &EditionTexts::menuTitle, 48},
    {"MenuSelect", &EditionTexts::menuSelect, 22},
    {"LocationNamePicture", &EditionTexts::locationNamePicture, 30},
    {"SatelliteNamePicture", &EditionTexts::satelliteNamePicture, 30},
    {"LongitudePicture", &EditionTexts::longitudePicture, 29},
    {"LatitudePicture", &EditionTexts::latitudePicture, 29},
    {"SatelliteLongitudePicture", &EditionTexts::satelliteLongitudePicture, 29},
    {"InclinationPicture", &EditionTexts::inclinationPicture, 29},
    // Results screen.
    {"ResultsHeading", &EditionTexts::resultsHeading, 67},
    {"DateTimePicture", &EditionTexts::dateTimePicture, 70},
    {"SiderealTimePicture", &EditionTexts::siderealTimePicture, 52},
    {"HourAnglePicture", &EditionTexts::hourAnglePicture, 52},
    {"RightAscensionPicture", &EditionTexts::rightAscensionPicture, 52},
    {"DeclinationPicture", &EditionTexts::declinationPicture, 52},
    {"BandPicture", &EditionTexts::bandPicture, 52},
    {"AltitudeAzimuthPicture", &EditionTexts::altitudeAzimuthPicture, 50},
    // Position at an entered time and real-time position.
    {"InputDateHeading", &EditionTexts::inputDateHeading, 23},
    {"CorrectQuestion", &EditionTexts::correctQuestion, 37},
    {"PressAnyKeyLine", &EditionTexts::pressAnyKeyLine, 15 + 24},
    {"QuitPressAnyKeyLine", &EditionTexts::quitPressAnyKeyLine, 36},
    // Selection.
    {"LocationListHeading", &EditionTexts::locationListHeading, 46},
    {"LocationListPrompt", &EditionTexts::locationListPrompt, 10 + 51},
    {"SatelliteListHeading", &EditionTexts::satelliteListHeading, 48},
    {"SatelliteListPrompt", &EditionTexts::satelliteListPrompt, 10 + 49},
    // Manual entry.
    {"ManualHeading", &EditionTexts::manualHeading, 39},
    {"ManualLongitudePrompt", &EditionTexts::manualLongitudePrompt, 30},
    {"ManualLatitudePrompt", &EditionTexts::manualLatitudePrompt, 30},
    {"ManualSatelliteLongitudePrompt", &EditionTexts::manualSatelliteLongitudePrompt, 30},
    {"ManualInclinationText", &EditionTexts::manualInclinationText, 30},
    {"ManualInclinationHint", &EditionTexts::manualInclinationHint, 34},
    {"ManualLocationEcho", &EditionTexts::manualLocationEcho, 24},
    {"ManualLongitudePicture", &EditionTexts::manualLongitudePicture, 34},
    {"ManualLatitudePicture", &EditionTexts::manualLatitudePicture, 34},
    {"ManualSatelliteEcho", &EditionTexts::manualSatelliteEcho, 24},
    {"ManualSatelliteLongitudePicture", &EditionTexts::manualSatelliteLongitudePicture, 34},
    {"ManualInclinationPicture", &EditionTexts::manualInclinationPicture, 34},
    // Console.
    {"RedoFromStart", &EditionTexts::redoFromStart, 18},
    {"HitAnyKey", &EditionTexts::hitAnyKey, 24},
};

class JapaneseTextLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(JapaneseTextLengthTest, HasTheBytesOfTheTable) {
    EXPECT_EQ(GetParam().bytes, (Texts().*GetParam().text).size());
}

INSTANTIATE_TEST_SUITE_P(Texts, JapaneseTextLengthTest, testing::ValuesIn(LengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JapaneseTextLength, ListTextsHaveTheBytesOfTheTable) {
    const std::size_t menuItems[] = {30, 30, 16, 18, 34, 8};
    for (std::size_t i = 0; i < Texts().menuItems.size(); ++i) {
        SCOPED_TRACE("menu item " + std::to_string(i));
        EXPECT_EQ(menuItems[i], Texts().menuItems[i].size());
    }
    for (std::size_t i = 0; i < Texts().datePrompts.size(); ++i) {
        SCOPED_TRACE("date prompt " + std::to_string(i));
        // 16 bytes: the typed number starts at column 17.
        EXPECT_EQ(16u, Texts().datePrompts[i].size());
    }
    const std::size_t fileHeader[] = {56, 64, 58, 64, 47};
    for (std::size_t i = 0; i < Texts().fileHeader.size(); ++i) {
        SCOPED_TRACE("file header line " + std::to_string(i + 1));
        EXPECT_EQ(fileHeader[i], Texts().fileHeader[i].size());
    }
    const std::size_t fileSatelliteHeader[] = {64, 49};
    for (std::size_t i = 0; i < Texts().fileSatelliteHeader.size(); ++i) {
        SCOPED_TRACE("file header line " + std::to_string(i + 16));
        EXPECT_EQ(fileSatelliteHeader[i], Texts().fileSatelliteHeader[i].size());
    }
    EXPECT_EQ("VELDAN.DAT", JapaneseEdition.dataFileName);
}

// ---- Error messages -------------------------------------------------------------------------

TEST(JapaneseErrorMessages, EveryErrorHasItsMessageEndingInItsNumber) {
    const struct {
        int number;
        std::size_t bytes;
    } rows[] = {{5, 39}, {6, 39}, {13, 33}, {53, 32}, {55, 30},
                {61, 46}, {62, 36}, {70, 43}, {75, 26}};
    ASSERT_EQ(std::size(rows), JapaneseEdition.errorMessages.size());
    for (const auto& row : rows) {
        SCOPED_TRACE("error " + std::to_string(row.number));
        ASSERT_EQ(1u, JapaneseEdition.errorMessages.count(row.number));
        const std::string& message = JapaneseEdition.errorMessages.at(row.number);
        EXPECT_EQ(row.bytes, message.size());
        const std::string suffix = "(ERR=" + std::to_string(row.number) + ")";
        ASSERT_GE(message.size(), suffix.size());
        EXPECT_EQ(suffix, message.substr(message.size() - suffix.size()));
    }
    // The English record knows the same errors.
    for (const auto& [number, message] : EnglishEdition.errorMessages) {
        EXPECT_EQ(1u, JapaneseEdition.errorMessages.count(number)) << number;
    }
}

TEST(JapaneseErrorMessages, FileNotFoundBytes) {
    // ファイルが見つかりません(ERR=53)
    EXPECT_EQ("\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC"
              "\x82\xB9\x82\xF1(ERR=53)",
              JapaneseEdition.errorMessages.at(FileNotFound));
}

TEST(JapaneseErrorMessages, HalfWidthMiddleDotIsOneByte) {
    // "ファイル･ディスク...": the dot is the half-width katakana middle dot, byte 0xA5.
    const std::string& message = JapaneseEdition.errorMessages.at(PermissionDenied);
    EXPECT_EQ("\xA5\x83\x66", BytesAt(message, 9, 3));
}

// ---- Shift_JIS structure ----------------------------------------------------------------------

std::vector<std::pair<std::string, const std::string*>> AllTexts() {
    std::vector<std::pair<std::string, const std::string*>> all;
    for (const LengthCase& row : LengthCases) all.emplace_back(row.name, &(Texts().*row.text));
    for (const std::string& text : Texts().menuItems) all.emplace_back("menu item", &text);
    for (const std::string& text : Texts().datePrompts) all.emplace_back("date prompt", &text);
    for (const std::string& text : Texts().fileHeader) all.emplace_back("file header", &text);
    for (const std::string& text : Texts().fileSatelliteHeader)
        all.emplace_back("file header", &text);
    for (const auto& [number, text] : JapaneseEdition.errorMessages)
        all.emplace_back("error " + std::to_string(number), &text);
    all.emplace_back("windowTooSmall", &Texts().windowTooSmall);
    return all;
}

// Every lead byte has its second byte, and no byte is a control character or left over from
// another encoding: a text cut or converted wrongly would shift every later column.
TEST(JapaneseShiftJis, EveryTextIsWholeShiftJis) {
    for (const auto& [name, text] : AllTexts()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(text->empty());
        for (std::size_t i = 0; i < text->size(); ++i) {
            const auto byte = static_cast<unsigned char>((*text)[i]);
            if (IsLeadByte(byte)) {
                ASSERT_LT(i + 1, text->size()) << "lead byte at the end";
                const auto second = static_cast<unsigned char>((*text)[++i]);
                EXPECT_TRUE((second >= 0x40 && second <= 0x7E) ||
                            (second >= 0x80 && second <= 0xFC))
                    << "second byte " << int(second) << " at " << i + 1;
            } else {
                EXPECT_TRUE((byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF))
                    << "byte " << int(byte) << " at " << i + 1;
            }
        }
    }
}

TEST(JapaneseShiftJis, FullWidthBlanksWhereMarked) {
    const std::string blank = "\x81\x40";
    EXPECT_EQ(blank, BytesAt(Texts().fileHeader[2], 2, 2));  // after "#"
    EXPECT_EQ(blank, BytesAt(Texts().manualInclinationText, 19, 2));  // after 傾斜角
    EXPECT_EQ(blank + blank, BytesAt(Texts().satelliteListHeading, 9, 4));  // after 衛星名
}

TEST(JapaneseShiftJis, MarksAreDoubleByte) {
    // 高度角 +###.#° ... 方位角(S→W) ###.#°
    const std::string& line = Texts().altitudeAzimuthPicture;
    EXPECT_EQ("+###.#\x81\x8B", BytesAt(line, 20, 8));
    EXPECT_EQ("(S\x81\xA8W)", BytesAt(line, 37, 6));
    EXPECT_EQ("###.#\x81\x8B", BytesAt(line, 44, 7));
    // ° ′ ″ of the declination line.
    const std::string& declination = Texts().declinationPicture;
    EXPECT_EQ("\x81\x8B", BytesAt(declination, 22, 2));
    EXPECT_EQ("\x81\x8C", BytesAt(declination, 28, 2));
    EXPECT_EQ("\x81\x8D", BytesAt(declination, 34, 2));
}

// ---- Places of the picture fields -------------------------------------------------------------

// The hours or degrees, minutes and seconds stand in columns 19-20, 25-26 and 31-32 of the
// results screen, as in the English edition; these lines are written from column 1.
TEST(JapanesePictures, SexagesimalFieldsStandInTheEnglishColumns) {
    const struct {
        const char* name;
        const std::string& picture;
    } rows[] = {
        {"sidereal time", Texts().siderealTimePicture},
        {"hour angle", Texts().hourAnglePicture},
        {"right ascension", Texts().rightAscensionPicture},
        {"declination", Texts().declinationPicture},
        {"band", Texts().bandPicture},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ("##", BytesAt(row.picture, 19, 2));
        EXPECT_EQ("##", BytesAt(row.picture, 25, 2));
        EXPECT_EQ("##", BytesAt(row.picture, 31, 2));
        EXPECT_EQ(6, std::count(row.picture.begin(), row.picture.begin() + 32, '#'))
            << "a field before column 33 other than the three";
    }
}

TEST(JapanesePictures, SignTextsFillColumns17And18) {
    EXPECT_EQ("&&", BytesAt(Texts().hourAnglePicture, 17, 2));
    EXPECT_EQ("&&", BytesAt(Texts().declinationPicture, 17, 2));
    EXPECT_EQ(std::string::npos, Texts().hourAnglePicture.find('&', 19));
    EXPECT_EQ(std::string::npos, Texts().declinationPicture.find('&', 19));
    EXPECT_EQ(SignPlace::InPicture, Texts().signPlace);
    EXPECT_EQ(SecondsMarkPlace::InPicture, Texts().secondsMarkPlace);
    EXPECT_TRUE(Texts().hourAngleLabel.empty());
    EXPECT_TRUE(Texts().declinationLabel.empty());
    EXPECT_TRUE(Texts().secondsMark.empty());
}

TEST(JapanesePictures, BandLineHasTwoLiteralPlusMinusAndNoSignField) {
    const std::string& band = Texts().bandPicture;
    EXPECT_EQ("\x81\x7D", BytesAt(band, 17, 2));
    EXPECT_EQ("(\x81\x7D##.###", BytesAt(band, 38, 9));
    EXPECT_EQ(std::string::npos, band.find('+'));
    EXPECT_EQ(std::string::npos, band.find('-'));
}

// The name pictures at column 2 hold a field of 21 bytes, columns 11 to 31, so the values
// written at column 40 never overlap a name.
TEST(JapanesePictures, NameFieldsAre21BytesWide) {
    for (const std::string* picture :
         {&Texts().locationNamePicture, &Texts().satelliteNamePicture}) {
        EXPECT_EQ(9u, picture->find('&'));
        EXPECT_EQ(29u, picture->rfind('&'));
        EXPECT_EQ(std::string(19, ' '), picture->substr(10, 19));
    }
}

// ---- Texts the Japanese edition shares with the English one ------------------------------

TEST(JapaneseSharedTexts, SameAsTheEnglishEdition) {
    const EditionTexts& english = EnglishEdition.texts;
    EXPECT_EQ(english.parameterRule, Texts().parameterRule);
    EXPECT_EQ(english.dateEchoPicture, Texts().dateEchoPicture);
    EXPECT_EQ(english.unknownName, Texts().unknownName);
    EXPECT_EQ(english.breakMessage, Texts().breakMessage);
    EXPECT_EQ(english.fileHeader[1], Texts().fileHeader[1]);
    // The data file's first header line names the file.
    const std::string& title = Texts().fileHeader[0];
    EXPECT_EQ(JapaneseEdition.dataFileName + " ",
              title.substr(title.size() - JapaneseEdition.dataFileName.size() - 1));
}

}  // namespace
