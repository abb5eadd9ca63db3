// The table of commands: a row each, in the order --help lists them.
#include "Command.h"
#include "ScriptCommands.h"

namespace {

// The literals join into one text, so each line needs its own \n. RunCommandLine puts the module
// name in for {program} and writes the rest as it stands. Rows are times multiplied by satellites:
// 00:00 to 01:00 in steps of 10m is seven times, and with three satellites 21 rows. With a step of
// 25m the times are 00:00, 00:25 and 00:50, as no step lands on the end.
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

// InLanguage chooses this text when the edition has doubleByteText set. The descriptions line up
// by terminal columns, where a wide character takes two: "--at 時刻" fills nine columns, as "--at
// TIME" does, though it has two characters fewer. Count columns, not characters or bytes, when
// editing the blanks. The list of output fields stands in the English text only.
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

// This text repeats rules that CatalogueCommand holds in code: the column names, the characters
// looked for beside a number field, the limits for latitude, inclination and longitude, and the
// exit status that warnings leave alone. A limit changed there has to be changed here too. The
// limits count as inside, so a latitude of exactly 90 gives no warning, and an inclination of -1
// does.
constexpr std::string_view CatalogueHelp =
    "Usage: {program} catalogue [--format text|csv|json]\n"
    "\n"
    "Lists both lists of the data file as the program reads them: list (site or satellite),\n"
    "entry, name, longitude, latitude (sites) or inclination (satellites), empty, warning.\n"
    "Degrees throughout. It warns, in the warning column and with one line on standard error\n"
    "each, about a sign, digit or point just outside a number field (which is not read), a\n"
    "latitude beyond -90 to 90 or an inclination outside 0 to 90, and a longitude beyond -180\n"
    "to 360. The exit status is 0 with or without warnings.\n";

// The ranges are mentioned here without their numbers, so a changed limit touches only the English
// text. The column name "warning" stays in English because it is the column's key.
constexpr std::string_view CatalogueHelpJapanese =
    "使い方: {program} catalogue [--format text|csv|json]\n"
    "\n"
    "データファイルの観測地と静止衛星のリストを、プログラムが読むとおりに一覧にします。\n"
    "数値の欄のすぐ外にある符号・数字・小数点 (読まれません)、範囲外の緯度・傾斜角・経度を\n"
    "warning の欄と標準エラー出力に警告します。終了ステータスは警告があっても 0 です。\n";

constexpr std::string_view SunOutagesHelp =
    "Usage: {program} sun-outages [--year YEAR | --from DATE --to DATE]\n"
    "                    [--dish METRES --frequency GHZ | --beamwidth DEGREES]\n"
    "                    [--site N | --site-at LON,LAT]\n"
    "                    [--satellite N | --satellite-at LON ... | --all-satellites]\n"
    "                    [--utc] [--format text|csv|json]\n"
    "\n"
    "The days around the equinoxes when the Sun stands behind a satellite as the site's dish\n"
    "sees it: each interval in which the apparent Sun is within the outage angle of the\n"
    "satellite, theta = B / 2 + the Sun's apparent radius, B the half-power beamwidth, 70\n"
    "wavelengths over the dish's diameter in degrees. One row per outage, by satellite in the\n"
    "order given, then by time; an outage counts when its peak lies in the range. A satellite\n"
    "below the horizon has none. Always the precise model; the inclination is ignored.\n"
    "\n"
    "  --year YEAR        the whole year, 1900 to 2099 (default: the current year)\n"
    "  --from DATE --to DATE\n"
    "                     the whole of both dates, YYYY-MM-DD\n"
    "  --dish METRES      the dish's diameter (default 1.2)\n"
    "  --frequency GHZ    the frequency received (default 12, Ku band)\n"
    "  --beamwidth DEGREES\n"
    "                     the half-power beamwidth itself, more than 0 and at most 90\n"
    "  --site, --site-at, --satellite, --satellite-at, --all-satellites\n"
    "                     as for position (see {program} position --help)\n"
    "  --utc              dates and times in UTC (default: JST)\n"
    "  --format FORMAT    text (default), csv or json\n"
    "\n"
    "Fields: site, satellite, satellite_longitude, date (of the peak), start, peak (the least\n"
    "separation), end, duration_s, least_separation, outage_angle (theta at the peak). Angles\n"
    "in degrees; times to the nearest second.\n";

// The formula and the defaults (1.2 m, 12 GHz, years 1900 to 2099) are written out again here, so
// a change to one of them has to be made in both languages. The shared site and satellite options
// are covered by a pointer to position, which keeps their ranges in one place for each language.
constexpr std::string_view SunOutagesHelpJapanese =
    "使い方: {program} sun-outages [--year 年 | --from 日付 --to 日付]\n"
    "                    [--dish 直径(m) --frequency 周波数(GHz) | --beamwidth 半値幅(度)]\n"
    "                    [--site N | --site-at 経度,緯度]\n"
    "                    [--satellite N | --satellite-at 経度 ... | --all-satellites]\n"
    "                    [--utc] [--format text|csv|json]\n"
    "\n"
    "春分・秋分の前後に、観測地のアンテナから見て太陽が静止衛星の背後に来る太陽干渉を\n"
    "予測します。見かけの太陽が干渉角 (半値幅 / 2 + 太陽の視半径) 以内にある時間を、\n"
    "衛星ごと・時刻順に一行ずつ出力します。半値幅は 70 × 波長 / 直径 (度) です。\n"
    "地平線の下の衛星には干渉はありません。常に精密モデルで、傾斜角は無視します。\n"
    "\n"
    "  --year 年          その年全体、1900～2099 (省略時は今年)\n"
    "  --from 日付 --to 日付  両日を含む期間、YYYY-MM-DD\n"
    "  --dish 直径        アンテナの直径 (m、省略時 1.2)\n"
    "  --frequency 周波数 受信周波数 (GHz、省略時 12)\n"
    "  --beamwidth 半値幅 半値幅そのもの (度、0 より大きく 90 以下)\n"
    "  --site など        position と同じ\n"
    "  --utc              日付と時刻を UTC で表示 (省略時は JST)\n"
    "  --format 形式      text (省略時)、csv、json\n";

// There is no site option because the Earth's shadow falls on a satellite regardless of who
// watches. The middle decides whether an eclipse is in the range: one from 23:40 on the last day
// to 00:50 has its middle at 00:15 the next day and is left out, while the same eclipse on the
// night before the first day is included. When only the penumbra is reached, the umbra's start and
// end are empty but the row is still there.
constexpr std::string_view EclipsesHelp =
    "Usage: {program} eclipses [--year YEAR | --from DATE --to DATE]\n"
    "                 [--satellite N | --satellite-at LON ... | --all-satellites]\n"
    "                 [--utc] [--format text|csv|json]\n"
    "\n"
    "The nights around the equinoxes when a satellite passes through the Earth's shadow: the\n"
    "penumbra and, most nights, the umbra. One row per eclipse, by satellite in the order\n"
    "given, then by time; an eclipse counts when its middle lies in the range. Always the\n"
    "precise model; the inclination is ignored.\n"
    "\n"
    "  --year YEAR        the whole year, 1900 to 2099 (default: the current year)\n"
    "  --from DATE --to DATE\n"
    "                     the whole of both dates, YYYY-MM-DD\n"
    "  --satellite, --satellite-at, --all-satellites\n"
    "                     as for position (see {program} position --help)\n"
    "  --utc              dates and times in UTC (default: JST)\n"
    "  --format FORMAT    text (default), csv or json\n"
    "\n"
    "Fields: satellite, satellite_longitude, date (of the middle), penumbra_start,\n"
    "umbra_start, umbra_end, penumbra_end (the umbra's empty when it is not reached),\n"
    "umbra_s, total_s. Times to the nearest second.\n";

// The dates given with --from and --to are both whole days, so the same date twice asks for one
// full day, not for an empty range. --utc changes the zone of the dates as well as of the times,
// so a date can differ by one between the two settings: 20:00 UTC is 05:00 JST on the next day.
constexpr std::string_view EclipsesHelpJapanese =
    "使い方: {program} eclipses [--year 年 | --from 日付 --to 日付]\n"
    "                 [--satellite N | --satellite-at 経度 ... | --all-satellites]\n"
    "                 [--utc] [--format text|csv|json]\n"
    "\n"
    "春分・秋分の前後に、静止衛星が地球の影 (半影と本影) に入る食を予測します。\n"
    "衛星ごと・時刻順に一行ずつ出力します。常に精密モデルで、傾斜角は無視します。\n"
    "\n"
    "  --year 年          その年全体、1900～2099 (省略時は今年)\n"
    "  --from 日付 --to 日付  両日を含む期間、YYYY-MM-DD\n"
    "  --satellite など   position と同じ\n"
    "  --utc              日付と時刻を UTC で表示 (省略時は JST)\n"
    "  --format 形式      text (省略時)、csv、json\n";

// The fields visible and clear answer different questions: with --mask 10, a satellite at 6
// degrees is above the horizon but blocked by the mask, and one at 12 degrees is clear. The usage
// names no time options because a geostationary position stays fixed in the site's sky.
// Half-degree steps over the 360 degrees of longitude make 720 intervals, to which the crossings
// are added, so the rows are not evenly spaced there.
constexpr std::string_view ArcHelp =
    "Usage: {program} arc [--site N | --site-at LON,LAT] [--precise] [--mask DEGREES]\n"
    "                     [--svg FILE] [--format text|csv|json]\n"
    "\n"
    "The belt of geostationary positions from 180 W to 180 E seen from the site: where it\n"
    "crosses the horizon and the mask, a chart of it, and where each satellite of the data\n"
    "file stands in it (clear, blocked by the mask, or below the horizon). The belt does not\n"
    "move in the site's sky, so the command takes no time.\n"
    "\n"
    "  --site N           entry N (0 to 9) of the data file's site list (default: 0)\n"
    "  --site-at LON,LAT  a site at east longitude LON (-180 to 360) and north latitude LAT\n"
    "                     (-90 to 90), in degrees; without a data file, the belt alone\n"
    "  --precise          the precise model (WGS84)\n"
    "  --mask DEGREES     the least elevation clear of obstacles, 0 to 90 (default: 0)\n"
    "  --svg FILE         also write the belt as an SVG picture to FILE (text format only)\n"
    "  --format FORMAT    text (default), csv or json\n"
    "\n"
    "Fields of csv and json: kind (arc or satellite), name, longitude, azimuth (compass),\n"
    "azimuth_sw, elevation, skew, range_km, visible, clear. The arc every 0.5 degree of\n"
    "longitude and at its crossings of the horizon and the mask. Angles in degrees.\n";

// The note on a missing data file belongs to --site-at: a site given by its coordinates needs no
// entry from the file, so the belt can still be drawn, only without satellites. --site N has to
// look its entry up. --svg is tied to the text format, as in the English text.
constexpr std::string_view ArcHelpJapanese =
    "使い方: {program} arc [--site N | --site-at 経度,緯度] [--precise] [--mask 仰角]\n"
    "                     [--svg ファイル] [--format text|csv|json]\n"
    "\n"
    "観測地から見た静止衛星軌道 (西経 180 度から東経 180 度): 地平線とマスクを横切る経度、\n"
    "その図、データファイルの各衛星の位置 (見通し良好、マスクで遮られる、地平線の下) を\n"
    "示します。軌道は観測地の空で動かないので、時刻は取りません。\n"
    "\n"
    "  --site N           データファイルの観測地の N 番 (0～9、省略時は 0)\n"
    "  --site-at 経度,緯度  東経 (-180～360) と北緯 (-90～90) で与える観測地\n"
    "                     (データファイルがなければ軌道のみ)\n"
    "  --precise          精密モデル (WGS84)\n"
    "  --mask 仰角        障害物に遮られない最低の仰角、0～90 (省略時は 0)\n"
    "  --svg ファイル     軌道の図を SVG でファイルにも書き出す (text 形式のみ)\n"
    "  --format 形式      text (省略時)、csv、json\n";

}  // namespace

