// libFuzzer target: the text of a list file, read into a playlist. Lines
// with "mtv://" ask the music-video service, which here is a loopback port
// that nothing listens on, so each such line costs one refused connection.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/list_file_reader.h"
#include "shell/playlist_store.h"
#include "text/deployment.h"

namespace {

lumelo::Deployment testDeployment() {
  lumelo::Deployment d = lumelo::Deployment::defaults();
  d.musicVideoHost = "127.0.0.1:9";
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumelo::Deployment deployment = testDeployment();
  lumelo::PlaylistStore store;
  lumelo::ReadListText(store, std::string_view(reinterpret_cast<const char*>(data), size), deployment);
  for (const lumelo::PlaylistEntry& e : store.entries())
    if (e.serial.empty()) __builtin_trap();
  return 0;
}
