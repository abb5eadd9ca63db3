// The position command: where each satellite stands in the site's sky, for one time or a table
// of times, in the classic or the precise model.
#include "ScriptCommands.h"

#include "Entries.h"
#include "InterpolatedFrames.h"
#include "Output.h"
#include "Pointing.h"
#include "Times.h"

namespace {

constexpr int NameWidth = 25;  // a record's name field
constexpr int TimeWidth = 25;  // 2024-01-01T12:00:00+09:00

// In the order of the fields; the text format rounds as the results screen reads.
const std::vector<Column> PositionColumns = {
    {"time", "time", "時刻", 0, TimeWidth},
    {"mjd", "mjd", "MJD", 5, 0},
    {"model", "model", "モデル", 0, 0},
    {"site", "site", "観測地", 0, NameWidth},
    {"site_longitude", "site_lon(deg)", "東経(度)", 3, 0},
    {"site_latitude", "site_lat(deg)", "北緯(度)", 3, 0},
    {"satellite", "satellite", "静止衛星", 0, NameWidth},
    {"satellite_longitude", "sat_lon(deg)", "静止経度(度)", 3, 0},
    {"inclination", "incl(deg)", "傾斜角(度)", 3, 0},
    {"lst", "lst(deg)", "恒星時(度)", 3, 0},
    {"hour_angle", "ha(deg)", "時角(度)", 2, 0},
    {"ra", "ra(deg)", "赤経(度)", 3, 0},
    {"dec", "dec(deg)", "赤緯(度)", 3, 0},
    {"dec_band", "band(deg)", "赤緯幅(度)", 3, 0},
    {"altitude", "alt(deg)", "高度角(度)", 2, 0},
    {"azimuth_sw", "az_sw(deg)", "方位角S→W(度)", 2, 0},
    {"azimuth", "az(deg)", "方位角(度)", 2, 0},
    {"skew", "skew(deg)", "偏波角(度)", 1, 0},
    {"range_km", "range(km)", "距離(km)", 1, 0},
    {"delay_ms", "delay(ms)", "遅延(ms)", 2, 0},
    {"visible", "visible", "可視", 0, 0},
};

struct PositionRequest {
    SharedOptions shared;
    std::optional<Instant> at, from, to;
    std::optional<std::int64_t> step;
};

PositionRequest ReadPositionRequest(const CommandCall& call) {
    PositionRequest request;
    request.shared.precise = call.precise;
    ArgumentReader reader;
    reader.arguments = call.arguments;
    const Instant now = Now();
    auto time = [&]() {
        const std::string value = OptionValue(reader);
        try {
            return ReadTime(value, now);
        } catch (const UsageError& error) {
            throw UsageError{reader.option + ": " + error.message};
        }
    };
    while (NextOption(reader)) {
        if (TakeSharedOption(reader, request.shared, AllSharedOptions)) continue;
        if (reader.option == "--at") {
            request.at = time();
        } else if (reader.option == "--from") {
            request.from = time();
        } else if (reader.option == "--to") {
            request.to = time();
        } else if (reader.option == "--step") {
            const std::string value = OptionValue(reader);
            try {
                request.step = ReadStep(value);
            } catch (const UsageError& error) {
                throw UsageError{"--step: " + error.message};
            }
        } else {
            RefuseOption(reader);
        }
    }
    CheckSharedOptions(request.shared);
    const bool range = request.from || request.to || request.step;
    if (request.at && range) throw UsageError{"--at excludes --from, --to and --step"};
    if (range && !(request.from && request.to && request.step))
        throw UsageError{"a table of times needs --from TIME --to TIME --step STEP"};
    if (range && request.to->nanoseconds < request.from->nanoseconds)
        throw UsageError{"--to is before --from"};
    if (!range && !request.at) request.at = now;
    return request;
}

// What a row shows of a site and a satellite, and what the models computed once of them.
struct RowSubject {
    const NamedSite* site = nullptr;
    const NamedSatellite* satellite = nullptr;
    Pointing fixed;
};

// A table's precise frames come from the nodes; one time, or nodes == nullptr, takes the series.
void WriteRows(TableOutput& table, std::vector<TableCell>& row, const Instant& instant, Model model,
               bool utc, std::vector<RowSubject>& subjects, FrameNodeCache* nodes = nullptr) {
    const JstTime fields = JstFieldsAt(instant);
    CelestialFrame frame;
    if (model == Model::Precise) {
        const PreciseInstant precise = PreciseInstantAt(instant);
        frame = nodes ? InterpolatedFrameAt(*nodes, precise) : CelestialFrameAt(precise);
    }
    const std::string time = IsoTime(instant, utc);
    for (RowSubject& subject : subjects) {
        Pointing& p = subject.fixed;
        const Site& site = subject.site->site;
        const Satellite& satellite = subject.satellite->satellite;
        SetPointingTime(p, model, site, satellite, fields, frame);
        SetTextCell(row[0], time);
        SetNumberCell(row[1], p.mjd);
        SetTextCell(row[2], model == Model::Precise ? "precise" : "classic");
        SetTextCell(row[3], subject.site->name);
        SetNumberCell(row[4], subject.site->longitude);
        SetNumberCell(row[5], subject.site->latitude);
        SetTextCell(row[6], subject.satellite->name);
        SetNumberCell(row[7], subject.satellite->longitude);
        SetNumberCell(row[8], subject.satellite->inclination);
        SetNumberCell(row[9], p.siderealTime);
        SetNumberCell(row[10], p.hourAngle);
        SetNumberCell(row[11], p.rightAscension);
        SetNumberCell(row[12], p.declination);
        SetNumberCell(row[13], p.declinationBand);
        SetNumberCell(row[14], p.altitude);
        SetNumberCell(row[15], p.azimuth);
        SetNumberCell(row[16], p.compassAzimuth);
        SetNumberCell(row[17], p.skew);
        SetNumberCell(row[18], p.rangeKm);
        SetNumberCell(row[19], p.delayMs);
        SetBooleanCell(row[20], p.visible);
        WriteRow(table, row);
    }
}

}  // namespace

