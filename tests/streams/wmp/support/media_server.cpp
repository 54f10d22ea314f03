/*
 * Serves one folder's files over loopback HTTP for the player tests. The handler logs each request
 * under the mutex before it opens the file, so a missing file or an out-of-range start is still
 * recorded. It then reads the whole file into memory and answers 404, 416, or the bytes with a
 * type chosen by the file's extension.
 */
#include "media_server.h"

#include <fstream>
#include <iterator>

namespace lumelo::test {
namespace {

// Only the lower-case extensions listed match, so "a.MP3" falls through to
// application/octet-stream.
std::string contentType(const std::string& name) {
  const auto ends = [&](const char* ext) {
    const std::string e(ext);
    return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".mp3")) return "audio/mpeg";
  if (ends(".flv")) return "video/x-flv";
  if (ends(".mp4")) return "video/mp4";
  if (ends(".wmv")) return "video/x-ms-wmv";
  if (ends(".wav")) return "audio/wav";
  if (ends(".asx")) return "video/x-ms-asf";
  return "application/octet-stream";
}

}  // namespace

MediaServer::MediaServer(std::filesystem::path folder) : folder_(std::move(folder)) {
  server_.http().Get(R"(/media/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    const std::string start = req.has_param("start") ? req.get_param_value("start") : std::string();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(Request{req.path, start});
    }
    std::ifstream in(folder_ / name, std::ios::binary);
    if (!in) {
      res.status = 404;
      return;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!start.empty()) {
      // For example, start=100 on a 1000-byte file sends the header, then bytes 100 to 999, while
      // start=1000 or more gets 416.
      const std::size_t from = std::stoul(start);
      if (from >= bytes.size()) {
        res.status = 416;
        return;
      }
      static const std::string kFlvHeader("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13);
      // The header is prefixed so that a reply from a mid-file byte still begins as a whole FLV.
      bytes = kFlvHeader + bytes.substr(from);
    }
    res.set_content(bytes, contentType(name));
  });
  server_.start();
}

std::vector<MediaServer::Request> MediaServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

}  // namespace lumelo::test
