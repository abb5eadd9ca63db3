// Waits up to a deadline, in the whole milliseconds that poll takes.
#pragma once

#include <chrono>

// The milliseconds to wait for what is left before a deadline: rounded up, since a wait that
// ends just short of its deadline would end in a spin of empty polls; 0 once it has passed.
inline int WaitMilliseconds(std::chrono::nanoseconds left) {
    const auto whole = std::chrono::ceil<std::chrono::milliseconds>(left);
    return whole.count() > 0 ? static_cast<int>(whole.count()) : 0;
}

// The same from now to a deadline on the steady clock.
inline int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    return WaitMilliseconds(deadline - std::chrono::steady_clock::now());
}
