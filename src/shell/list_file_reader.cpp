#include "list_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The pieces joined in one allocation: a list of 100,000 lines builds as
// many addresses.
std::string Concat(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string out;
  out.reserve(size);
  for (std::string_view piece : pieces) out += piece;
  return out;
}

// Rules 1 to 3: an address of a real scheme somewhere in the line.
void addSchemeRule(PlaylistStore& store, std::string_view line, std::string_view scheme) {
  if (line.find(scheme) == std::string_view::npos || !ContainsText(line, scheme)) return;
  store.AddEntry(std::string(Between(line, kBar, kBar)), "网络电视", "", Concat({scheme, Between(line, scheme, kBar)}),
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
  const auto name = [&] { return std::string(Between(line, kBar, kBar)); };
  const auto id = [&] {
    const std::size_t bar = FindText(rest, kBar);
    return bar == std::string_view::npos ? std::string_view() : rest.substr(0, bar);
  };
  if (prefix == "mp3://") {
    store.AddEntry(std::string(rest), "mp3列表", "", std::string(line), AddressOrigin::kLocal);
  } else if (prefix == "mtv://") {
    // The address is the music-video service's answer.
    store.AddEntry(std::string(rest), "mtv列表", "", ResolveMusicVideoId(std::string(rest), d), AddressOrigin::kNetwork);
  } else if (prefix == "wty://") {
    // The whole remainder, name and group included, goes into the query.
    store.AddEntry(name(), "天翼电视", "", Concat({"http://", d.liveAddressHost, "/LIveUrl/TYUrl.Asp?", rest, ".flv"}),
                   AddressOrigin::kLocal);
  } else if (prefix == "yxd://") {
    store.AddEntry(name(), "有线电视", "", CableChannelAddress(std::string(id()), d), AddressOrigin::kLocal);
  } else if (prefix == "cmp://") {
    store.AddEntry(name(), "网络电视", "",
                   Concat({"http://", d.productWebHost, "/ftv/cmpn.swf?src=stream4&rtmp=rtmp://", d.rtmpStreamServer, "/",
                           id(), "/&skins=etv.jpg&auto_play=1&"}),
                   AddressOrigin::kLocal);
  } else if (prefix == "uus://") {
    store.AddEntry(name(), "UUSEE电视", "",
                   Concat({"http://", d.productWebHost,
                           "/liveurl/uus.swf?skin=live.swf&autostart=true&type=uuseelive&plugins=showtime.swf&ver=3.8&pf="
                           "&controlbar=hide&Guid=",
                           id()}),
                   AddressOrigin::kLocal);
  }
}

}  // namespace

std::string CableChannelAddress(const std::string& id, const Deployment& d) {
  const std::string port = std::to_string(d.rtspStreamPort);
  return Concat({"http://", d.productWebHost, "/ftv/cmpn.swf?src=http://", d.rtspStreamServer, ":", port, "/", id,
                 "&skin=etv.jpg&auto_play=1&"});
}

void ReadListText(PlaylistStore& store, std::string_view text, const Deployment& deployment) {
  store.ClearPlaylist();
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t pos = 0;
  while (pos < size) {
    // One pass per line finds its end and its first zero byte (program
    // text ends there).
    std::size_t end = pos;
    std::size_t zero = std::string_view::npos;
    for (; end < size && data[end] != '\r' && data[end] != '\n'; ++end)
      if (data[end] == '\0' && zero == std::string_view::npos) zero = end;
    const std::size_t stop = zero == std::string_view::npos ? end : zero;
    if (stop > pos) readLine(store, text.substr(pos, stop - pos), deployment);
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
