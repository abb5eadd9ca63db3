// The table writers: aligned text, CSV and a streamed JSON array.
#include "Output.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

TableCell TextCell(std::string_view text) {
    TableCell cell;
    cell.kind = CellKind::Text;
    cell.text = text;
    return cell;
}

TableCell NumberCell(double number) {
    TableCell cell;
    cell.kind = CellKind::Number;
    cell.number = number;
    return cell;
}

TableCell BooleanCell(bool flag) {
    TableCell cell;
    cell.kind = CellKind::Boolean;
    cell.flag = flag;
    return cell;
}

void SetTextCell(TableCell& cell, std::string_view text) {
    cell.kind = CellKind::Text;
    cell.text.assign(text);
}

void SetNumberCell(TableCell& cell, double number) {
    cell.kind = CellKind::Number;
    cell.number = number;
}

void SetBooleanCell(TableCell& cell, bool flag) {
    cell.kind = CellKind::Boolean;
    cell.flag = flag;
}

// ---- Pieces -----------------------------------------------------------------------------------

namespace {

// The writers append to the row's line in place: a table's cost is its numbers, not copies.
void AppendShortest(std::string& line, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, result.ptr);
}

bool NeedsCsvQuotes(std::string_view text) {
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

void AppendCsvField(std::string& line, std::string_view text) {
    if (!NeedsCsvQuotes(text)) {
        line += text;
        return;
    }
    line += '"';
    for (const char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

// The column's last text when the value is the same double, bit for bit.
void AppendShortest(TableOutput& table, std::size_t column, double value) {
    if (table.lastNumbers.size() < table.columns.size())
        table.lastNumbers.resize(table.columns.size());
    TableOutput::LastNumber& last = table.lastNumbers[column];
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (!last.held || last.bits != bits) {
        last.text.clear();
        AppendShortest(last.text, value);
        last.bits = bits;
        last.held = true;
    }
    table.line += last.text;
}

void AppendJsonString(std::string& quoted, std::string_view text) {
    quoted += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
}

}  // namespace

std::string ShortestNumber(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

// A value that rounds to zero is written without its sign: -0.004 is "0.00", not "-0.00".
std::string FixedNumber(double value, int decimals) {
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string CsvField(std::string_view text) {
    std::string field;
    AppendCsvField(field, text);
    return field;
}

std::string JsonString(std::string_view text) {
    std::string quoted;
    AppendJsonString(quoted, text);
    return quoted;
}

// Two columns for the East Asian wide and full-width code points, one for every other; a
// continuation byte takes none.
int DisplayWidth(std::string_view utf8) {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const bool wide = (point >= 0x1100 && point <= 0x115F) ||
                          (point >= 0x2E80 && point <= 0xA4CF) ||
                          (point >= 0xAC00 && point <= 0xD7A3) ||
                          (point >= 0xF900 && point <= 0xFAFF) ||
                          (point >= 0xFE30 && point <= 0xFE4F) ||
                          (point >= 0xFF00 && point <= 0xFF60) ||
                          (point >= 0xFFE0 && point <= 0xFFE6);
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

// ---- Output errors ----------------------------------------------------------------------------

bool OutputFailed(std::FILE* out) { return std::ferror(out) != 0; }

namespace {

// The reason of the last failed write, kept where it happened: errno moves on.
int LastWriteError = 0;

void Put(TableOutput& table, std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), table.out) != text.size()) {
        LastWriteError = errno;
        ExitOnOutputError(table.out, table.prefix);
    }
}

// Text cells: numbers and booleans to the right, text to the left.
void PadInto(std::string& line, std::string_view text, int width, bool right) {
    const int pad = width - DisplayWidth(text);
    if (right && pad > 0) line.append(static_cast<std::size_t>(pad), ' ');
    line += text;
    if (!right && pad > 0) line.append(static_cast<std::size_t>(pad), ' ');
}

std::string_view Heading(const TableOutput& table, const Column& column) {
    if (table.japanese && !column.headingJapanese.empty()) return column.headingJapanese;
    return column.heading.empty() ? column.name : column.heading;
}

int TextWidth(const TableOutput& table, const Column& column) {
    return std::max(column.width, DisplayWidth(Heading(table, column)));
}

// A whole line ends in no blanks: the last column is not padded.
void EndTextLine(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    line += '\n';
}

}  // namespace

int FinishOutput(std::FILE* out, std::string_view prefix) {
    if (std::fflush(out) != 0 && LastWriteError == 0) LastWriteError = errno;
    if (!OutputFailed(out)) return 0;
    if (LastWriteError == EPIPE) return 0;
    std::fprintf(stderr, "%.*s: cannot write to standard output: %s\n",
                 static_cast<int>(prefix.size()), prefix.data(),
                 std::strerror(LastWriteError != 0 ? LastWriteError : EIO));
    return 1;
}

void ExitOnOutputError(std::FILE* out, std::string_view prefix) {
    std::exit(FinishOutput(out, prefix));
}

void WriteAndExit(std::FILE* out, std::string_view text, std::string_view prefix) {
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) LastWriteError = errno;
    std::exit(FinishOutput(out, prefix));
}

// ---- The table --------------------------------------------------------------------------------

void BeginTable(TableOutput& table) {
    std::string& line = table.line;
    line.clear();
    switch (table.format) {
        case Format::Text:
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                if (i > 0) line += "  ";
                PadInto(line, Heading(table, table.columns[i]), TextWidth(table, table.columns[i]),
                        false);
            }
            EndTextLine(line);
            break;
        case Format::Csv:
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                if (i > 0) line += ',';
                line += CsvField(table.columns[i].name);
            }
            line += '\n';
            break;
        case Format::Json: line = "["; break;
    }
    Put(table, line);
}

