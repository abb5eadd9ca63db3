// The Japanese edition VELDAN end to end: the real program in a pseudo-terminal, its Shift_JIS
// screen read back as UTF-8, every double-byte character two columns wide.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "PtyHarness.h"
#include "ShiftJisCheck.h"

namespace {

constexpr std::string_view DataFileName = "VELDAN.DAT";
constexpr std::string_view Stop = Key::F12;  // the terminal's key for the PC-9801's STOP

// ---- Texts: Shift_JIS for files, UTF-8 for the screen -----------------------------------------

// Columns a text takes on the PC-9801 screen: its Shift_JIS bytes.
int Columns(std::string_view utf8) { return static_cast<int>(ShiftJis(utf8).size()); }

// The text as the terminal shows it: the double-byte marks that terminals draw one column
// wide are followed by a blank, which keeps every later column in its place.
std::string OnTerminal(std::string_view utf8) {
    static const char* const narrow[] = {"°", "′", "″", "±", "→"};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        bool matched = false;
        for (const char* mark : narrow) {
            const std::string_view m(mark);
            if (utf8.substr(i, m.size()) == m) {
                out += m;
                out += ' ';
                i += m.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += utf8[i++];
    }
    return out;
}

std::string Blanks(int count) { return std::string(count, ' '); }

// ---- Data files -----------------------------------------------------------------------------

std::string SampleDataFile() { return ReadFile(std::string(SAMPLE_DATA_DIR) + "/VELDAN.DAT"); }

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start != bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// A data file with the sample's Japanese header lines and the given entries from index 0;
// the entries not given are empty records.
struct Entry {
    std::string name;  // UTF-8
    std::string first;
    std::string second;
};

std::string JapaneseDataFile(const std::vector<Entry>& locations,
                             const std::vector<Entry>& satellites) {
    const std::vector<std::string> sample = SplitLines(SampleDataFile());
    std::vector<std::string> lines(sample.begin(), sample.begin() + 5);
    auto entries = [&](const std::vector<Entry>& list) {
        for (int index = 0; index < 10; ++index) {
            if (index < static_cast<int>(list.size())) {
                const Entry& entry = list[index];
                lines.push_back(EntryLine(index, ShiftJis(entry.name), entry.first, entry.second));
            } else {
                lines.push_back(EntryLine(index, "", "", ""));
            }
        }
    };
    entries(locations);
    lines.push_back(sample[15]);
    lines.push_back(sample[16]);
    entries(satellites);
    return DataFileBytes(lines);
}

// ---- The program ----------------------------------------------------------------------------

class JapaneseEditionE2e : public testing::Test {
protected:
    TempDirectory directory;

    std::unique_ptr<PtySession> Start() {
        return std::make_unique<PtySession>(VELDAN_PATH, directory.Path());
    }
    std::unique_ptr<PtySession> StartAtMainMenu() {
        auto session = Start();
        EXPECT_TRUE(WaitForMenu(*session));
        return session;
    }
    // The sample data file, the program started on it, and its main menu drawn.
    std::unique_ptr<PtySession> StartWithSampleAtMainMenu() {
        directory.Write(DataFileName, SampleDataFile());
        return StartAtMainMenu();
    }
    // The sample file as choosing its location entry 6, 那覇, leaves it: that entry as entry 0 too.
    void WriteSampleWithNahaAsEntryZero() const {
        std::vector<std::string> lines = SplitLines(SampleDataFile());
        lines[5] = " 0 " + lines[11].substr(3);
        directory.Write(DataFileName, DataFileBytes(lines));
    }
    static testing::AssertionResult WaitForMenu(PtySession& session) {
        return WaitForJapaneseMenu(session);
    }
    // The text (UTF-8) at the row and column, as many screen columns as it takes.
    static std::string TextAt(const PtySession& session, int row, int column,
                              std::string_view utf8) {
        return session.Text(row, column, Columns(utf8));
    }
    // From the main menu through command 1 with 2024/01/01 12:00:00 to the results screen.
    static testing::AssertionResult EnterWorkedExampleTime(PtySession& session) {
        session.Type("1");
        if (auto shown = session.WaitForText(4, 1, "      年  YYYY  "); !shown) return shown;
        session.Type("2024\r1\r1\r12\r0\r0\r");
        if (auto asked = session.WaitForText(13, 1, "      間違いありませんか？ ( Y or N )");
            !asked)
            return asked;
        session.Type("y");
        return session.WaitForText(22, 16, "何かキーを押してください");
    }
};

// The local date as the date fields of the " 時刻" line show it.
std::string ShownJapaneseDateNow() { return ShownDateNow("年 ", "月 ", "日"); }

TEST_F(JapaneseEditionE2e, MainMenuWithSampleData) {
    auto session = StartWithSampleAtMainMenu();
    PtySession& s = *session;

    // The title at row 5 from column 15 to column 62, nothing else on the row.
    const std::string title = "簡易版・静止衛星位置計算プログラム  Version 0.22";
    EXPECT_EQ(Blanks(14) + title, s.RowText(5));
    EXPECT_EQ("2", s.Cell(5, 62));
    const char* const items[] = {
        "１．任意の時刻の静止衛星の位置",
        "２．現在の時刻の静止衛星の位置",
        "３．観測地の変更",
        "４．静止衛星の変更",
        "５．任意の観測地・衛星データの入力",
        "０．終了",
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Blanks(17) + items[i], s.RowText(7 + i)) << i;
    EXPECT_EQ(Blanks(17) + "番号を選択してください", s.RowText(14));
    EXPECT_EQ(" = PARA " + std::string(66, '='), s.RowText(16));

    // The sample's current site has 24 bytes of name; its 21st byte starts "パ", so the field
    // shows 20 bytes and a blank.
    EXPECT_EQ("  観測地  国立天文台三鷹キャン" + Blanks(9) + " 観測地の東経    139.541 Deg.",
              s.RowText(18));
    EXPECT_EQ(Blanks(39) + " 観測地の北緯    +35.676 Deg.", s.RowText(19));
    EXPECT_EQ("  衛星名  ひまわり9号" + Blanks(18) + " 衛星の静止経度  140.700 Deg.",
              s.RowText(20));
    EXPECT_EQ(Blanks(39) + " 衛星の傾斜角      0.030 Deg.", s.RowText(21));

    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
}

TEST_F(JapaneseEditionE2e, NamesOf25BytesShowTheir21First) {
    directory.Write(DataFileName,
                    JapaneseDataFile({{"野辺山宇宙電波観測所45m鏡", "138.4725", "35.9444"}},
                                     {{"スーパーバードC2号機予備X", "144.0000", "0.0200"}}));
    auto session = StartAtMainMenu();
    PtySession& s = *session;
    // 25 bytes, the 21st the end of a single-byte character: 21 bytes shown, columns 11-31.
    EXPECT_EQ("野辺山宇宙電波観測所4", TextAt(s, 18, 11, "野辺山宇宙電波観測所4"));
    EXPECT_EQ(Blanks(8), s.Text(18, 32, 8));
    // 25 bytes, the 21st the first of "予": 20 bytes and a blank.
    EXPECT_EQ("スーパーバードC2号機 ", TextAt(s, 20, 11, "スーパーバードC2号機 "));
    EXPECT_EQ(Blanks(8), s.Text(20, 32, 8));
    EXPECT_EQ(" 衛星の静止経度  144.000 Deg.", TextAt(s, 20, 40, " 衛星の静止経度  144.000 Deg."));
    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
}

// The case of the engine's examples: 35 N 139.7 E, a satellite at 140 E (east of the site, so a
// negative hour angle) with an inclination of 5 degrees, on 2024/01/01 12:00:00 JST.
TEST_F(JapaneseEditionE2e, ResultsScreenWithANegativeHourAngle) {
    directory.Write(DataFileName, JapaneseDataFile({{"試験観測地", "139.7000", "35.0000"}},
                                                   {{"試験衛星", "140.0000", "5.0000"}}));
    auto session = StartAtMainMenu();
    PtySession& s = *session;
    s.Type("1");
    ASSERT_TRUE(s.WaitForText(2, 1, " 時刻を入力してください"));
    ASSERT_TRUE(s.WaitForText(4, 1, "      年  YYYY  "));

    // A refused entry: the Japanese refusal text two rows down, the prompt again below it.
    s.Type("abc\r");
    ASSERT_TRUE(s.WaitForText(6, 1, "再入力してください"));
    EXPECT_EQ("", s.RowText(5));
    ASSERT_TRUE(s.WaitForText(7, 1, "      年  YYYY  "));

    s.Type("2024\r");
    ASSERT_TRUE(s.WaitForText(8, 1, "      月    MM  "));
    EXPECT_EQ("2024", s.Text(7, 17, 4));  // typed from column 17, after the 16-byte prompt
    s.Type("1\r1\r12\r0\r0\r");
    ASSERT_TRUE(s.WaitForText(16, 1, "      間違いありませんか？ ( Y or N )"));
    EXPECT_EQ("      2024/ 1/ 1 12: 0: 0", s.RowText(14));
    s.Type("y");
    ASSERT_TRUE(s.WaitForText(22, 16, "何かキーを押してください"));

    const struct {
        int row;
        int column;
        std::string text;
    } lines[] = {
        {3, 1, " ----- 静止衛星の位置 ---------------------------------------------"},
        {5, 2, " 観測地  試験観測地" + Blanks(21 - Columns("試験観測地"))},
        {7, 2, " 衛星名  試験衛星" + Blanks(21 - Columns("試験衛星"))},
        {5, 40, " 観測地の東経    139.700 Deg."},
        {6, 40, " 観測地の北緯    +35.000 Deg."},
        {7, 40, " 衛星の静止経度  140.000 Deg."},
        {8, 40, " 衛星の傾斜角      5.000 Deg."},
        {10, 1, " 時刻            2024年  1月  1日  12時  0分  0秒  (MJD = 60310.12500)"},
        {12, 1, " 地方恒星時       18 時 55 分 43 秒   (283.931 Deg.)"},
        {13, 1, " 静止衛星の時角  - 0 時  1 分 22 秒   (  -0.34 Deg.)"},
        {15, 1, " 静止衛星の赤経   18 h  57 m   6 s    (284.273 Deg.)"},
        {16, 1, " 静止衛星の赤緯  - 5 ° 38 ′ 48 ″   ( -5.647 Deg.)"},
        {17, 1, "              （± 5 ° 38 ′ 60 ″）(± 5.650 Deg.)"},
        {19, 1, "     衛星の高度角   +49.4°   方位角(S→W)  -0.5°"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text);
        EXPECT_EQ(OnTerminal(line.text), TextAt(s, line.row, line.column, line.text));
    }
    // The sign text through the "&&" field, in columns 17-18 of row 13.
    EXPECT_EQ(" ", s.Cell(13, 17));
    EXPECT_EQ("-", s.Cell(13, 18));
    EXPECT_TRUE(s.Blinks(22, 16));

    s.Type("x");
    ASSERT_TRUE(WaitForMenu(s));
    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
}

TEST_F(JapaneseEditionE2e, SelectionRewritesTheDataFileByteForByte) {
    auto session = StartWithSampleAtMainMenu();
    PtySession& s = *session;
    const std::string sample = SampleDataFile();

    s.Type("3");
    ASSERT_TRUE(s.WaitForText(3, 10, "  観測地名                      東経      北緯"));
    EXPECT_EQ(Blanks(10) + "観測地の選択をします  番号を選択してください  (1~9)", s.RowText(14));
    const std::vector<std::string> lines = SplitLines(sample);
    // Entry 3 listed unchanged after its index, from column 12.
    EXPECT_EQ(Blanks(8) + Utf8(lines[8]), s.RowText(6));
    s.Type("3");
    ASSERT_TRUE(WaitForMenu(s));
    EXPECT_EQ("野辺山宇宙電波観測所", TextAt(s, 18, 11, "野辺山宇宙電波観測所"));

    // Entry 0 of the locations becomes entry 3; every other byte stays.
    std::vector<std::string> expected = lines;
    expected[5] = " 0 " + lines[8].substr(3);
    EXPECT_EQ(DataFileBytes(expected), directory.Read(DataFileName));

    // Choosing the satellite that already is entry 0 writes the same bytes again.
    s.Type("4");
    ASSERT_TRUE(s.WaitForText(3, 10, "  衛星名　　                    静止経度  傾斜角"));
    EXPECT_EQ(Blanks(10) + "衛星の選択をします  番号を選択してください  (1~9)", s.RowText(14));
    s.Type("1");
    ASSERT_TRUE(WaitForMenu(s));
    EXPECT_EQ(DataFileBytes(expected), directory.Read(DataFileName));
    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
}

// A name field of 25 bytes that ends in the first byte of "観": the half character stays in
// the record, takes one column on the list screen and goes back into the file unchanged.
TEST_F(JapaneseEditionE2e, HalfCharacterStaysInTheNameAndTakesOneColumn) {
    const std::string name = ShiftJis("国立天文台野辺山宇宙電波観測所").substr(0, 25);
    std::vector<std::string> lines = SplitLines(SampleDataFile());
    lines[6] = EntryLine(1, name, "138.4725", "35.9444");
    directory.Write(DataFileName, DataFileBytes(lines));
    auto session = StartAtMainMenu();
    PtySession& s = *session;

    s.Type("3");
    ASSERT_TRUE(s.WaitForText(3, 10, "  観測地名                      東経      北緯"));
    EXPECT_EQ("国立天文台野辺山宇宙電波", TextAt(s, 4, 12, "国立天文台野辺山宇宙電波"));
    const std::string half = s.Cell(4, 36);
    EXPECT_NE("", half);
    EXPECT_NE(" ", half);
    EXPECT_EQ("    138.4725   35.9444", s.Text(4, 37, 22));
    EXPECT_EQ(Blanks(8) + " 2 " + Utf8(lines[7].substr(3)), s.RowText(5));

    s.Type("1");
    ASSERT_TRUE(WaitForMenu(s));
    // Bytes 1-20 are whole characters and byte 21 starts "電": 20 bytes and a blank.
    EXPECT_EQ("国立天文台野辺山宇宙 ", TextAt(s, 18, 11, "国立天文台野辺山宇宙 "));
    lines[5] = " 0 " + lines[6].substr(3);
    EXPECT_EQ(DataFileBytes(lines), directory.Read(DataFileName));
    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
}

TEST_F(JapaneseEditionE2e, MissingDataFileEndsWithTheJapaneseReport) {
    auto session = Start();
    PtySession& s = *session;
    const std::string message = "ファイルが見つかりません(ERR=53)";
    int row = 0;
    ASSERT_TRUE(s.WaitUntil([&] {
        for (row = 1; row <= 24; ++row)
            if (s.RowText(row) == message) return true;
        return false;
    }));
    ASSERT_LT(row, 24);
    EXPECT_TRUE(std::regex_match(s.RowText(row + 1),
                                 std::regex("module=VELDAN   at address [0-9A-F]{4}:[0-9A-F]{4}")))
        << s.RowText(row + 1);
    ASSERT_TRUE(s.WaitForText(row + 3, 1, "何かキーを押してください"));
    PressKeyAfterPause(s);
    EXPECT_EQ(1, s.WaitExit());
    EXPECT_FALSE(directory.Exists(DataFileName));
}

// STOP restarts from anywhere: the data file is read again and its entry 0 is current again.
TEST_F(JapaneseEditionE2e, StopRestartsAtTheMainMenu) {
    auto session = StartWithSampleAtMainMenu();
    PtySession& s = *session;
    s.Type("3");
    ASSERT_TRUE(s.WaitForText(3, 10, "  観測地名                      東経      北緯"));

    WriteSampleWithNahaAsEntryZero();
    s.Type(Stop);
    ASSERT_TRUE(s.WaitForText(18, 11, "那覇"));
    EXPECT_TRUE(WaitForMenu(s));
    EXPECT_EQ(Blanks(14) + "簡易版・静止衛星位置計算プログラム  Version 0.22", s.RowText(5));
    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
}

// F11 is no key of this keyboard's: the menu ignores it like any unknown key, and it does not
// restart (a restart would show the changed entry 0).
TEST_F(JapaneseEditionE2e, F11IsAnOrdinaryUnknownKey) {
    auto session = StartWithSampleAtMainMenu();
    PtySession& s = *session;
    ASSERT_TRUE(s.WaitForKeyWait());
    const ScreenSnapshot before = s.Snapshot();

    WriteSampleWithNahaAsEntryZero();
    s.Type(Key::F11);
    ASSERT_TRUE(s.WaitForKeyWait());  // taken, and nothing shown for it
    EXPECT_EQ(before, s.Snapshot());

    s.Type("3");
    ASSERT_TRUE(s.WaitForText(3, 10, "  観測地名                      東経      北緯"));
    ASSERT_TRUE(s.WaitForKeyWait());
    const ScreenSnapshot list = s.Snapshot();
    s.Type(Key::F11);
    ASSERT_TRUE(s.WaitForKeyWait());
    EXPECT_EQ(list, s.Snapshot());

    s.Type(Stop);
    ASSERT_TRUE(s.WaitForText(18, 11, "那覇"));
    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
}

TEST_F(JapaneseEditionE2e, BreakAtTheMainMenuEndsWithStatus130) {
    auto session = StartWithSampleAtMainMenu();
    PtySession& s = *session;
    const ScreenPosition at = s.Cursor();
    EXPECT_EQ((ScreenPosition{22, 1}), at) << "the parameter block's last row ends its line";

    s.Type(Key::CtrlC);
    ASSERT_TRUE(s.WaitForText(at.row, at.column, "*Break*"));
    ASSERT_TRUE(s.WaitForRow(at.row + 1, "何かキーを押してください"));
    EXPECT_EQ(Blanks(17) + "番号を選択してください", s.RowText(14)) << "the menu stays";
    PressKeyAfterPause(s);
    EXPECT_EQ(130, s.WaitExit());
    EXPECT_EQ("", s.RowText(at.row + 2)) << "the key is not echoed";
}

TEST_F(JapaneseEditionE2e, RealTimeScreenShowsTodaysDateUntilAKey) {
    auto session = StartWithSampleAtMainMenu();
    PtySession& s = *session;
    const std::string quit = "          何かキーを押すと終了します";
    const std::string dateBefore = ShownJapaneseDateNow();
    s.Type("2");
    ASSERT_TRUE(s.WaitForRow(22, quit));
    const std::string dateAfter = ShownJapaneseDateNow();

    // The year, month and day fields of the " 時刻" line, in the order of the system's
    // YYYY-MM-DD date text.
    const std::string label = " 時刻            ";
    EXPECT_EQ(label, TextAt(s, 10, 1, label));
    const std::string shown = TextAt(s, 10, 18, dateBefore);
    EXPECT_TRUE(shown == dateBefore || shown == dateAfter) << shown;
    for (int column = 11; column <= 10 + Columns("何かキーを押すと終了します"); ++column) {
        if (s.Cell(22, column).empty()) continue;  // the right half of a wide character
        EXPECT_TRUE(s.Blinks(22, column)) << "column " << column;
    }

    s.Type("x");
    ASSERT_TRUE(WaitForMenu(s));
    EXPECT_EQ(Blanks(14) + "簡易版・静止衛星位置計算プログラム  Version 0.22", s.RowText(5));
    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
}

TEST_F(JapaneseEditionE2e, ManualEntryScreenThenUnknownAtTheMenu) {
    auto session = StartWithSampleAtMainMenu();
    PtySession& s = *session;
    const std::string sample = SampleDataFile();
    s.Type("5");
    ASSERT_TRUE(s.WaitForText(4, 1, "      観測地の東経     Deg.   "));
    s.Type("151.2\r-33.9\r140\r");
    ASSERT_TRUE(s.WaitForText(7, 1, "      衛星の傾斜角　   Deg.   "));
    EXPECT_EQ((ScreenPosition{7, 31}), s.Cursor()) << "typed after the prompt, on its row";
    s.Type("-1.5\r");
    ASSERT_TRUE(s.WaitForText(17, 1, "      間違いありませんか？ ( Y or N )"));

    const std::vector<std::string> expected = {
        "",
        " 任意の観測地・衛星データの入力をします",
        "",
        "      観測地の東経     Deg.   151.2",
        OnTerminal("      観測地の北緯   ±Deg.   -33.9"),
        "      衛星の静止経度   Deg.   140",
        "      衛星の傾斜角　   Deg.   -1.5",
        "         （必要ない場合は 0 Deg.）",
        "",
        "      観測地            unknown",
        "      観測地の東経    151.200 Deg.",
        "      観測地の北緯    -33.900 Deg.",
        "      衛星名            unknown",
        "      衛星の静止経度  140.000 Deg.",
        "      衛星の傾斜角      1.500 Deg.",
        "",
        "      間違いありませんか？ ( Y or N )",
    };
    for (int row = 1; row <= 17; ++row)
        EXPECT_EQ(expected[row - 1], s.RowText(row)) << "row " << row;
    ExpectRowColour(s, 2, Green);
    for (int row = 4; row <= 17; ++row) ExpectRowColour(s, row, White);

    s.Type("Y");
    ASSERT_TRUE(WaitForMenu(s));
    EXPECT_EQ("  観測地  unknown" + Blanks(22) + " 観測地の東経    151.200 Deg.", s.RowText(18));
    EXPECT_EQ(Blanks(39) + " 観測地の北緯    -33.900 Deg.", s.RowText(19));
    EXPECT_EQ("  衛星名  unknown" + Blanks(22) + " 衛星の静止経度  140.000 Deg.", s.RowText(20));
    EXPECT_EQ(Blanks(39) + " 衛星の傾斜角      1.500 Deg.", s.RowText(21));
    s.Type("0");
    EXPECT_EQ(0, s.WaitExit());
    EXPECT_EQ(sample, directory.Read(DataFileName));
}

// The results screen's colours: the heading green, the right-ascension and declination lines
// cyan above the horizon and red below it, the lines around them white.
TEST_F(JapaneseEditionE2e, ResultsScreenColoursFollowTheHorizon) {
    const struct {
        const char* satelliteLongitude;
        int horizon;
        std::string altitudeLine;
    } cases[] = {
        {"140.0000", Cyan, "     衛星の高度角   +49.4°   方位角(S→W)  -0.5°"},
        {"300.0000", Red, "     衛星の高度角   -56.5°   方位角(S→W) 212.9°"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.satelliteLongitude);
        directory.Write(DataFileName,
                        JapaneseDataFile({{"試験観測地", "139.7000", "35.0000"}},
                                         {{"試験衛星", c.satelliteLongitude, "0.0000"}}));
        auto session = StartAtMainMenu();
        PtySession& s = *session;
        ASSERT_TRUE(EnterWorkedExampleTime(s));
        EXPECT_EQ(OnTerminal(c.altitudeLine), TextAt(s, 19, 1, c.altitudeLine));
        ExpectRowColour(s, 3, Green);
        ExpectRowColour(s, 15, c.horizon);
        ExpectRowColour(s, 16, c.horizon);
        for (int row : {5, 6, 7, 8, 10, 12, 13, 17, 19}) ExpectRowColour(s, row, White);
        s.Type(" ");
        ASSERT_TRUE(WaitForMenu(s));
        s.Type("0");
        EXPECT_EQ(0, s.WaitExit());
    }
}

// A number beyond double precision: the Japanese message of error 6 on its own row, then the
// Japanese refusal, then the prompt again; the rows as the English edition's.
TEST_F(JapaneseEditionE2e, OverflowingEntryIsRefusedWithTheJapaneseMessage) {
    auto session = StartWithSampleAtMainMenu();
    PtySession& s = *session;
    s.Type("1");
    ASSERT_TRUE(s.WaitForText(4, 1, "      年  YYYY  "));
    s.Type("1E400\r");
    ASSERT_TRUE(s.WaitForText(8, 1, "      年  YYYY  "));
    EXPECT_EQ("      年  YYYY  1E400", s.RowText(4));
    EXPECT_EQ("", s.RowText(5));
    EXPECT_EQ("計算結果がオーバーフローしました(ERR=6)", s.RowText(6));
    EXPECT_EQ("再入力してください", s.RowText(7));
    s.Type("2024\r");
    ASSERT_TRUE(s.WaitForText(9, 1, "      月    MM  "));
    EXPECT_EQ("      年  YYYY  2024", s.RowText(8));
}

// The sample file has the layout the program reads and writes.
TEST(JapaneseSampleDataFile, HasTheDataFileLayout) {
    const std::string bytes = SampleDataFile();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ("\r\n", bytes.substr(bytes.size() - 2));
    const std::vector<std::string> lines = SplitLines(bytes);
    ASSERT_EQ(27u, lines.size());
    EXPECT_EQ(ShiftJis("#         観測地・静止衛星データファイル     VELDAN.DAT "), lines[0]);
    EXPECT_EQ(ShiftJis("#  静止衛星名                    静止経度  傾斜角"), lines[16]);
    bool cutInsideAName = false;
    for (int first : {5, 17}) {
        for (int index = 0; index < 10; ++index) {
            const std::string& line = lines[first + index];
            SCOPED_TRACE(Utf8(line));
            ASSERT_EQ(50u, line.size());
            EXPECT_EQ(" " + std::to_string(index) + " ", line.substr(0, 3));
            const std::string record = line.substr(3);
            EXPECT_NE(' ', record[0]);
            EXPECT_EQ("    ", record.substr(25, 4));
            EXPECT_TRUE(std::regex_match(record.substr(29, 8), std::regex(" *[0-9]+\\.[0-9]+")));
            EXPECT_EQ("  ", record.substr(37, 2));
            EXPECT_TRUE(std::regex_match(record.substr(39, 8), std::regex(" *[0-9]+\\.[0-9]+")));
            // The name converts whole: no character cut at byte 25.
            EXPECT_FALSE(Utf8(record.substr(0, 25)).empty());
            // Does a double-byte character start at byte 21?
            std::size_t at = 0;
            while (at < 20)
                at += IsShiftJisLeadByte(static_cast<unsigned char>(record[at])) ? 2 : 1;
            if (at == 20 && IsShiftJisLeadByte(static_cast<unsigned char>(record[20])))
                cutInsideAName = true;
        }
        // Entry 0 repeats one of the entries 1 to 9.
        bool repeated = false;
        for (int index = 1; index < 10; ++index)
            repeated = repeated || lines[first].substr(3) == lines[first + index].substr(3);
        EXPECT_TRUE(repeated);
    }
    EXPECT_TRUE(cutInsideAName) << "no name whose 21st byte starts a double-byte character";
}

}  // namespace
