// Waiting on the Qt event loop, always with a time limit.
#pragma once

#include <functional>

namespace lumelo::test {

// Processes Qt events until `done` gives true or `timeoutMs` passes;
// returns `done`'s last answer.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 3000);

// Processes Qt events for `ms` milliseconds.
void Pump(int ms);

}  // namespace lumelo::test
