// The example catalogue the tests share: the two lists as the data file holds them after
// location entry 2 and satellite entry 1 were the last ones chosen, with the current site
// Lakeside Field (136.92 E, 35.12 N) and the current satellite Comsat Alpha (128 E, 0.05).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// One entry of a list: the name and the two number fields as the file spells them.
struct ExampleEntry {
    std::string_view name;
    std::string_view first;   // longitude
    std::string_view second;  // latitude, or inclination
};

using ExampleList = std::array<ExampleEntry, 10>;  // entries 0 to 9; the rest are empty

inline constexpr ExampleList ExampleLocationEntries = {{
    {"Lakeside Field", "136.9200", "35.1200"},
    {"Hilltop Station", "135.4100", "34.7300"},
    {"Lakeside Field", "136.9200", "35.1200"},
    {"North Ridge Camp", "141.2700", "43.1900"},
    {"Cape South Point", "130.4800", "31.4600"},
    {"River Mouth Hut", "132.3700", "34.3300"},
}};

inline constexpr ExampleList ExampleSatelliteEntries = {{
    {"Comsat Alpha", "128.0000", "0.0500"},
    {"Comsat Alpha", "128.0000", "0.0500"},
    {"Weather Bird 2", "140.0000", "0.1000"},
    {"Relay Star B", "110.5000", "0.0300"},
}};

// A record as the program writes it: the name padded to 25, four blanks, the two number fields
// right-aligned in 8 columns with two blanks between them. An empty entry is the empty record.
inline std::string ExampleRecord(std::string_view name, std::string_view first,
                                 std::string_view second) {
    if (name.empty() && first.empty() && second.empty()) return "";
    const auto rightAligned = [](std::string_view field) {
        return std::string(field.size() < 8 ? 8 - field.size() : 0, ' ') + std::string(field);
    };
    std::string record(name);
    if (record.size() < 25) record.resize(25, ' ');
    return record + "    " + rightAligned(first) + "  " + rightAligned(second);
}

// A list's record texts, entry 0 first.
inline std::array<std::string, 10> ExampleRecords(const ExampleList& list) {
    std::array<std::string, 10> records;
    for (std::size_t index = 0; index < list.size(); ++index)
        records[index] = ExampleRecord(list[index].name, list[index].first, list[index].second);
    return records;
}
