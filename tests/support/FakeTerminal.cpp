#include "Port.h"
