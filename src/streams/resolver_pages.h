// The page cutters of the site resolvers: what each service's answer is
// taken to say. Pure text logic on the answer as it came, safe on any
// bytes and from any thread; the resolvers fetch, these read.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// Live-stream address service: the channel name in a page's title
// ("你正在观看:" ... "</TItle>"); empty when the page has none.
std::string LiveChannelTitle(std::string_view answer);

// Live TV service: "http://" + the text between "zevo://" and the next
// double quote (the stream address written with the pseudo-scheme); just
// "http://" when the answer holds none.
std::string TvStreamAddress(std::string_view answer);

// Music search, JSON interface: the "url" of the first MP3 record (after
// "postfix":"mp3", before "size"); empty when there is none.
std::string MusicSearchJsonAddress(std::string_view answer);

// Music search, page interface: the text between url":" and ",.
std::string MusicSearchPageAddress(std::string_view answer);

// Music box: the <encode> address with its own file name (its tail after
// the last "/") replaced by the <decode> name. The encoded address as it is
// when it ends in "/"; empty without an <encode>.
std::string MusicBoxAddress(std::string_view answer);

// 56 video information (UTF-8): the subject, "$$$" and the address, when
// the address is longer than 11 characters; empty otherwise.
std::string Video56Record(std::string_view utf8Answer);

// QQ video address (UTF-8): the text between <url> and </url> when longer
// than 11 characters; empty otherwise.
std::string QqVideoRecordAddress(std::string_view utf8Answer);

}  // namespace lumelo
