// The benchmarks' big list file: 100,000 lines of the kinds that each make
// one row, so 100,000 rows (no "mtv://" lines, so reading it asks no
// service), written once per process to the temporary folder under a name
// with ".xml" in it, as the open-file dialog would return it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace lumelo::bench {

constexpr int kListLines = 100000;

inline std::filesystem::path BenchListFilePath() {
  return std::filesystem::temp_directory_path() / "lumelo-bench-100k.xml";
}

// Made on first use; removed when the process exits.
inline const std::string& BenchListFile() {
  static const std::string path = [] {
    const std::string p = BenchListFilePath().string();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove(BenchListFilePath(), ignored);
    });
    std::ofstream out(p, std::ios::binary);
    const char* lines[] = {"wty://%d|湖南卫视%d|湖南电视台", "yxd://%d|有线频道%d|", "mms://m.test/live%d|中央%d台|中央电视台",
                           "rtmp://r.test/live/ch%d|流%d|推荐频道", "http://h.test/live/%d.flv|网络%d|网络电视",
                           "cmp://%d|本地%d|城市电视台", "mp3://歌手%d-歌曲%d",
                           "uus://{81A87E1D-0000-0000-FFFF-%012d}|频道%d|"};
    char buf[256];
    for (int i = 0; i < kListLines; ++i) {
      std::snprintf(buf, sizeof buf, lines[i % 8], i, i);
      out << buf << "\r\n";
    }
    return p;
  }();
  return path;
}

}  // namespace lumelo::bench