void WriteRow(TableOutput& table, const std::vector<TableCell>& row) {
    std::string& line = table.line;
    line.clear();
    switch (table.format) {
        case Format::Text:
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const Column& column = table.columns[i];
                const TableCell& cell = row[i];
                if (i > 0) line += "  ";
                const int width = TextWidth(table, column);
                switch (cell.kind) {
                    case CellKind::Text: PadInto(line, cell.text, width, false); break;
                    case CellKind::Number:
                        PadInto(line, FixedNumber(cell.number, column.decimals), width, true);
                        break;
                    case CellKind::Boolean:
                        PadInto(line, cell.flag ? "true" : "false", width, false);
                        break;
                    case CellKind::Empty: PadInto(line, "", width, false); break;
                }
            }
            EndTextLine(line);
            break;
        case Format::Csv:
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const TableCell& cell = row[i];
                if (i > 0) line += ',';
                switch (cell.kind) {
                    case CellKind::Text: AppendCsvField(line, cell.text); break;
                    case CellKind::Number: AppendShortest(table, i, cell.number); break;
                    case CellKind::Boolean: line += cell.flag ? "true" : "false"; break;
                    case CellKind::Empty: break;
                }
            }
            line += '\n';
            break;
        case Format::Json:
            if (table.jsonKeys.size() != table.columns.size()) {
                table.jsonKeys.clear();
                for (const Column& column : table.columns)
                    table.jsonKeys.push_back(JsonString(column.name) + ": ");
            }
            line = table.rows == 0 ? "\n{" : ",\n{";
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const TableCell& cell = row[i];
                if (i > 0) line += ", ";
                line += table.jsonKeys[i];
                switch (cell.kind) {
                    case CellKind::Text: AppendJsonString(line, cell.text); break;
                    case CellKind::Number:
                        // JSON has no infinities or NaN: a value the model cannot give is null.
                        if (std::isfinite(cell.number)) {
                            AppendShortest(table, i, cell.number);
                        } else {
                            line += "null";
                        }
                        break;
                    case CellKind::Boolean: line += cell.flag ? "true" : "false"; break;
                    case CellKind::Empty: line += "null"; break;
                }
            }
            line += '}';
            break;
    }
    Put(table, line);
    ++table.rows;
}

void EndTable(TableOutput& table) {
    if (table.format == Format::Json) Put(table, table.rows == 0 ? "]\n" : "\n]\n");
}
