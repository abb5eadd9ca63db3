// The Japanese edition's record: the Shift_JIS bytes of its texts, read back as the characters
// they are and counted (the lengths are also their widths in columns on the PC-9801 screen),
// and the places of the picture fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Edition.h"
#include "ShiftJisCheck.h"

namespace {

// Hands out a reference, not a copy: AllTexts keeps pointers into this record and the sexagesimal
// test keeps references to its pictures, so both must refer to the edition itself.
const EditionTexts& Texts() { return JapaneseEdition.texts; }

// The bytes from a 1-based position, as a screen column would count them.
std::string BytesAt(const std::string& text, std::size_t position, std::size_t count) {
    // Position 17 with count 2 takes indexes 16 and 17. A count past the end gives a shorter
    // string, so the comparison fails; a position of 0 or far past the end makes substr throw.
    return text.substr(position - 1, count);
}

// ---- The table's texts: their characters and byte lengths -----------------------------------

// Each text as the table gives it, written here in UTF-8: a typo of the same length shows as
// a different character.
struct LengthCase {
    // Becomes part of the generated test's name, so it must be unique and use only letters and
    // digits. AllTexts also uses it to label failures.
    const char* name;
    // A pointer to member names the field without touching the record, so building this table does
    // not depend on JapaneseEdition being initialized already. The text is read only when a test
    // runs.
    std::string EditionTexts::*text;
    // Length in Shift_JIS, where a full-width character takes two bytes and a half-width one takes
    // one. It cannot be taken from the UTF-8 literal beside it, where the same kanji or kana takes
    // three.
    std::size_t bytes;
    const char* characters;  // UTF-8
};

// Counts can be worked out by hand: the MenuSelect text has 11 full-width characters, so 22 bytes;
// ManualLatitudePrompt has 6 blanks, 6 characters (12), 3 blanks, a double-byte ± (2), "Deg." (4)
// and 3 blanks, so 30. AllTexts walks this table too, so a new row also gets the Shift_JIS
// structure check.
const LengthCase LengthCases[] = {
    {"MenuTitle", &EditionTexts::menuTitle, 48, "簡易版・静止衛星位置計算プログラム  Version 0.22"},
    {"MenuSelect", &EditionTexts::menuSelect, 22, "番号を選択してください"},
    {"LocationNamePicture", &EditionTexts::locationNamePicture, 30,
     " 観測地  &                   &"},
    {"SatelliteNamePicture", &EditionTexts::satelliteNamePicture, 30,
     " 衛星名  &                   &"},
    {"LongitudePicture", &EditionTexts::longitudePicture, 29, " 観測地の東経    ###.### Deg."},
    {"LatitudePicture", &EditionTexts::latitudePicture, 29, " 観測地の北緯    +##.### Deg."},
    {"SatelliteLongitudePicture", &EditionTexts::satelliteLongitudePicture, 29,
     " 衛星の静止経度  ###.### Deg."},
    {"InclinationPicture", &EditionTexts::inclinationPicture, 29, " 衛星の傾斜角     ##.### Deg."},
    {"ResultsHeading", &EditionTexts::resultsHeading, 67,
     " ----- 静止衛星の位置 ---------------------------------------------"},
    {"DateTimePicture", &EditionTexts::dateTimePicture, 70,
     " 時刻            ####年 ##月 ##日  ##時 ##分 ##秒  (MJD = #####.#####)"},
    {"SiderealTimePicture", &EditionTexts::siderealTimePicture, 52,
     " 地方恒星時       ## 時 ## 分 ## 秒   (###.### Deg.)"},
    {"HourAnglePicture", &EditionTexts::hourAnglePicture, 52,
     " 静止衛星の時角 &&## 時 ## 分 ## 秒   (+###.## Deg.)"},
    {"RightAscensionPicture", &EditionTexts::rightAscensionPicture, 52,
     " 静止衛星の赤経   ## h  ## m  ## s    (###.### Deg.)"},
    {"DeclinationPicture", &EditionTexts::declinationPicture, 52,
     " 静止衛星の赤緯 &&## ° ## ′ ## ″   (+##.### Deg.)"},
    {"BandPicture", &EditionTexts::bandPicture, 52,
     "              （±## ° ## ′ ## ″）(±##.### Deg.)"},
    {"AltitudeAzimuthPicture", &EditionTexts::altitudeAzimuthPicture, 50,
     "     衛星の高度角  +###.#°   方位角(S→W) ###.#°"},
    {"InputDateHeading", &EditionTexts::inputDateHeading, 23, " 時刻を入力してください"},
    {"CorrectQuestion", &EditionTexts::correctQuestion, 37,
     "      間違いありませんか？ ( Y or N )"},
    {"PressAnyKeyLine", &EditionTexts::pressAnyKeyLine, 39,
     "               何かキーを押してください"},
    {"QuitPressAnyKeyLine", &EditionTexts::quitPressAnyKeyLine, 36,
     "          何かキーを押すと終了します"},
    {"LocationListHeading", &EditionTexts::locationListHeading, 46,
     "  観測地名                      東経      北緯"},
    {"LocationListPrompt", &EditionTexts::locationListPrompt, 61,
     "          観測地の選択をします  番号を選択してください  (1~9)"},
    {"SatelliteListHeading", &EditionTexts::satelliteListHeading, 48,
     "  衛星名　　                    静止経度  傾斜角"},
    {"SatelliteListPrompt", &EditionTexts::satelliteListPrompt, 59,
     "          衛星の選択をします  番号を選択してください  (1~9)"},
    {"ManualHeading", &EditionTexts::manualHeading, 39, " 任意の観測地・衛星データの入力をします"},
    {"ManualLongitudePrompt", &EditionTexts::manualLongitudePrompt, 30,
     "      観測地の東経     Deg.   "},
    {"ManualLatitudePrompt", &EditionTexts::manualLatitudePrompt, 30,
     "      観測地の北緯   ±Deg.   "},
    {"ManualSatelliteLongitudePrompt", &EditionTexts::manualSatelliteLongitudePrompt, 30,
     "      衛星の静止経度   Deg.   "},
    {"ManualInclinationText", &EditionTexts::manualInclinationText, 30,
     "      衛星の傾斜角　   Deg.   "},
    {"ManualInclinationHint", &EditionTexts::manualInclinationHint, 34,
     "         （必要ない場合は 0 Deg.）"},
    {"ManualLocationEcho", &EditionTexts::manualLocationEcho, 24, "      観測地            "},
    {"ManualLongitudePicture", &EditionTexts::manualLongitudePicture, 34,
     "      観測地の東経    ###.### Deg."},
    {"ManualLatitudePicture", &EditionTexts::manualLatitudePicture, 34,
     "      観測地の北緯    +##.### Deg."},
    {"ManualSatelliteEcho", &EditionTexts::manualSatelliteEcho, 24, "      衛星名            "},
    {"ManualSatelliteLongitudePicture", &EditionTexts::manualSatelliteLongitudePicture, 34,
     "      衛星の静止経度  ###.### Deg."},
    {"ManualInclinationPicture", &EditionTexts::manualInclinationPicture, 34,
     "      衛星の傾斜角     ##.### Deg."},
    {"RedoFromStart", &EditionTexts::redoFromStart, 18, "再入力してください"},
    {"HitAnyKey", &EditionTexts::hitAnyKey, 24, "何かキーを押してください"},
};

class JapaneseTextLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(JapaneseTextLengthTest, HasTheBytesOfTheTable) {
    // The size guards the screen columns, and the next line guards the wording. Both are EXPECT,
    // so a wrong text reports its length and its characters together.
    EXPECT_EQ(GetParam().bytes, (Texts().*GetParam().text).size());
    EXPECT_EQ(GetParam().characters, Utf8(Texts().*GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Texts, JapaneseTextLengthTest, testing::ValuesIn(LengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JapaneseTextLength, ListTextsAreTheTablesCharacters) {
    // In screen order, so the item for key 0 stands last, at index 5. The digits and the dots
    // after them are full-width.
    const std::vector<std::string> menuItems = {
        "１．任意の時刻の静止衛星の位置",
        "２．現在の時刻の静止衛星の位置",
        "３．観測地の変更",
        "４．静止衛星の変更",
        "５．任意の観測地・衛星データの入力",
        "０．終了",
    };
    const std::vector<std::string> datePrompts = {
        "      年  YYYY  ", "      月    MM  ", "      日    DD  ",
        "      時    HH  ", "      分    MM  ", "      秒    SS  ",
    };
    const std::vector<std::string> fileHeader = {
        "#         観測地・静止衛星データファイル     VELDAN.DAT ",
        "# --------------------------------------------------------------",
        "#　     （0 番目のデータはデフォルト用のため自動的に更新）",
        "# 観測地のリスト -----------------------------------------------",
        "#  観測地名                      東経      北緯",
    };
    const std::vector<std::string> fileSatelliteHeader = {
        "# 静止衛星のリスト ---------------------------------------------",
        "#  静止衛星名                    静止経度  傾斜角",
    };
    // Takes each list whatever its container and returns a vector, so the comparisons below also
    // fail on a missing, extra or reordered line.
    const auto shown = [](const auto& texts) {
        std::vector<std::string> all;
        for (const std::string& text : texts) all.push_back(Utf8(text));
        return all;
    };
    EXPECT_EQ(menuItems, shown(Texts().menuItems));
    EXPECT_EQ(datePrompts, shown(Texts().datePrompts));
    EXPECT_EQ(fileHeader, shown(Texts().fileHeader));
    EXPECT_EQ(fileSatelliteHeader, shown(Texts().fileSatelliteHeader));
}

TEST(JapaneseTextLength, ListTextsHaveTheBytesOfTheTable) {
    // One count for each item in the list's order, to be kept in step with it. The first item has
    // 15 full-width characters, hence 30; the last has 4, hence 8.
    const std::size_t menuItems[] = {30, 30, 16, 18, 34, 8};
    for (std::size_t i = 0; i < Texts().menuItems.size(); ++i) {
        SCOPED_TRACE("menu item " + std::to_string(i));
        EXPECT_EQ(menuItems[i], Texts().menuItems[i].size());
    }
    // The blanks make up for the shorter letters: 6 + 2 + 2 + 4 + 2 for the year with YYYY, and 6
    // + 2 + 4 + 2 + 2 for the month with MM, both 16.
    for (std::size_t i = 0; i < Texts().datePrompts.size(); ++i) {
        SCOPED_TRACE("date prompt " + std::to_string(i));
        // 16 bytes: the typed number starts at column 17.
        EXPECT_EQ(16u, Texts().datePrompts[i].size());
    }
    // The third line shows how the widths mix: "#" is 1, the full-width blank 2, five blanks 5,
    // the two full-width brackets 4, "0 " 2 and the 22 characters between them 44, which makes 58.
    const std::size_t fileHeader[] = {56, 64, 58, 64, 47};
    for (std::size_t i = 0; i < Texts().fileHeader.size(); ++i) {
        SCOPED_TRACE("file header line " + std::to_string(i + 1));
        EXPECT_EQ(fileHeader[i], Texts().fileHeader[i].size());
    }
    const std::size_t fileSatelliteHeader[] = {64, 49};
    for (std::size_t i = 0; i < Texts().fileSatelliteHeader.size(); ++i) {
        // The number only labels a failure. It gives 16 and 17, which fits five heading lines and
        // ten entries, 0 to 9, standing above these lines in the file.
        SCOPED_TRACE("file header line " + std::to_string(i + 16));
        EXPECT_EQ(fileSatelliteHeader[i], Texts().fileSatelliteHeader[i].size());
    }
    EXPECT_EQ("VELDAN.DAT", JapaneseEdition.dataFileName);
}

// ---- Error messages -------------------------------------------------------------------------

TEST(JapaneseErrorMessages, EveryErrorHasItsMessageEndingInItsNumber) {
    // The byte counts include the suffix: error 5 has 16 full-width characters and the 7 bytes of
    // "(ERR=5)", so 39. Error 13 has a one-byte comma among 12 full-width characters, so 24 + 1 +
    // 8 = 33.
    const struct {
        RunTimeErrorNumber number;
        std::size_t bytes;
    } rows[] = {{IllegalFunctionCall, 39}, {OverflowError, 39},    {TypeMismatch, 33},
                {FileNotFound, 32},        {FileAlreadyOpen, 30},  {DiskFull, 46},
                {InputPastEndOfFile, 36},  {PermissionDenied, 43}, {PathFileAccessError, 26}};
    // Keyed by plain numbers while the rows use the enumerators, so this also pins the
    // enumerators' values: were FileNotFound not 53, the lookup below would throw or find another
    // text.
    const std::map<int, std::string> characters = {
        {5, "引数が許される範囲ではありません(ERR=5)"},
        {6, "計算結果がオーバーフローしました(ERR=6)"},
        {13, "変数,式の型が一致しません(ERR=13)"},
        {53, "ファイルが見つかりません(ERR=53)"},
        {55, "既に OPEN されています(ERR=55)"},
        {61, "ディスクに書き込むスペースがありません(ERR=61)"},
        {62, "ファイルの終わりに達しました(ERR=62)"},
        {70, "ファイル･ディスクが書き込み禁止です(ERR=70)"},
        {75, "パス名が不適切です(ERR=75)"},
    };
    // Together with the lookup of each row below, equal counts mean that the edition has exactly
    // these errors and no further one.
    ASSERT_EQ(std::size(rows), JapaneseEdition.errorMessages.size());
    for (const auto& row : rows) {
        SCOPED_TRACE("error " + std::to_string(row.number));
        // Stops the test before at() would throw on a missing number.
        ASSERT_EQ(1u, JapaneseEdition.errorMessages.count(row.number));
        const std::string& message = JapaneseEdition.errorMessages.at(row.number);
        EXPECT_EQ(row.bytes, message.size());
        EXPECT_EQ(characters.at(row.number), Utf8(message));
        const std::string suffix = "(ERR=" + std::to_string(row.number) + ")";
        // Keeps the unsigned subtraction below from wrapping on a message shorter than its suffix.
        // For error 5 the suffix starts at index 39 - 7 = 32.
        ASSERT_GE(message.size(), suffix.size());
        EXPECT_EQ(suffix, message.substr(message.size() - suffix.size()));
    }
    // The English record knows the same errors.
    for (const auto& [number, message] : EnglishEdition.errorMessages) {
        // Checked in one direction only: a number that only the Japanese record has would pass
        // here.
        EXPECT_EQ(1u, JapaneseEdition.errorMessages.count(number)) << number;
    }
}

// The bytes are spelt out, so this check does not pass through Utf8 and would still hold the text
// to its encoding if that conversion were wrong.
TEST(JapaneseErrorMessages, FileNotFoundBytes) {
    // ファイルが見つかりません(ERR=53)
    EXPECT_EQ(
        "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC"
        "\x82\xB9\x82\xF1(ERR=53)",
        JapaneseEdition.errorMessages.at(FileNotFound));
}

TEST(JapaneseErrorMessages, HalfWidthMiddleDotIsOneByte) {
    // "ファイル･ディスク...": the dot is the half-width katakana middle dot, byte 0xA5.
    const std::string& message = JapaneseEdition.errorMessages.at(PermissionDenied);
    // The four double-byte characters before the dot fill bytes 1 to 8, so the dot is byte 9 and
    // the next character starts at byte 10. A full-width dot would take two bytes and make the
    // message 44 bytes long instead of 43.
    EXPECT_EQ("\xA5\x83\x66", BytesAt(message, 9, 3));
}

// ---- Shift_JIS structure ----------------------------------------------------------------------

std::vector<std::pair<std::string, const std::string*>> AllTexts() {
    // Pairs a label with a pointer into the edition's record, which outlives the list. Texts that
    // are empty in this edition, such as hourAngleLabel, have to stay out, because the walk over
    // this list fails on an empty text.
    std::vector<std::pair<std::string, const std::string*>> all;
    for (const LengthCase& row : LengthCases) all.emplace_back(row.name, &(Texts().*row.text));
    for (const std::string& text : Texts().menuItems) all.emplace_back("menu item", &text);
    for (const std::string& text : Texts().datePrompts) all.emplace_back("date prompt", &text);
    for (const std::string& text : Texts().fileHeader) all.emplace_back("file header", &text);
    for (const std::string& text : Texts().fileSatelliteHeader)
        all.emplace_back("file header", &text);
    for (const auto& [number, text] : JapaneseEdition.errorMessages)
        all.emplace_back("error " + std::to_string(number), &text);
    // Has no row in LengthCases, so it must be added by hand to be walked.
    all.emplace_back("windowTooSmall", &Texts().windowTooSmall);
    return all;
}

// Every lead byte has its second byte, and no byte is a control character or left over from
// another encoding: a text cut or converted wrongly would shift every later column.
TEST(JapaneseShiftJis, EveryTextIsWholeShiftJis) {
    for (const auto& [name, text] : AllTexts()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(text->empty());
        // Steps by character, not by byte: a lead byte takes its second byte along. The second
        // byte may look like ASCII, as in 0x83 0x40, so a byte cannot be judged without knowing
        // what came before it.
        for (std::size_t i = 0; i < text->size(); ++i) {
            // Where char is signed, bytes from 0x80 up would be negative and fail every range
            // comparison below.
            const auto byte = static_cast<unsigned char>((*text)[i]);
            if (IsShiftJisLeadByte(byte)) {
                // Must be an ASSERT, since the next line reads the byte after the lead byte.
                ASSERT_LT(i + 1, text->size()) << "lead byte at the end";
                const auto second = static_cast<unsigned char>((*text)[++i]);
                // The gap at 0x7F is deliberate in the encoding: no second byte has that value. As
                // i has already moved on, i + 1 in the message is the second byte's own 1-based
                // position.
                EXPECT_TRUE((second >= 0x40 && second <= 0x7E) ||
                            (second >= 0x80 && second <= 0xFC))
                    << "second byte " << int(second) << " at " << i + 1;
            } else {
                // A single byte is either printable ASCII or half-width katakana and its
                // punctuation, such as the 0xA5 dot of error 70.
                EXPECT_TRUE((byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF))
                    << "byte " << int(byte) << " at " << i + 1;
            }
        }
    }
}

TEST(JapaneseShiftJis, FullWidthBlanksWhereMarked) {
    // A full-width blank is as wide as two plain ones, so swapping them changes neither the length
    // nor the look of the line; only the bytes tell them apart.
    const std::string blank = "\x81\x40";
    EXPECT_EQ(blank, BytesAt(Texts().fileHeader[2], 2, 2));                 // after "#"
    // Six blanks and six double-byte characters fill bytes 1 to 18, so the blank starts at 19.
    EXPECT_EQ(blank, BytesAt(Texts().manualInclinationText, 19, 2));        // after 傾斜角
    EXPECT_EQ(blank + blank, BytesAt(Texts().satelliteListHeading, 9, 4));  // after 衛星名
}

TEST(JapaneseShiftJis, MarksAreDoubleByte) {
    // 高度角 +###.#° ... 方位角(S→W) ###.#°
    const std::string& line = Texts().altitudeAzimuthPicture;
    // Five blanks, six double-byte characters and two blanks fill 19 bytes, so the field starts at
    // 20. The mark takes two bytes, which makes the piece 8 long.
    EXPECT_EQ("+###.#\x81\x8B", BytesAt(line, 20, 8));
    // A hex escape runs on for as long as hex digits follow; "W" is not one, so the arrow's second
    // byte ends where it should.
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
        // The three checks above would also pass if a field were wider: "###" from column 18 still
        // shows "##" at 19. The count would then be 7 instead of 6. The value in brackets starts
        // after column 32 and is left out.
        EXPECT_EQ(6, std::count(row.picture.begin(), row.picture.begin() + 32, '#'))
            << "a field before column 33 other than the three";
    }
}

TEST(JapanesePictures, SignTextsFillColumns17And18) {
    EXPECT_EQ("&&", BytesAt(Texts().hourAnglePicture, 17, 2));
    EXPECT_EQ("&&", BytesAt(Texts().declinationPicture, 17, 2));
    // Index 19 is column 20. Column 19 needs no search here, as the test above requires a "#"
    // there.
    EXPECT_EQ(std::string::npos, Texts().hourAnglePicture.find('&', 19));
    EXPECT_EQ(std::string::npos, Texts().declinationPicture.find('&', 19));
    // The sign and the seconds mark have their places inside the pictures, which also carry the
    // labels, so the separate label and mark texts below are empty.
    EXPECT_EQ(SignPlace::InPicture, Texts().signPlace);
    EXPECT_EQ(SecondsMarkPlace::InPicture, Texts().secondsMarkPlace);
    EXPECT_TRUE(Texts().hourAngleLabel.empty());
    EXPECT_TRUE(Texts().declinationLabel.empty());
    EXPECT_TRUE(Texts().secondsMark.empty());
}

TEST(JapanesePictures, BandLineHasTwoLiteralPlusMinusAndNoSignField) {
    const std::string& band = Texts().bandPicture;
    EXPECT_EQ("\x81\x7D", BytesAt(band, 17, 2));
    // One bracket, the two bytes of ± and the six of "##.###" make 9, columns 38 to 46.
    EXPECT_EQ("(\x81\x7D##.###", BytesAt(band, 38, 9));
    // A plain byte search is reliable here: a second byte is never below 0x40, so "+" (0x2B) and
    // "-" (0x2D) cannot turn up inside a double-byte character.
    EXPECT_EQ(std::string::npos, band.find('+'));
    EXPECT_EQ(std::string::npos, band.find('-'));
}

// The name pictures at column 2 hold a field of 21 bytes, columns 11 to 31, so the values
// written at column 40 never overlap a name.
TEST(JapanesePictures, NameFieldsAre21BytesWide) {
    for (const std::string* picture :
         {&Texts().locationNamePicture, &Texts().satelliteNamePicture}) {
        // Index 9 of a line written from column 2 lands in column 11, and index 29 in column 31;
        // 29 - 9 + 1 gives the 21 bytes.
        EXPECT_EQ(9u, picture->find('&'));
        EXPECT_EQ(29u, picture->rfind('&'));
        // Only blanks may stand between the two marks, at indexes 10 to 28; another character
        // there would break up the field.
        EXPECT_EQ(std::string(19, ' '), picture->substr(10, 19));
    }
}

// ---- Texts the Japanese edition shares with the English one ------------------------------

TEST(JapaneseSharedTexts, SameAsTheEnglishEdition) {
    // Compared with the English record instead of with literals, so changing one of these texts in
    // a single edition fails here.
    const EditionTexts& english = EnglishEdition.texts;
    EXPECT_EQ(english.parameterRule, Texts().parameterRule);
    EXPECT_EQ(english.dateEchoPicture, Texts().dateEchoPicture);
    EXPECT_EQ(english.unknownName, Texts().unknownName);
    EXPECT_EQ(english.breakMessage, Texts().breakMessage);
    EXPECT_EQ(english.fileHeader[1], Texts().fileHeader[1]);
    // The data file's first header line names the file.
    const std::string& title = Texts().fileHeader[0];
    // The title must end in the file name and exactly one byte after it, a blank: 10 + 1 bytes,
    // the last 11 of the line's 56. Renaming the file means changing this heading as well.
    EXPECT_EQ(JapaneseEdition.dataFileName + " ",
              title.substr(title.size() - JapaneseEdition.dataFileName.size() - 1));
}

}  // namespace
