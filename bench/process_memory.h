// The benchmark process's own memory, from /proc/self/smaps_rollup, in kB.
#pragma once

#include <fstream>
#include <string>

namespace lumelo::bench {

struct ProcessMemory {
  long rssKb = -1;
  long pssKb = -1;
};

inline ProcessMemory OwnMemory() {
  ProcessMemory m;
  std::ifstream in("/proc/self/smaps_rollup");
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == "Rss:" && in >> value) m.rssKb = value;
    else if (key == "Pss:" && in >> value) m.pssKb = value;
    in.ignore(1 << 20, '\n');
  }
  return m;
}

}  // namespace lumelo::bench
