#include "PtyHarness.h"
