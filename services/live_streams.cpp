/*
 * Serves generated media files from mediaDir on the live channel routes. Every request reads its
 * file whole. A missing or empty file gives 404 with no body, so MakeLiveProgramme must have run
 * for the programme routes to answer.
 */
#include "services/live_streams.h"

#include <fstream>
#include <sstream>
#include <string>

#include "services/media_files.h"
#include "services/service_host.h"

namespace lumelo::services {
namespace {

// A file that cannot be opened reads as an empty string, which Serve treats as missing.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Serve(httplib::Response& res, const std::filesystem::path& file, const char* type) {
  const std::string bytes = ReadFile(file);
  if (bytes.empty()) {
    res.status = 404;
    return;
  }
  res.set_content(bytes, type);
}

}  // namespace

bool MakeLiveProgramme(const std::filesystem::path& mediaDir) {
  // One minute of 320x240 picture at 25 frames a second, FLV video with 64k MP3 sound.
  return RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=60", "-f", "lavfi", "-i",
                    "sine=frequency=330:beep_factor=4:sample_rate=44100:duration=60", "-c:v", "flv", "-q:v", "6",
                    "-c:a", "libmp3lame", "-b:a", "64k", (mediaDir / kLiveProgramme).string()});
}

void AddLiveStreamRoutes(ServiceHost& host, const std::filesystem::path& mediaDir) {
  httplib::Server& http = host.http();
  const std::filesystem::path programme = mediaDir / kLiveProgramme;
  // Both .flv and .wmv channels get the FLV programme with the FLV type.
  http.Get(R"(/live/[0-9]+\.(flv|wmv))", [programme](const httplib::Request&, httplib::Response& res) {
    Serve(res, programme, "video/x-flv");
  });
  http.Get(R"(/live/[0-9]+\.mp3)", [mediaDir](const httplib::Request&, httplib::Response& res) {
    Serve(res, mediaDir / kMp3Song, "audio/mpeg");
  });
  http.Get(R"(/live/[0-9]+\.mp4)", [mediaDir](const httplib::Request&, httplib::Response& res) {
    Serve(res, mediaDir / kMp4Clip, "video/mp4");
  });
  http.Get("/LIveUrl/TYUrl.Asp", [programme](const httplib::Request&, httplib::Response& res) {
    Serve(res, programme, "video/x-flv");
  });
  // Matches all-digit paths such as "/1234".
  http.Get(R"(/[0-9]+)", [programme](const httplib::Request&, httplib::Response& res) {
    Serve(res, programme, "video/x-flv");
  });
}

}  // namespace lumelo::services
