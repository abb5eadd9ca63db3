// The table of commands: a row each, in the order --help lists them.
#include "Command.h"
#include "ScriptCommands.h"

namespace {

constexpr std::string_view PositionHelp =
    "Usage: {program} position [--at TIME | --from TIME --to TIME --step STEP]\n"
    "                 [--site N | --site-at LON,LAT]\n"
    "                 [--satellite N | --satellite-at LON[,INCL] ... | --all-satellites]\n"
    "                 [--precise] [--utc] [--format text|csv|json]\n"
    "\n"
    "Where each satellite stands in the site's sky: one row for each time and satellite,\n"
    "times in order, satellites in the order given.\n"
    "\n"
    "  --at TIME          one time (default: now)\n"
    "  --from TIME --to TIME --step STEP\n"
    "                     a table of times, both ends included when the steps land on them\n"
    "  --site N           entry N (0 to 9) of the data file's site list (default: 0)\n"
    "  --site-at LON,LAT  a site at east longitude LON (-180 to 360) and north latitude LAT\n"
    "                     (-90 to 90), in degrees\n"
    "  --satellite N      entry N of the satellite list (default: 0); may be repeated\n"
    "  --satellite-at LON[,INCL]\n"
    "                     a satellite at east longitude LON with inclination INCL (0 to 90,\n"
    "                     default 0); may be repeated and mixed with --satellite\n"
    "  --all-satellites   every entry of the satellite list that is not empty\n"
    "  --precise          the precise model (WGS84, IAU 2006/2000A, J2000 RA/Dec)\n"
    "  --utc              show times in UTC (default: JST)\n"
    "  --format FORMAT    text (default), csv or json\n"
    "\n"
    "TIME is now, YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS[.fraction]; a blank may\n"
    "stand for the T. A zone may follow a time of day: Z, +HH:MM or -HH:MM; without one the\n"
    "time is JST. STEP is a positive number with a unit s, m, h or d (90s, 10m, 0.5h, 1d), at\n"
    "least 1 ms.\n"
    "\n"
    "Fields: time, mjd, model, site, site_longitude, site_latitude, satellite,\n"
    "satellite_longitude, inclination, lst, hour_angle, ra, dec, dec_band, altitude,\n"
    "azimuth_sw (from south through west), azimuth (compass, from north through east), skew\n"
    "(LNB polarisation), range_km, delay_ms, visible. Angles in degrees.\n";

constexpr std::string_view PositionHelpJapanese =
    "使い方: {program} position [--at 時刻 | --from 時刻 --to 時刻 --step 間隔]\n"
    "                 [--site N | --site-at 経度,緯度]\n"
    "                 [--satellite N | --satellite-at 経度[,傾斜角] ... | --all-satellites]\n"
    "                 [--precise] [--utc] [--format text|csv|json]\n"
    "\n"
    "観測地から見た静止衛星の位置を、時刻と衛星ごとに一行ずつ出力します。\n"
    "\n"
    "  --at 時刻          一つの時刻 (省略時は現在)\n"
    "  --from 時刻 --to 時刻 --step 間隔\n"
    "                     時刻の表 (両端を含む)\n"
    "  --site N           データファイルの観測地の N 番 (0～9、省略時は 0)\n"
    "  --site-at 経度,緯度  東経 (-180～360) と北緯 (-90～90) で与える観測地\n"
    "  --satellite N      静止衛星の N 番 (省略時は 0)、繰り返し可\n"
    "  --satellite-at 経度[,傾斜角]\n"
    "                     東経と傾斜角 (0～90、省略時は 0) で与える衛星、繰り返し可\n"
    "  --all-satellites   空でないすべての静止衛星\n"
    "  --precise          精密モデル (WGS84、IAU 2006/2000A、J2000 の赤経・赤緯)\n"
    "  --utc              時刻を UTC で表示 (省略時は JST)\n"
    "  --format 形式      text (省略時)、csv、json\n"
    "\n"
    "時刻は now、YYYY-MM-DD、YYYY-MM-DDTHH:MM、YYYY-MM-DDTHH:MM:SS[.小数] のいずれか。\n"
    "時刻の後に Z、+HH:MM、-HH:MM のゾーンを付けられます。ゾーンがなければ JST です。\n"
    "間隔は正の数と単位 s、m、h、d (90s、10m、0.5h、1d)、1 ms 以上。\n";

constexpr std::string_view CatalogueHelp =
    "Usage: {program} catalogue [--format text|csv|json]\n"
    "\n"
    "Lists both lists of the data file as the program reads them: list (site or satellite),\n"
    "entry, name, longitude, latitude (sites) or inclination (satellites), empty, warning.\n"
    "Degrees throughout. It warns, in the warning column and with one line on standard error\n"
    "each, about a sign, digit or point just outside a number field (which is not read), a\n"
    "latitude beyond -90 to 90 or an inclination outside 0 to 90, and a longitude beyond -180\n"
    "to 360. The exit status is 0 with or without warnings.\n";

constexpr std::string_view CatalogueHelpJapanese =
    "使い方: {program} catalogue [--format text|csv|json]\n"
    "\n"
    "データファイルの観測地と静止衛星のリストを、プログラムが読むとおりに一覧にします。\n"
    "数値の欄のすぐ外にある符号・数字・小数点 (読まれません)、範囲外の緯度・傾斜角・経度を\n"
    "warning の欄と標準エラー出力に警告します。終了ステータスは警告があっても 0 です。\n";

}  // namespace

const std::vector<CommandEntry> CommandTable = {
    {"position", PositionCommand, "where satellites stand, for one time or a table of times",
     "静止衛星の位置 (一つの時刻または時刻の表)", PositionHelp, PositionHelpJapanese},
    {"catalogue", CatalogueCommand, "the data file's sites and satellites, with warnings",
     "データファイルの観測地と静止衛星の一覧 (警告つき)", CatalogueHelp, CatalogueHelpJapanese},
};
