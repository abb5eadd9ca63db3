// The text a screen row is expected to read, for unit and end-to-end tests alike.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

// Each text written from its column on (1 at the left) over blanks, later texts over earlier
// ones, and the trailing blanks cut, as RowText cuts them. A column is one byte of what comes
// before it, so only single-byte texts may stand to the left of another.
inline std::string Row(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row;
    for (const auto& [column, text] : texts) {
        const std::size_t end = static_cast<std::size_t>(column - 1) + text.size();
        if (row.size() < end) row.resize(end, ' ');
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}
