// The step that lets the user interface process its pending events while a
// request blocks its thread (DirectRequest's reads, GuardedRequest's
// keep-alive wait). The Qt layer may install QCoreApplication::processEvents;
// without a handler the step does nothing.
//
// The handler belongs to the thread that installed it (the interface
// thread): on any other thread, such as a worker running a request off the
// interface thread, the step does nothing, so events never run there.
#pragma once

#include <functional>

namespace lumelo {

// Replaces the handler, for the calling thread; an empty function removes it.
void SetPendingEventsHandler(std::function<void()> handler);

// Runs the handler once, when the calling thread installed it.
void RunPendingEvents();

}  // namespace lumelo