int PositionCommand(const CommandCall& call) {
    const PositionRequest request = ReadPositionRequest(call);
    CatalogueLists lists;
    const NamedSite site = SiteOfChoice(request.shared.site, lists, call);
    const std::vector<NamedSatellite> satellites = SatellitesOfChoice(request.shared, lists, call);
    const Model model = request.shared.precise ? Model::Precise : Model::Classic;

    std::vector<RowSubject> subjects;
    for (const NamedSatellite& satellite : satellites)
        subjects.push_back({&site, &satellite, FixedPointing(model, site.site, satellite.satellite)});

    TableOutput table;
    table.format = request.shared.format;
    table.columns = PositionColumns;
    table.japanese = call.edition->doubleByteText;
    table.prefix = MessagePrefix(call);
    std::vector<TableCell> row(table.columns.size());
    BeginTable(table);
    if (request.at) {
        WriteRows(table, row, *request.at, model, request.shared.utc, subjects);
    } else {
        // Each time from the start by whole steps, so no rounding gathers over a long table; the
        // given ends keep their own form (a leap second's 23:59:60).
        const Instant& from = *request.from;
        const Instant& to = *request.to;
        FrameNodeCache nodes;
        for (std::int64_t i = 0;; ++i) {
            Instant instant;
            instant.nanoseconds = from.nanoseconds + i * *request.step;
            if (instant.nanoseconds > to.nanoseconds) break;
            if (i == 0) instant = from;
            else if (instant.nanoseconds == to.nanoseconds) instant = to;
            WriteRows(table, row, instant, model, request.shared.utc, subjects,
                      call.fullFrames ? nullptr : &nodes);
            if (to.nanoseconds - instant.nanoseconds < *request.step) break;
        }
    }
    EndTable(table);
    return FinishOutput(table.out, table.prefix);
}
