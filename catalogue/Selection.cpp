#include "Catalogue.h"

void ParameterBlock() {}
void SelectLocation() {}
void SelectSatellite() {}
