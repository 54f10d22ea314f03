#include "streams/wmp/cached_file_bytes.h"

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "streams/wmp/mpv_player.h"
#include "streams/wmp/mpv_property_names.h"
#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The container the dump is written in follows the file name's extension:
// the stream's own kind where the muxer knows it, Matroska otherwise.
std::string dumpExtension(std::string_view url) {
  static constexpr std::array<std::string_view, 10> kKnown = {"mp3", "flv", "mp4", "m4a", "mov", "asf",
                                                              "wmv", "wma", "wav", "ogg"};
  const std::string_view path = url.substr(0, url.find('?'));
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    const std::string ext = AsciiLower(path.substr(dot + 1));
    for (std::string_view known : kKnown)
      if (ext == known) return "." + ext;
  }
  return ".mkv";
}

bool isLocal(std::string_view url) {
  return url.find("://") == std::string_view::npos || AsciiLower(url.substr(0, 7)) == "file://";
}

}  // namespace

std::string CachedFileBytes(MpvPlayer& engine, std::string_view gbkAddress) {
  const std::string url = Utf8FromGbk(gbkAddress);
  if (url.empty() || !engine.isLoaded() || engine.target().url != url) return {};
  if (isLocal(url)) return readWholeFile(AsciiLower(url.substr(0, 7)) == "file://" ? url.substr(7) : url);

  if (!engine.cacheState().wholeStream) return {};
  // The engine opens the dump by name, so the name must be one no one else
  // can have placed a link at: a fresh folder only this user may enter.
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::string folder = (temp / "lumelo-cache-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return {};
  const std::filesystem::path dump = std::filesystem::path(folder) / ("dump" + dumpExtension(url));
  // Times far before and after the stream take the whole cache. (An open
  // end, "no", would keep the dump running until playback ends.)
  const std::string path = dump.string();
  const char* args[] = {mpv::kDumpCache, "-1000000", "1000000", path.c_str(), nullptr};
  std::string bytes;
  if (engine.command(args)) bytes = readWholeFile(dump);
  std::filesystem::remove_all(folder, ec);
  return bytes;
}

}  // namespace lumelo
