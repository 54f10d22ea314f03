// Start-up probe: spawns a program on the X display in $DISPLAY and times,
// from the spawn, the first map of a top-level window (seen on the root
// window's substructure), and with --trace the program's own
// "lumelo-trace NAME NS" milestones on stderr. The first expose of a
// top-level window is reported when it was seen: a window mapped right after
// it was made can be exposed before the probe has asked for its exposures,
// so it is not awaited. Once everything awaited has come, it waits --pss-delay-ms more, reads the process's memory from
// /proc/PID/smaps_rollup, ends the process group and prints one line:
//
//   map_ms=… expose_ms=… painted_ms=… ready_ms=… pss_kb=… rss_kb=…
//   uss_kb=… tree_pss_kb=… procs=…
//
// (one line; "-" for what was not awaited). tree_pss_kb adds the PSS of
// every descendant the program started. Exit status 0 when everything
// awaited came within --timeout-ms, 1 otherwise.
//
//   startup_probe [--trace] [--pss-delay-ms N] [--timeout-ms N] [--log FILE] -- PROGRAM [ARGS...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Memory {
  long pssKb = -1;
  long rssKb = -1;
  long ussKb = -1;  // private pages: unlike PSS, untouched by what other processes share
};

Memory readRollup(pid_t pid) {
  Memory m;
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  long value = 0;
  std::string unit;
  long privateKb = 0;
  bool sawPrivate = false;
  while (in >> key) {
    if (key == "Pss:" && in >> value >> unit) m.pssKb = value;
    else if (key == "Rss:" && in >> value >> unit) m.rssKb = value;
    else if ((key == "Private_Clean:" || key == "Private_Dirty:") && in >> value >> unit) {
      privateKb += value;
      sawPrivate = true;
    } else in.ignore(1 << 20, '\n');
  }
  if (sawPrivate) m.ussKb = privateKb;
  return m;
}

// Every living process whose ancestry reaches `root`, `root` included.
std::vector<pid_t> processTree(pid_t root) {
  std::map<pid_t, pid_t> parentOf;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* e = readdir(proc)) {
      const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
      if (pid <= 0) continue;
      std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // The name may hold spaces and parentheses: the fields follow the last ')'.
      const std::size_t close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(line.substr(close + 1));
      std::string state;
      pid_t parent = 0;
      rest >> state >> parent;
      parentOf[pid] = parent;
    }
    closedir(proc);
  }
  std::vector<pid_t> tree;
  for (const auto& [pid, parent] : parentOf) {
    for (pid_t p = pid; p > 1;) {
      if (p == root) {
        tree.push_back(pid);
        break;
      }
      const auto up = parentOf.find(p);
      if (up == parentOf.end()) break;
      p = up->second;
    }
  }
  return tree;
}

std::string ms(std::optional<long long> at, long long start) {
  if (!at) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(*at - start) / 1e6);
  return buf;
}

