// The catalogue command: both lists of the data file as the program reads them, with warnings
// about what the program would read otherwise than a reader of the file might expect.
#include <cstdio>

#include "Entries.h"
#include "Output.h"
#include "ScriptCommands.h"

namespace {

constexpr int NameWidth = 25;

const std::vector<Column> CatalogueColumns = {
    {"list", "list", "リスト", 0, 9},
    {"entry", "entry", "番号", 0, 0},
    {"name", "name", "名前", 0, NameWidth},
    {"longitude", "longitude(deg)", "経度(度)", 4, 0},
    {"latitude", "latitude(deg)", "北緯(度)", 4, 0},
    {"inclination", "inclination(deg)", "傾斜角(度)", 4, 0},
    {"empty", "empty", "空", 0, 0},
    {"warning", "warning", "警告", 0, 0},
};

// A record's number fields and the columns just outside them.
struct NumberField {
    std::size_t first, last;  // record columns, counted from 1
};
constexpr NumberField LongitudeField = {30, 37};
constexpr NumberField SecondField = {40, 47};
constexpr std::size_t EntryPrefixColumns = 3;  // blank, digit, blank before the record

bool BelongsToNumber(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// A sign, digit or point in the column before or after a field: a number set one column off
// (a right-aligned -104.9903 puts its minus in column 29), which the reading does not see.
void OutsideWarnings(std::string_view record, const NumberField& field, const char* name,
                     std::vector<std::string>& warnings) {
    for (const std::size_t column : {field.first - 1, field.last + 1}) {
        if (column > record.size() || !BelongsToNumber(record[column - 1])) continue;
        warnings.push_back("'" + std::string(1, record[column - 1]) + "' in record column " +
                           std::to_string(column) + " (line column " +
                           std::to_string(column + EntryPrefixColumns) + ") is outside the " +
                           name + " field (record columns " + std::to_string(field.first) +
                           " to " + std::to_string(field.last) + ") and is not read");
    }
}

std::string Degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Joined(const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& warning : warnings) text += (text.empty() ? "" : "; ") + warning;
    return text;
}

}  // namespace

int CatalogueCommand(const CommandCall& call) {
    SharedOptions options;
    ArgumentReader reader;
    reader.arguments = call.arguments;
    while (NextOption(reader))
        if (!TakeSharedOption(reader, options, FormatOption)) RefuseOption(reader);

    CatalogueLists lists;
    LoadCatalogueLists(lists, call, "the catalogue");

    TableOutput table;
    table.format = options.format;
    table.columns = CatalogueColumns;
    table.japanese = call.edition->doubleByteText;
    table.prefix = MessagePrefix(call);
    std::vector<TableCell> row(table.columns.size());
    BeginTable(table);
    for (const bool site : {true, false}) {
        const auto& list = site ? lists.locations : lists.satellites;
        const char* const listName = site ? "site" : "satellite";
        const char* const secondName = site ? "latitude" : "inclination";
        for (int entry = 0; entry < ListSize; ++entry) {
            const std::string& record = list[entry];
            for (TableCell& cell : row) cell = TableCell{};
            row[0] = TextCell(listName);
            row[1] = NumberCell(entry);
            row[6] = BooleanCell(record.empty());
            std::vector<std::string> warnings;
            if (!record.empty()) {
                const RecordFields fields = ReadRecordFields(record);
                row[2] = TextCell(NameText(fields.name, *call.edition));
                row[3] = NumberCell(fields.first);
                row[site ? 4 : 5] = NumberCell(fields.second);
                OutsideWarnings(record, LongitudeField, "longitude", warnings);
                OutsideWarnings(record, SecondField, secondName, warnings);
                if (fields.error != NoError)
                    warnings.push_back("a number field cannot be read: the program stops with "
                                       "run-time error " + std::to_string(fields.error));
                if (site && (fields.second < -90 || fields.second > 90))
                    warnings.push_back("latitude " + Degrees(fields.second) +
                                       " is beyond -90 to 90");
                if (!site && (fields.second < 0 || fields.second > 90))
                    warnings.push_back("inclination " + Degrees(fields.second) +
                                       " is outside 0 to 90");
                if (fields.first < -180 || fields.first > 360)
                    warnings.push_back("longitude " + Degrees(fields.first) +
                                       " is beyond -180 to 360");
            }
            row[7] = TextCell(Joined(warnings));
            for (const std::string& warning : warnings)
                std::fprintf(stderr, "%s: %s entry %d: %s\n", table.prefix.c_str(), listName,
                             entry, warning.c_str());
            WriteRow(table, row);
        }
    }
    EndTable(table);
    return FinishOutput(table.out, table.prefix);
}
