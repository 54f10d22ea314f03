// Start-up milestones for the start-up benchmark: with LUMELO_STARTUP_TRACE
// set in the environment, each milestone is written once to stderr as
// "lumelo-trace <name> <CLOCK_REALTIME nanoseconds>". Without it nothing is
// written and the hooks cost one flag test.
#pragma once

#include <QObject>

class QWidget;

namespace lumelo {

bool StartupTraceEnabled();
void TraceMilestone(const char* name);

// Traces "windows-painted" once `main` has painted and `list` has painted
// with at least one row (the channel list is on the screen).
void TraceFirstPaint(QWidget* main, QWidget* listViewport);

}  // namespace lumelo
