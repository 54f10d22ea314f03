/*
 * Writes each start-up milestone to stderr once, and only while the trace variable is set.
 */
#include "shell/startup_trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "shell/first_paint_watch.h"

namespace lumelo {

bool StartupTraceEnabled() {
  // Read once, so later changes to the environment have no effect.
  static const bool enabled = std::getenv("LUMELO_STARTUP_TRACE") != nullptr;
  return enabled;
}

void TraceMilestone(const char* name) {
  if (!StartupTraceEnabled()) return;
  static std::set<std::string> seen;
  // A name already seen is dropped, so each milestone prints only its first time.
  if (!seen.insert(name).second) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Seconds times 10^9 plus nanoseconds, e.g. 2 s and 5 ns prints 2000000005.
  std::fprintf(stderr, "lumelo-trace %s %lld\n", name,
               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stderr);
}

void TraceFirstPaint(QWidget* main, QWidget* listViewport) {
  if (StartupTraceEnabled()) WhenWindowsPainted(main, listViewport, [] { TraceMilestone("windows-painted"); });
}

}  // namespace lumelo
