#include "list_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "online/http/read_url.h"
#include "online/http/transfer.h"
#include "playlist_store.h"
#include "text/gbk.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

constexpr std::string_view kBar = "|";
constexpr std::size_t kPrefixLength = 6;  // "wty://" and the other pseudo-schemes

// The file's bytes, or nothing when it is no readable regular file.
std::optional<std::string> readWholeFile(const std::string& gbkPath) {
  const int fd = ::open(Utf8FromGbk(gbkPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.emplace();
    bytes->reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;  // keep what was read, as a line reader would
      }
      bytes->append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return bytes;
}

// Rules 1 to 3: an address of a real scheme somewhere in the line.
void addSchemeRule(PlaylistStore& store, std::string_view line, std::string_view scheme) {
  if (!ContainsText(line, scheme)) return;
  store.AddEntry(TextBetween(line, kBar, kBar), "网络电视", "", std::string(scheme) + TextBetween(line, scheme, kBar),
                 AddressOrigin::kLocal);
}

void readLine(PlaylistStore& store, std::string_view line, const Deployment& d) {
  addSchemeRule(store, line, "http://");
  addSchemeRule(store, line, "mms://");
  addSchemeRule(store, line, "rtmp://");

  const std::string prefix = AsciiLower(line.substr(0, kPrefixLength));
  if (prefix.size() < kPrefixLength) return;
  const std::string rest(line.substr(kPrefixLength));
  const std::string name = TextBetween(line, kBar, kBar);
  const std::string id = TextBetween(line, prefix, kBar);
  if (prefix == "mp3://") {
    store.AddEntry(rest, "mp3列表", "", std::string(line), AddressOrigin::kLocal);
  } else if (prefix == "mtv://") {
    // The address is the music-video service's answer.
    store.AddEntry(rest, "mtv列表", "", ResolveMusicVideoId(rest, d), AddressOrigin::kNetwork);
  } else if (prefix == "wty://") {
    // The whole remainder, name and group included, goes into the query.
    store.AddEntry(name, "天翼电视", "", "http://" + d.liveAddressHost + "/LIveUrl/TYUrl.Asp?" + rest + ".flv",
                   AddressOrigin::kLocal);
  } else if (prefix == "yxd://") {
    store.AddEntry(name, "有线电视", "",
                   "http://" + d.productWebHost + "/ftv/cmpn.swf?src=http://" + d.rtspStreamServer + ":554/" + id +
                       "&skin=etv.jpg&auto_play=1&",
                   AddressOrigin::kLocal);
  } else if (prefix == "cmp://") {
    store.AddEntry(name, "网络电视", "",
                   "http://" + d.productWebHost + "/ftv/cmpn.swf?src=stream4&rtmp=rtmp://" + d.rtmpStreamServer + "/" +
                       id + "/&skins=etv.jpg&auto_play=1&",
                   AddressOrigin::kLocal);
  } else if (prefix == "uus://") {
    store.AddEntry(name, "UUSEE电视", "",
                   "http://" + d.productWebHost +
                       "/liveurl/uus.swf?skin=live.swf&autostart=true&type=uuseelive&plugins=showtime.swf&ver=3.8&pf="
                       "&controlbar=hide&Guid=" +
                       id,
                   AddressOrigin::kLocal);
  }
}

}  // namespace

void ReadListText(PlaylistStore& store, std::string_view text, const Deployment& deployment) {
  store.ClearPlaylist();
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Program text ends at a zero byte.
    line = line.substr(0, line.find('\0'));
    if (!line.empty()) readLine(store, line, deployment);
    pos = end + 1;
  }
}

void ReadListFile(PlaylistStore& store, const std::string& path, const Deployment& deployment) {
  const std::optional<std::string> text = readWholeFile(path);
  ReadListText(store, text ? std::string_view(*text) : std::string_view(), deployment);
}

std::string ResolveMusicVideoId(const std::string& key, const Deployment& deployment) {
  // A key with a space or Chinese characters goes out percent-encoded, as
  // every fetched page's address does; libcurl refuses it otherwise.
  const std::string body = ReadUrl(EncodeUnsafeUrlBytes("http://" + deployment.musicVideoHost +
                                                        "/mvplayer/get-video-info?flex=true&videoId=" + key));
  std::string cut;
  if (std::size_t s = body.find("http://"); s != std::string::npos) {
    s += 7;
    if (std::size_t e = body.find(".flv", s); e != std::string::npos) cut = body.substr(s, e - s);
  }
  cut.resize(std::min(cut.size(), cut.find('\0')));  // taken as text
  if (GbkCharCount(cut) < 6) return "http://" + deployment.liveAddressHost + "/LIveUrl/YYt.Asp?" + key + ".flv";
  return "http://" + cut + ".flv";
}

}  // namespace lumelo
