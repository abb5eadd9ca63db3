#include "Engine.h"

double Pi = 0.0;
double RadiansPerDegree = 0.0;
Site CurrentLocation;
Satellite CurrentSatellite;
JstTime ObservationTime;
Position PositionResult;