void endGroup(pid_t pid) {
  kill(-pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      kill(-pid, SIGKILL);  // what it started and left behind
      return;
    }
    usleep(10000);
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  bool trace = false;
  int pssDelayMs = 3000;
  int timeoutMs = 30000;
  std::string logPath = "/dev/null";
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--trace") trace = true;
    else if (a == "--pss-delay-ms" && i + 1 < argc) pssDelayMs = std::atoi(argv[++i]);
    else if (a == "--timeout-ms" && i + 1 < argc) timeoutMs = std::atoi(argv[++i]);
    else if (a == "--log" && i + 1 < argc) logPath = argv[++i];
    else if (a == "--") { ++i; break; }
    else {
      std::fprintf(stderr, "usage: %s [--trace] [--pss-delay-ms N] [--timeout-ms N] [--log FILE] -- PROGRAM [ARGS...]\n", argv[0]);
      return 2;
    }
  }
  if (i >= argc) {
    std::fprintf(stderr, "startup_probe: no program given\n");
    return 2;
  }

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "startup_probe: cannot open the display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &rootMask);
  // A round trip, so that the selection holds before the program starts.
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) return 2;
  FILE* log = std::fopen(logPath.c_str(), "a");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);

  pid_t pid = 0;
  const long long start = nowNs();
  if (posix_spawnp(&pid, argv[i], &actions, &attr, argv + i, environ) != 0) {
    std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[i], std::strerror(errno));
    return 2;
  }
  close(err[1]);
  fcntl(err[0], F_SETFL, O_NONBLOCK);

  std::optional<long long> mapped, exposed, painted, ready, allCame;
  std::set<xcb_window_t> topLevels;
  std::string pending;
  bool exited = false;
  const long long deadline = start + static_cast<long long>(timeoutMs) * 1000000LL;

  for (;;) {
    const long long now = nowNs();
    const bool awaited = mapped && (!trace || (painted && ready));
    if (awaited && !allCame) allCame = now;
    if (allCame && now >= *allCame + static_cast<long long>(pssDelayMs) * 1000000LL) break;
    if (!allCame && now >= deadline) break;
    if (exited) break;
    const long long until = allCame ? *allCame + static_cast<long long>(pssDelayMs) * 1000000LL : deadline;

    pollfd fds[2] = {{xcb_get_file_descriptor(x), POLLIN, 0}, {err[0], POLLIN, 0}};
    poll(fds, 2, static_cast<int>(std::max(1LL, (until - now) / 1000000LL)));

    while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
      const long long at = nowNs();
      switch (e->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
          auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
          if (c->parent == root && !c->override_redirect) {
            topLevels.insert(c->window);
            const uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
            xcb_change_window_attributes(x, c->window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(x);
          }
          break;
        }
        case XCB_MAP_NOTIFY: {
          auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
          if (m->event == root && !m->override_redirect && !mapped) mapped = at;
          break;
        }
        case XCB_EXPOSE: {
          auto* ex = reinterpret_cast<xcb_expose_event_t*>(e);
          if (topLevels.count(ex->window) && !exposed) exposed = at;
          break;
        }
        default:
          break;
      }
      free(e);
    }
    if (xcb_connection_has_error(x)) break;

    char buf[4096];
    for (;;) {
      const ssize_t n = read(err[0], buf, sizeof buf);
      if (n > 0) {
        pending.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) exited = true;
      break;
    }
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      const std::string line = pending.substr(0, nl);
      char name[64];
      long long ns = 0;
      if (std::sscanf(line.c_str(), "lumelo-trace %63s %lld", name, &ns) == 2) {
        if (std::strcmp(name, "windows-painted") == 0 && !painted) painted = ns;
        if (std::strcmp(name, "players-ready") == 0 && !ready) ready = ns;
      }
      if (log) std::fprintf(log, "%s\n", line.c_str());
    }
  }

  Memory self;
  long treePss = 0;
  int procs = 0;
  if (!exited && waitpid(pid, nullptr, WNOHANG) == 0) {
    self = readRollup(pid);
    for (pid_t p : processTree(pid)) {
      const Memory m = readRollup(p);
      if (m.pssKb >= 0) {
        treePss += m.pssKb;
        ++procs;
      }
    }
  }
  endGroup(pid);
  if (log) std::fclose(log);

  std::printf("map_ms=%s expose_ms=%s painted_ms=%s ready_ms=%s pss_kb=%ld rss_kb=%ld uss_kb=%ld tree_pss_kb=%ld procs=%d\n",
              ms(mapped, start).c_str(), ms(exposed, start).c_str(), trace ? ms(painted, start).c_str() : "-",
              trace ? ms(ready, start).c_str() : "-", self.pssKb, self.rssKb, self.ussKb, procs ? treePss : -1L,
              procs);
  if (!allCame) {
    std::fprintf(stderr, "startup_probe: %s before everything awaited came\n",
                 exited ? "the program ended" : "timed out");
    return 1;
  }
  return 0;
}
