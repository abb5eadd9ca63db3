// Parsing a catalogue record into the current site or satellite: the store reads the name and
// the two number fields by character position; a number that cannot be read ends the program.
#include <string>

#include "Catalogue.h"
#include "Console.h"
#include "Engine.h"
#include "Store.h"

// No range test: the file's values are taken as they stand, a negative latitude included.
void ParseLocationRecord(const std::string& record) {
    const Outcome<RecordValues> parsed = ParseRecord(record, RadiansPerDegree);
    if (parsed.error != NoError) RunTimeError(parsed.error);
    CurrentLocation.name = parsed.value.name;
    CurrentLocation.longitude = parsed.value.firstRadians;
    CurrentLocation.latitude = parsed.value.secondRadians;
}

// A negative inclination from the file stays negative; only the manual entry folds it.
void ParseSatelliteRecord(const std::string& record) {
    const Outcome<RecordValues> parsed = ParseRecord(record, RadiansPerDegree);
    if (parsed.error != NoError) RunTimeError(parsed.error);
    CurrentSatellite.name = parsed.value.name;
    CurrentSatellite.longitude = parsed.value.firstRadians;
    CurrentSatellite.inclination = parsed.value.secondRadians;
}
