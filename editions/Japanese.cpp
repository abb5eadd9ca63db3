// The Japanese edition for the NEC PC-9801 console: its texts (Shift_JIS), data file and
// settings. The texts are written here in UTF-8 for readability and turned into Shift_JIS
// (code page 932) when the record is built, before the program's main runs.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Edition.h"

namespace {

// The Shift_JIS bytes of a UTF-8 text. A text that has no Shift_JIS form is a fault of this
// table, so the program stops at once instead of starting with wrong bytes.
std::string ShiftJis(std::string_view utf8) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "VELDAN: no UTF-8 to CP932 conversion on this system\n");
        std::abort();
    }
    // Shift_JIS never needs more bytes than UTF-8 for the same character.
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &to, &outLeft);
    const int failure = errno;
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        std::fprintf(stderr, "VELDAN: text not convertible to Shift_JIS (%s): %.*s\n",
                     std::strerror(failure), static_cast<int>(utf8.size()), utf8.data());
        std::abort();
    }
    out.resize(out.size() - outLeft);
    return out;
}

EditionSettings MakeJapaneseEdition() {
    const auto J = ShiftJis;
    EditionSettings e;
    e.moduleName = "VELDAN";
    e.dataFileName = "VELDAN.DAT";
    EditionTexts& t = e.texts;
    t.menuTitle = J("簡易版・静止衛星位置計算プログラム  Version 0.22");
    t.menuTitleColumn = 15;
    t.menuItems = {
        J("１．任意の時刻の静止衛星の位置"),
        J("２．現在の時刻の静止衛星の位置"),
        J("３．観測地の変更"),
        J("４．静止衛星の変更"),
        J("５．任意の観測地・衛星データの入力"),
        J("０．終了"),
    };
    t.menuSelect = J("番号を選択してください");
    t.parameterRule = "= PARA ==================================================================";
    t.locationNamePicture = J(" 観測地  &                   &");
    t.satelliteNamePicture = J(" 衛星名  &                   &");
    t.longitudePicture = J(" 観測地の東経    ###.### Deg.");
    t.latitudePicture = J(" 観測地の北緯    +##.### Deg.");
    t.satelliteLongitudePicture = J(" 衛星の静止経度  ###.### Deg.");
    t.inclinationPicture = J(" 衛星の傾斜角     ##.### Deg.");

    // The sign texts go into the "&&" fields and the seconds marks stand inside the pictures,
    // so the results screen writes no labels and no separate marks.
    t.resultsHeading =
        J(" ----- 静止衛星の位置 ---------------------------------------------");
    t.dateTimePicture =
        J(" 時刻            ####年 ##月 ##日  ##時 ##分 ##秒  (MJD = #####.#####)");
    t.siderealTimePicture = J(" 地方恒星時       ## 時 ## 分 ## 秒   (###.### Deg.)");
    t.hourAngleLabel = "";
    t.hourAnglePicture = J(" 静止衛星の時角 &&## 時 ## 分 ## 秒   (+###.## Deg.)");
    t.rightAscensionPicture = J(" 静止衛星の赤経   ## h  ## m  ## s    (###.### Deg.)");
    t.declinationLabel = "";
    t.declinationPicture = J(" 静止衛星の赤緯 &&## ° ## ′ ## ″   (+##.### Deg.)");
    t.secondsMark = "";
    // Both "±" are literal: the band shows no sign of its own.
    t.bandPicture = J("              （±## ° ## ′ ## ″）(±##.### Deg.)");
    t.altitudeAzimuthPicture = J("     衛星の高度角  +###.#°   方位角(S→W) ###.#°");

    t.inputDateHeading = J(" 時刻を入力してください");
    t.datePrompts = {
        J("      年  YYYY  "),
        J("      月    MM  "),
        J("      日    DD  "),
        J("      時    HH  "),
        J("      分    MM  "),
        J("      秒    SS  "),
    };
    t.dateEchoPicture = "      ####/##/## ##:##:##";
    t.correctQuestion = J("      間違いありませんか？ ( Y or N )");
    t.pressAnyKeyLine = J("               何かキーを押してください");
    t.quitPressAnyKeyLine = J("          何かキーを押すと終了します");

    t.locationListHeading = J("  観測地名                      東経      北緯");
    t.locationListPrompt = J("          観測地の選択をします  番号を選択してください  (1~9)");
    t.satelliteListHeading = J("  衛星名\u3000\u3000                    静止経度  傾斜角");
    t.satelliteListPrompt = J("          衛星の選択をします  番号を選択してください  (1~9)");

    t.manualHeading = J(" 任意の観測地・衛星データの入力をします");
    t.manualLongitudePrompt = J("      観測地の東経     Deg.   ");
    t.manualLatitudePrompt = J("      観測地の北緯   ±Deg.   ");
    t.manualSatelliteLongitudePrompt = J("      衛星の静止経度   Deg.   ");
    t.manualInclinationText = J("      衛星の傾斜角\u3000   Deg.   ");
    t.manualInclinationHint = J("         （必要ない場合は 0 Deg.）");
    t.manualLocationEcho = J("      観測地            ");
    t.manualLongitudePicture = J("      観測地の東経    ###.### Deg.");
    t.manualLatitudePicture = J("      観測地の北緯    +##.### Deg.");
    t.manualSatelliteEcho = J("      衛星名            ");
    t.manualSatelliteLongitudePicture = J("      衛星の静止経度  ###.### Deg.");
    t.manualInclinationPicture = J("      衛星の傾斜角     ##.### Deg.");
    t.unknownName = "unknown";

    t.fileHeader = {
        J("#         観測地・静止衛星データファイル     VELDAN.DAT "),
        "# --------------------------------------------------------------",
        J("#\u3000     （0 番目のデータはデフォルト用のため自動的に更新）"),
        J("# 観測地のリスト -----------------------------------------------"),
        J("#  観測地名                      東経      北緯"),
    };
    t.fileSatelliteHeader = {
        J("# 静止衛星のリスト ---------------------------------------------"),
        J("#  静止衛星名                    静止経度  傾斜角"),
    };
    // Standard error is the terminal's, so this line stays in UTF-8: it carries a path too.
    t.missingFileNote = "VELDAN: {directory} に {file} がありません。{samples}/{file}"
                        "（ソースでは data/{file}）をそこへコピーしてください。";

    t.redoFromStart = J("再入力してください");
    t.hitAnyKey = J("何かキーを押してください");
    t.breakMessage = "*Break*";
    t.windowTooSmall = J("VELDAN には横 80 桁、縦 24 行以上のウィンドウが必要です。");

    // The messages carry their own "(ERR=n)", as the PC-9801 writes them.
    e.errorMessages = {
        {IllegalFunctionCall, J("引数が許される範囲ではありません(ERR=5)")},
        {OverflowError, J("計算結果がオーバーフローしました(ERR=6)")},
        {TypeMismatch, J("変数,式の型が一致しません(ERR=13)")},
        {FileNotFound, J("ファイルが見つかりません(ERR=53)")},
        {FileAlreadyOpen, J("既に OPEN されています(ERR=55)")},
        {DiskFull, J("ディスクに書き込むスペースがありません(ERR=61)")},
        {InputPastEndOfFile, J("ファイルの終わりに達しました(ERR=62)")},
        // "･" is the half-width middle dot, one byte (0xA5).
        {PermissionDenied, J("ファイル･ディスクが書き込み禁止です(ERR=70)")},
        {PathFileAccessError, J("パス名が不適切です(ERR=75)")},
    };
    e.errorReportForm = ErrorReportForm::Japanese;
    e.dateOrder = DateOrder::YearMonthDay;
    e.pictures = PictureDialect::Japanese;
    e.doubleByteText = true;
    // STOP is key 30 on the PC-9801; the terminal's F12 stands in for it, so F11 is an
    // ordinary (unknown) key here.
    e.restartKeyNumber = 30;
    e.restartKeyText = KeyText::F12;
    e.restartKeyBreaksWhenUnarmed = true;
    return e;
}

}  // namespace

const EditionSettings JapaneseEdition = MakeJapaneseEdition();
