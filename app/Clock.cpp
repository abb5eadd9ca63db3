#include "App.h"

void ReadClock() {}
