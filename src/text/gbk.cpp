#include "gbk.h"

#include <iconv.h>

#include <cerrno>
#include <algorithm>

namespace lumelo {
namespace {

// iconv descriptors are costly to open; each thread keeps one per direction.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the longest convertible prefix of `in`, appending to `out`, and
  // returns how many input bytes it consumed.
  std::size_t convertPrefix(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[4096];
    while (srcLeft > 0) {
      char* dst = buf;
      std::size_t dstLeft = sizeof buf;
      std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, dst - buf);
      if (r != static_cast<std::size_t>(-1)) break;
      if (errno != E2BIG) break;  // EILSEQ, or EINVAL for a sequence cut off at the end
    }
    return in.size() - srcLeft;
  }

  // Converts all of `in`; `replace(rest, out)` appends what stands for the
  // sequence that cannot be converted at the start of `rest`, and returns
  // how many bytes it spans.
  template <typename Replace>
  void convertAll(std::string_view in, std::string& out, Replace replace) {
    std::size_t pos = 0;
    while (pos < in.size()) {
      pos += convertPrefix(in.substr(pos), out);
      if (pos >= in.size()) break;
      pos += std::max<std::size_t>(1, replace(in.substr(pos), out));
    }
  }

 private:
  iconv_t cd_;
};

// GB18030 rather than CP936: the same bytes for every GBK character, and a
// form for every other one.
constexpr const char* kGbk = "GB18030";

Converter& gbkToUtf8() {
  thread_local Converter c("UTF-8", kGbk);
  return c;
}
Converter& utf8ToGbk() {
  thread_local Converter c(kGbk, "UTF-8");
  return c;
}

// Length of the UTF-8 sequence that starts with `c` (1 for a byte that starts none).
std::size_t utf8SequenceLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// Bytes taken by the (bad) UTF-8 sequence at the start of `rest`: its lead
// byte and the continuation bytes that follow it, no more than it announces.
std::size_t badUtf8Length(std::string_view rest) {
  const std::size_t want = std::min(utf8SequenceLength(static_cast<unsigned char>(rest[0])), rest.size());
  std::size_t n = 1;
  while (n < want && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

std::size_t GbkCharCount(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i = NextCharPos(text, i)) ++n;
  return n;
}

std::string Utf8FromGbk(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2);
  // GB18030 has no single byte 0x80; code page 936 files use it for the euro.
  gbkToUtf8().convertAll(gbk, out, [](std::string_view rest, std::string& to) {
    to.append(rest[0] == '\x80' ? "\xE2\x82\xAC" : "\xEF\xBF\xBD");
    return std::size_t{1};
  });
  return out;
}

std::u16string Utf16FromGbk(std::string_view gbk) {
  const std::string utf8 = Utf8FromGbk(gbk);
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    char32_t cp;
    std::size_t n = utf8SequenceLength(c);
    if (n == 1) cp = c;
    else if (n == 2) cp = c & 0x1F;
    else if (n == 3) cp = c & 0x0F;
    else cp = c & 0x07;
    for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string GbkFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  utf8ToGbk().convertAll(utf8, out, [](std::string_view rest, std::string& to) {
    to += '?';
    return badUtf8Length(rest);
  });
  return out;
}

std::string GbkFromUtf16(std::u16string_view utf16) {
  std::string utf8;
  utf8.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      // A lone surrogate is no character: a byte that is no UTF-8 stands
      // for it, so that it becomes "?" as bad UTF-8 does.
      utf8 += '\xFF';
      continue;
    }
    if (cp < 0x80) {
      utf8 += static_cast<char>(cp);
    } else if (cp < 0x800) {
      utf8 += static_cast<char>(0xC0 | (cp >> 6));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (cp >> 12));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (cp >> 18));
      utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return GbkFromUtf8(utf8);
}

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 4);
  utf8ToGbk().convertPrefix(utf8, out);
  // Program text ends at a zero byte.
  if (auto z = out.find('\0'); z != std::string::npos) out.resize(z);
  return out;
}

}  // namespace lumelo
