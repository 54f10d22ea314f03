#include "list_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>
#include <optional>

#include "online/http/read_url.h"
#include "online/http/transfer.h"
#include "playlist_store.h"
#include "shell/list_formats.h"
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

// The part of `text` between the first `start` and the first `end` after
// it, as a view; empty when a marker is missing. Exact, on character
// boundaries: the markers here hold no letters, so case does not matter.
std::string_view Between(std::string_view text, std::string_view start, std::string_view end) {
  const std::size_t s = FindText(text, start);
  if (s == std::string_view::npos) return {};
  const std::string_view rest = text.substr(s + start.size());
  const std::size_t e = FindText(rest, end);
  return e == std::string_view::npos ? std::string_view() : rest.substr(0, e);
}

// The cable channel address of `id`, in pieces; `port` holds the digits.
std::array<std::string_view, 9> cableAddressPieces(std::string_view id, const Deployment& d, const std::string& port) {
  return {"http://", d.productWebHost, "/ftv/cmpn.swf?src=http://", d.rtspStreamServer, ":", port, "/", id,
          "&skin=etv.jpg&auto_play=1&"};
}

// Rules 1 to 3: an address of a real scheme somewhere in the line.
void addSchemeRule(PlaylistStore& store, std::string_view line, std::string_view scheme) {
  if (line.find(scheme) == std::string_view::npos || !ContainsText(line, scheme)) return;
  store.AddEntryJoined(Between(line, kBar, kBar), "网络电视", "", {scheme, Between(line, scheme, kBar)},
                       AddressOrigin::kLocal);
}

// The line's first six bytes with ASCII letters lower-cased. A pseudo-scheme
// is all ASCII, so a line whose prefix holds a double-byte character
// matches none whichever way its bytes are folded.
std::string_view lowerPrefix(std::string_view line, char (&buf)[kPrefixLength]) {
  for (std::size_t i = 0; i < kPrefixLength; ++i) {
    const char c = line[i];
    buf[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return {buf, kPrefixLength};
}

void readLine(PlaylistStore& store, std::string_view line, const Deployment& d) {
  // Every scheme of rules 1 to 3 ends in "://".
  if (line.find("://") != std::string_view::npos) {
    addSchemeRule(store, line, "http://");
    addSchemeRule(store, line, "mms://");
    addSchemeRule(store, line, "rtmp://");
  }

  if (line.size() < kPrefixLength) return;
  char buf[kPrefixLength];
  const std::string_view prefix = lowerPrefix(line, buf);
  const std::string_view rest = line.substr(kPrefixLength);
  // The prefix's first occurrence is the line's start, so the id is what
  // follows it up to the first bar.
  const auto name = [&] { return Between(line, kBar, kBar); };
  const auto id = [&] {
    const std::size_t bar = FindText(rest, kBar);
    return bar == std::string_view::npos ? std::string_view() : rest.substr(0, bar);
  };
  if (prefix == "mp3://") {
    store.AddEntryJoined(rest, "mp3列表", "", {line}, AddressOrigin::kLocal);
  } else if (prefix == "mtv://") {
    // The address is the music-video service's answer.
    store.AddEntryJoined(rest, "mtv列表", "", {ResolveMusicVideoId(std::string(rest), d)}, AddressOrigin::kNetwork);
  } else if (prefix == "wty://") {
    // The whole remainder, name and group included, goes into the query.
    store.AddEntryJoined(name(), "天翼电视", "", {"http://", d.liveAddressHost, "/LIveUrl/TYUrl.Asp?", rest, ".flv"},
                         AddressOrigin::kLocal);
  } else if (prefix == "yxd://") {
    const std::string port = std::to_string(d.rtspStreamPort);
    store.AddEntryJoined(name(), "有线电视", "", cableAddressPieces(id(), d, port), AddressOrigin::kLocal);
  } else if (prefix == "cmp://") {
    store.AddEntryJoined(name(), "网络电视", "",
                         {"http://", d.productWebHost, "/ftv/cmpn.swf?src=stream4&rtmp=rtmp://", d.rtmpStreamServer, "/",
                          id(), "/&skins=etv.jpg&auto_play=1&"},
                         AddressOrigin::kLocal);
  } else if (prefix == "uus://") {
    store.AddEntryJoined(name(), "UUSEE电视", "",
                         {"http://", d.productWebHost,
                          "/liveurl/uus.swf?skin=live.swf&autostart=true&type=uuseelive&plugins=showtime.swf&ver=3.8&pf="
                          "&controlbar=hide&Guid=",
                          id()},
                         AddressOrigin::kLocal);
  }
}

}  // namespace

std::string CableChannelAddress(const std::string& id, const Deployment& d) {
  const std::string port = std::to_string(d.rtspStreamPort);
  std::string address;
  for (std::string_view piece : cableAddressPieces(id, d, port)) address += piece;
  return address;
}

void ReadListText(PlaylistStore& store, std::string_view text, const Deployment& deployment) {
  // Rows read over rows: a list is usually read again over itself.
  store.BeginRefill();
  struct EndRefill {
    PlaylistStore& store;
    ~EndRefill() { store.EndRefill(); }
  } endRefill{store};
  // Most lines make one row.
  std::size_t lines = 0;
  for (char ending : {'\n', '\r'}) {
    for (std::size_t p = text.find(ending); p != std::string_view::npos; p = text.find(ending, p + 1)) ++lines;
    if (lines > 0) break;
  }
  store.reserve(lines + 1);
  // The next CR and LF at or after the line's start, each looked for again
  // only once passed, so that a file with one kind of line end is not
  // searched to its end for the other on every line.
  std::size_t cr = 0, lf = 0;
  bool crKnown = false, lfKnown = false;
  const auto next = [&text](char c, std::size_t from, std::size_t& at, bool& known) {
    if (!known || (at != std::string_view::npos && at < from)) {
      at = text.find(c, from);
      known = true;
    }
    return at;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A line ends at the first CR or LF; program text ends at its first
    // zero byte.
    const std::size_t end = std::min({next('\r', pos, cr, crKnown), next('\n', pos, lf, lfKnown), text.size()});
    std::string_view line = text.substr(pos, end - pos);
    line = line.substr(0, line.find('\0'));
    if (!line.empty()) readLine(store, line, deployment);
    pos = end + 1;
  }
}

void ReadListFile(PlaylistStore& store, const std::string& path, const Deployment& deployment) {
  std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) {
    store.ClearPlaylist();
    return;
  }
  const std::string text = ListFileText(std::move(*bytes));
  const ListFormat format = DetectListFormat(path, text);
  if (format == ListFormat::kProgram) {
    ReadListText(store, text, deployment);
    return;
  }
  const std::size_t slash = FindLastText(path, "/");
  const std::string_view folder = std::string_view(path).substr(0, slash == std::string::npos ? 0 : slash + 1);
  store.ClearPlaylist();
  // The user's own list on this machine, as the rows of the program's lists are.
  for (ListRow& row : format == ListFormat::kM3u ? ReadM3uText(text, folder) : ReadPlsText(text, folder))
    store.AddEntry(std::move(row.title), std::move(row.detail), std::move(row.extra), std::move(row.address),
                   AddressOrigin::kLocal);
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
