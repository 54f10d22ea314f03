// The header lines every requester shares: the user agent, the default lines
// that complete a caller's header text, and the split into wire lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumelo {

inline constexpr std::string_view kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
inline constexpr std::string_view kDefaultAccept =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";
inline constexpr std::string_view kAcceptLanguage = "zh-cn";
inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

// The caller's header text followed by the default lines whose keys it lacks,
// in this order: "Accept: " (kDefaultAccept), "Referer: " + address,
// "Accept-Language: zh-cn". A key counts as present when "Key: " occurs
// anywhere in the text, without regard to case. Every line ends with CR LF;
// a caller's text that does not end with a line break gets one first, so
// its last line and the first default line stay apart.
std::string CompleteHeaders(std::string_view headerText, std::string_view address);

// Appends the line "key: value" + CR LF to a header text in the same way.
void AppendHeaderLine(std::string& headerText, std::string_view key, std::string_view value);

// The lines of a header text, without their line breaks, in order. Lines
// break at CR, LF or CR LF; empty lines are left out.
std::vector<std::string> HeaderLines(std::string_view headerText);

}  // namespace lumelo
