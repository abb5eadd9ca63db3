#include "App.h"

void PositionAtEnteredTime() {}
void RealTimePosition() {}
