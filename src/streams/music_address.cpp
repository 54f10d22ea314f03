/*
 * Turns a music key into an MP3 address in three steps. MusicAddress normalises and splits the
 * key. SongAddress builds one query and tries the music search service before the music box.
 * MusicSearchAddress tries the JSON interface before the page interface. Each step accepts a
 * result only past its own length threshold, so an empty or too-short answer moves on to the next
 * service.
 */
#include "music_address.h"

#include "streams/escape_codec.h"
#include "streams/item_string.h"
#include "streams/resolver_pages.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {

std::string MusicAddress(std::string_view key, const ResolverContext& context) {
  const std::string k = ContainsTextNoCase(key, "mp3://") ? AsciiLower(key.size() > 6 ? key.substr(6) : std::string_view())
                                                          : std::string(key);
  auto parts = SplitMusicKey(k);
  if (!parts) return {};
  std::string r = SongAddress(parts->first, parts->second, context);
  return r.size() >= 13 ? r : std::string();
}

std::string SongAddress(std::string_view first, std::string_view second, const ResolverContext& context) {
  std::string q = !second.empty() ? std::string(first) + "$$" + std::string(second)
                                  : ReplaceAll(ReplaceAll(first, " - ", "$$"), "-", "$$");
  q = ReplaceAll(AsciiLower(q), "mp3://", "");
  std::string r = MusicSearchAddress(ReplaceAll(q, "$$", "-"), context);
  if (r.size() >= 14) return r;

  // The music box is asked with the "$$"-joined query plus "$$$$", and its answer is returned
  // whatever its length.
  return MusicBoxAddress(context.fetch("http://" + context.deployment.musicBoxHost +
                                       "/x?op=12&count=1&mtype=2&title=" + UriEncode(q) + "$$$$&listenreelect=0"));
}

std::string MusicSearchAddress(std::string_view key, const ResolverContext& context) {
  const std::string host = "http://" + context.deployment.musicSearchHost;
  std::string r = MusicSearchJsonAddress(context.fetch(host + "/api/links2?query=" + UriEncode(key)));
  if (r.size() >= 12) return r;
  // Under a dry run every fetch answers empty, so both interfaces and the music box are all
  // reached.
  return MusicSearchPageAddress(context.fetch(host + "/coo/common/ajaj_getUrls.jsp?query=" + EscapeText(key)));
}

}  // namespace lumelo