// Fields are filled by position: name, function, English and Japanese summary, English and
// Japanese help. The four texts have the same type, so two of them swapped would still compile.
// Names must be unique, as FindCommand stops at the first match. The order is also that of
// CommandSummaries and CommandNames. The vector is built during start-up, so initialisers of
// globals in other source files must not rely on it; the texts it points to are constants that
// last for the whole run.
const std::vector<CommandEntry> CommandTable = {
    {"position", PositionCommand, "where satellites stand, for one time or a table of times",
     "静止衛星の位置 (一つの時刻または時刻の表)", PositionHelp, PositionHelpJapanese},
    {"catalogue", CatalogueCommand, "the data file's sites and satellites, with warnings",
     "データファイルの観測地と静止衛星の一覧 (警告つき)", CatalogueHelp, CatalogueHelpJapanese},
    {"sun-outages", SunOutagesCommand, "the days the Sun stands behind a satellite, for a dish",
     "太陽干渉の予測 (アンテナから見て太陽が衛星の背後に来る時間)", SunOutagesHelp,
     SunOutagesHelpJapanese},
    {"eclipses", EclipsesCommand, "the nights a satellite passes through the Earth's shadow",
     "衛星の食の予測 (地球の影に入る時間)", EclipsesHelp, EclipsesHelpJapanese},
    {"arc", ArcCommand, "the belt of geostationary positions in the site's sky, as a chart",
     "観測地の空の静止衛星軌道 (図つき)", ArcHelp, ArcHelpJapanese},
};
