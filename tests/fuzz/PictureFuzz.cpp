// The formatted output over any picture and any values, in both dialects, and the plain number
// form of every number among the values. Both are pure: a picture's fault is an error number.
//
// Input: the picture up to the first line feed, then one value a line: "s" and a text, "f" or
// "d" and a number as strtod reads it ("nan", "inf" and "0x1p-149" included), single or double.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Console.h"
#include "Edition.h"
#include "NumberReading.h"
#include "Property.h"

namespace {

constexpr std::size_t MaxValues = 16;

struct PictureInput {
    std::string picture;
    std::vector<PictureValue> values;
};

PictureInput ReadInput(std::string_view bytes) {
    PictureInput input;
    std::size_t end = bytes.find('\n');
    input.picture = std::string(bytes.substr(0, end));
    while (end != std::string_view::npos && input.values.size() < MaxValues) {
        const std::size_t start = end + 1;
        end = bytes.find('\n', start);
        const std::string line(
            bytes.substr(start, end == std::string_view::npos ? end : end - start));
        if (line.empty()) continue;
        const std::string rest = line.substr(1);
        if (line[0] == 's') input.values.emplace_back(rest);
        if (line[0] == 'f') input.values.emplace_back(std::strtof(rest.c_str(), nullptr));
        if (line[0] == 'd') input.values.emplace_back(std::strtod(rest.c_str(), nullptr));
    }
    return input;
}

std::string Describe(const PictureInput& input, const PictureRules& rules) {
    return std::string(&rules == &JapaneseEdition.pictures ? "Japanese" : "English") +
           " picture \"" + Escaped(input.picture) + "\" with " +
           std::to_string(input.values.size()) + " values";
}

// Values are taken one after the other: the output for the first k values runs on into the
// output for k + 1. At the first value that fails, the output stops with what was filled before
// it (and the picture's leading literal text, where the value started the picture again), and
// it keeps that error however many values follow.
void RequireValuesInOrder(const PictureInput& input, const PictureRules& dialect) {
    const Outcome<std::string> none = FormatPicture(input.picture, {}, dialect);
    Require(none.error == NoError, "a picture without values fills without error",
            [&] { return Describe(input, dialect); });
    Outcome<std::string> before = none;
    std::vector<PictureValue> taken;
    for (const PictureValue& value : input.values) {
        taken.push_back(value);
        const Outcome<std::string> out = FormatPicture(input.picture, taken, dialect);
        const auto detail = [&] {
            return Describe(input, dialect) + " (of them " + std::to_string(taken.size()) +
                   ")\nbefore: \"" + Escaped(before.value) + "\"\nafter:  \"" + Escaped(out.value) +
                   "\"";
        };
        Require(
            out.error == NoError || out.error == IllegalFunctionCall || out.error == TypeMismatch,
            "a picture raises only its two errors", detail);
        if (before.error != NoError) {
            Require(out.error == before.error && out.value == before.value,
                    "the first error ends the output", detail);
        } else if (out.error != NoError) {
            Require(out.value == before.value || out.value == before.value + none.value,
                    "an error keeps what was filled before it", detail);
        } else {
            Require(out.value.compare(0, before.value.size(), before.value) == 0,
                    "one more value only adds to the output", detail);
        }
        before = out;
    }
}

// The plain form is sign place, digits and one blank, and reads back as the number it shows,
// to the precision's digits.
void RequirePlainForm(double value, Precision precision) {
    const bool single = precision == Precision::Single;
    const double shown = single ? static_cast<double>(static_cast<float>(value)) : value;
    const std::string text = PlainNumberText(value, precision);
    const auto detail = [&] {
        char number[64];
        std::snprintf(number, sizeof number, "%.17g", value);
        return std::string(number) + " as \"" + Escaped(text) + "\"";
    };
    Require(text.size() >= 3 && (text[0] == ' ' || text[0] == '-') && text.back() == ' ',
            "the plain form is sign place, digits, blank", detail);
    if (!std::isfinite(shown) || std::fabs(shown) > 1e300) return;
    const std::optional<Outcome<double>> reading = ReadEntryNumber(text);
    Require(reading && reading->error == NoError, "the plain form reads as a number", detail);
    const double slack = std::fabs(shown) * (single ? 1e-6 : 1e-15) + DBL_MIN;
    Require(std::fabs(reading->value - shown) <= slack, "the plain form reads back as its number",
            detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PictureInput input =
        ReadInput(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const PictureRules* rules : {&EnglishEdition.pictures, &JapaneseEdition.pictures})
        RequireValuesInOrder(input, *rules);
    for (const PictureValue& value : input.values) {
        if (const float* single = std::get_if<float>(&value))
            RequirePlainForm(*single, Precision::Single);
        if (const double* number = std::get_if<double>(&value)) {
            RequirePlainForm(*number, Precision::Single);
            RequirePlainForm(*number, Precision::Double);
        }
    }
    return 0;
}
