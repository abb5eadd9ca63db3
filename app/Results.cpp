#include "App.h"

void ResultsScreen() {}
