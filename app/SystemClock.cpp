// The system's clock under the program: the current instant as the system keeps it (UTC).
#include <chrono>

#include "ClockPort.h"

long long ClockMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
