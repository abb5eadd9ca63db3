// The two number readings over any text: the lenient one of record fields and clock texts and
// the whole-entry one of the number entry. Both are pure and report errors as values.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "NumberReading.h"
#include "Property.h"

namespace {

constexpr std::size_t ExaminedLength = 255;

bool SameReading(const Outcome<double>& a, const Outcome<double>& b) {
    return a.error == b.error && std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

std::string Describe(std::string_view text, const Outcome<double>& reading) {
    char value[64];
    std::snprintf(value, sizeof value, "%.17g", reading.value);
    return "text \"" + Escaped(text) + "\" read " + value + " error " +
           std::to_string(static_cast<int>(reading.error));
}

// A reading is a finite number and never a negative zero; an overflow reads 0.
void RequireWellFormed(std::string_view text, const Outcome<double>& reading) {
    const auto detail = [&] { return Describe(text, reading); };
    Require(std::isfinite(reading.value), "a reading is finite", detail);
    Require(!(reading.value == 0.0 && std::signbit(reading.value)), "zero is never negative",
            detail);
    if (reading.error == OverflowError)
        Require(reading.value == 0.0, "an overflow reads 0", detail);
}

// A plain decimal number as strtod reads it: sign, digits with at most one point, an E or D
// exponent with digits; no blanks, no type character, nothing behind it.
bool IsPlainDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits) return false;
    if (i == text.size()) return true;
    if (text[i] != 'E' && text[i] != 'e' && text[i] != 'D' && text[i] != 'd') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Against the C library's reading of the same decimal number: the same value but for the
// digits past the eighteenth, which the reading drops, and an overflow exactly where the
// value leaves the range of double precision.
void RequireAsStrtod(std::string_view text, const Outcome<double>& reading) {
    const auto detail = [&] { return Describe(text, reading); };
    std::string c(text);
    for (char& ch : c)
        if (ch == 'D' || ch == 'd') ch = 'E';
    const double expected = std::strtod(c.c_str(), nullptr);
    if (std::isinf(expected)) {
        // Digits dropped past the eighteenth can bring a value just past the largest back in.
        const bool nearLargest = std::fabs(reading.value) >= DBL_MAX * (1 - 1e-15);
        Require(reading.error == OverflowError || nearLargest,
                "a number beyond double precision is an overflow", detail);
        return;
    }
    Require(reading.error == NoError, "a plain number in range reads without error", detail);
    const double slack = std::fabs(expected) * 1e-15 + DBL_MIN;
    Require(std::fabs(reading.value - expected) <= slack, "a plain number reads as strtod",
            [&] { return detail() + ", strtod " + std::to_string(expected); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Outcome<double> lenient = ReadNumber(text);
    RequireWellFormed(text, lenient);
    Require(SameReading(lenient, ReadNumber(text.substr(0, ExaminedLength))),
            "only the first 255 characters count", [&] { return Describe(text, lenient); });

    // A refused entry has no reading at all; an entry taken whole is the number the lenient
    // reading finds in it.
    const std::optional<Outcome<double>> entry = ReadEntryNumber(text);
    if (entry) {
        RequireWellFormed(text, *entry);
        Require(SameReading(*entry, lenient), "an accepted entry reads as the lenient reading",
                [&] { return Describe(text, *entry) + " / " + Describe(text, lenient); });
    }

    const std::string_view examined = text.substr(0, ExaminedLength);
    if (IsPlainDecimal(examined)) {
        RequireAsStrtod(examined, lenient);
        Require(entry && SameReading(*entry, lenient), "a plain number is a whole entry",
                [&] { return Describe(text, lenient); });
    }
    return 0;
}
