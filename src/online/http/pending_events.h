// The step that lets the user interface process its pending events while a
// request blocks its thread (DirectRequest's reads, GuardedRequest's
// keep-alive wait). The Qt layer installs QCoreApplication::processEvents;
// without a handler the step does nothing.
#pragma once

#include <functional>

namespace lumelo {

// Replaces the handler; an empty function removes it. Any thread.
void SetPendingEventsHandler(std::function<void()> handler);

// Runs the handler once on the calling thread.
void RunPendingEvents();

}  // namespace lumelo
