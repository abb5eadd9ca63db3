// Parsing a catalogue record into the current site or satellite: the name and two number fields
// read by character position, the numbers turned from degrees into radians.
#include <cstddef>
#include <string>
#include <string_view>

#include "Catalogue.h"
#include "Engine.h"

namespace {

// Record character positions, counted from 1.
constexpr std::size_t NameLength = 25;         // characters 1 to 25
constexpr std::size_t FirstNumberStart = 30;   // characters 30 to 37
constexpr std::size_t SecondNumberStart = 40;  // characters 40 to 47
constexpr std::size_t NumberLength = 8;

// Characters first to first + length - 1 of the record, as far as the record goes; empty when
// the field starts beyond its end.
std::string_view Field(std::string_view record, std::size_t first, std::size_t length) {
    if (first > record.size()) return {};
    return record.substr(first - 1, length);
}

double RadiansFromField(std::string_view record, std::size_t first) {
    return TextToNumber(Field(record, first, NumberLength)) * RadiansPerDegree;
}

}  // namespace

// No range test: the file's values are taken as they stand, a negative latitude included.
void ParseLocationRecord(const std::string& record) {
    CurrentLocation.name = std::string(Field(record, 1, NameLength));
    CurrentLocation.longitude = RadiansFromField(record, FirstNumberStart);
    CurrentLocation.latitude = RadiansFromField(record, SecondNumberStart);
}

// A negative inclination from the file stays negative; only the manual entry folds it.
void ParseSatelliteRecord(const std::string& record) {
    CurrentSatellite.name = std::string(Field(record, 1, NameLength));
    CurrentSatellite.longitude = RadiansFromField(record, FirstNumberStart);
    CurrentSatellite.inclination = RadiansFromField(record, SecondNumberStart);
}
