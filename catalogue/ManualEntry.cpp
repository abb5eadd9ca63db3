#include "Catalogue.h"

void EnterLocationAndSatellite() {}
