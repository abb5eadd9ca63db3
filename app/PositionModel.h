// The model the position is computed in, the classic one or the precise one chosen on the
// command line, and the mark that tells the two apart on the screen.
#pragma once

#include <string>

void ComputeModelPosition();   // PositionResult for ObservationTime, site and satellite
void ComputeModelDirection();  // what depends on the site and satellite only
void ComputeModelPass();       // what changes with ObservationTime (after the direction)

// A heading rule as shown in the chosen model: in the precise one its end is the edition's
// mark, in the same columns, so nothing else on the row moves.
std::string WithModelMark(const std::string& rule);
