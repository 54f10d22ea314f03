/*
 * Parses the XML form of ASX playlists with a small scanner instead of an XML parser. skipPrologue
 * finds where the markup starts, and readTag cuts one tag at a time. attribute extracts one
 * attribute's value with entities decoded, and resolved makes REF addresses absolute against the
 * playlist's address. ParseAsx walks the tags in order, keeps at most one open entry and one open
 * title or author field, and emits each entry that gained at least one REF.
 */
#include "streams/wmp/asx_playlist.h"

#include <cstdlib>
#include <optional>

#include "text/gbk.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

// The UTF-8 byte-order mark, which is skipped before the markup is examined.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Returns the offset of the first byte that is not the mark, a blank, a "<?...?>" declaration or a
// "<!--...-->" comment. An unterminated declaration or comment returns the length, so no markup
// follows.
std::size_t skipPrologue(std::string_view bytes) {
  std::size_t pos = bytes.substr(0, 3) == kUtf8Bom ? 3 : 0;
  for (;;) {
    while (pos < bytes.size() && isBlank(bytes[pos])) ++pos;
    if (bytes.substr(pos, 2) == "<?") {
      const std::size_t end = bytes.find("?>", pos);
      if (end == std::string_view::npos) return bytes.size();
      pos = end + 2;
    } else if (bytes.substr(pos, 4) == "<!--") {
      const std::size_t end = bytes.find("-->", pos);
      if (end == std::string_view::npos) return bytes.size();
      pos = end + 3;
    } else {
      return pos;
    }
  }
}

// Replaces the five named XML entities, in any case, and numeric references below 128. Anything
// else, including a bare "&" inside an address, is copied as it stands.
std::string decodeEntities(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      const std::size_t semi = text.find(';', i);
      // A ";" more than eight bytes away cannot end an entity, so "a?b=1&c=2" with no nearby ";"
      // stays literal.
      if (semi != std::string_view::npos && semi - i <= 8) {
        const std::string name = AsciiLower(text.substr(i + 1, semi - i - 1));
        std::optional<char> c;
        if (name == "amp") c = '&';
        else if (name == "lt") c = '<';
        else if (name == "gt") c = '>';
        else if (name == "quot") c = '"';
        else if (name == "apos") c = '\'';
        else if (name.size() > 1 && name[0] == '#') {
          const bool hex = name[1] == 'x';
          const std::string digits = name.substr(hex ? 2 : 1);
          long value = -1;
          if (!digits.empty()) {
            char* end = nullptr;
            value = std::strtol(digits.c_str(), &end, hex ? 16 : 10);
            // Trailing non-digits, as in "#12a", reject the whole reference.
            if (*end) value = -1;
          }
          // Zero and values of 128 and up stay literal, so "&#233;" is copied unchanged and this
          // step never produces a non-ASCII byte.
          if (value > 0 && value < 128) c = static_cast<char>(value);
        }
        if (c) {
          out.push_back(*c);
          i = semi;
          continue;
        }
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string trimmed(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

// One tag as readTag cuts it. end lets the scan resume after the tag and also marks where a title
// or author text starts.
struct Tag {
  std::string name;   // lower-cased, "/" first for an end tag
  std::string attrs;  // raw attribute text
  std::size_t end = 0;  // position after ">"
  bool selfClosing = false;
};

// The tag starting at `pos` ("<"), or nullopt when the document ends first.
std::optional<Tag> readTag(std::string_view doc, std::size_t pos) {
  // A comment is returned as a self-closing tag named "!--", so it never opens a text field, and a
  // "<" inside it is not read as a tag.
  if (doc.substr(pos, 4) == "<!--") {
    const std::size_t end = doc.find("-->", pos);
    if (end == std::string_view::npos) return std::nullopt;
    return Tag{"!--", {}, end + 3, true};
  }
  // ">" inside a quoted value does not end the tag.
  char quote = 0;
  std::size_t i = pos + 1;
  for (; i < doc.size(); ++i) {
    const char c = doc[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  // There is no closing ">" before the end, so the document is cut off and ParseAsx stops.
  if (i >= doc.size()) return std::nullopt;
  std::string_view inner = doc.substr(pos + 1, i - pos - 1);
  // A trailing "/" marks an empty element and is removed before the name is cut. For "<Ref
  // HREF='a.wmv'/>" the name is "ref" and attrs is " HREF='a.wmv'".
  const bool selfClosing = !inner.empty() && inner.back() == '/';
  if (selfClosing) inner.remove_suffix(1);
  std::size_t n = 0;
  if (n < inner.size() && inner[n] == '/') ++n;
  while (n < inner.size() && !isBlank(inner[n])) ++n;
  return Tag{AsciiLower(inner.substr(0, n)), std::string(inner.substr(n)), i + 1, selfClosing};
}

// Scans name=value pairs from left to right and returns the first whose lower-cased name equals
// wanted, decoded and trimmed; returns empty when none matches.
std::string attribute(std::string_view attrs, std::string_view wanted) {
  std::size_t i = 0;
  while (i < attrs.size()) {
    while (i < attrs.size() && isBlank(attrs[i])) ++i;
    const std::size_t nameStart = i;
    while (i < attrs.size() && attrs[i] != '=' && !isBlank(attrs[i])) ++i;
    const std::string name = AsciiLower(attrs.substr(nameStart, i - nameStart));
    while (i < attrs.size() && isBlank(attrs[i])) ++i;
    // A name without "=" after it is a bare attribute and is skipped. When nothing was consumed,
    // this step moves one byte so the loop ends.
    if (i >= attrs.size() || attrs[i] != '=') {
      if (i == nameStart) ++i;
      continue;
    }
    ++i;
    while (i < attrs.size() && isBlank(attrs[i])) ++i;
    std::string_view value;
    if (i < attrs.size() && (attrs[i] == '"' || attrs[i] == '\'')) {
      const char quote = attrs[i];
      const std::size_t end = attrs.find(quote, i + 1);
      // A quote that is never closed makes the rest of the text the value.
      const std::size_t stop = end == std::string_view::npos ? attrs.size() : end;
      value = attrs.substr(i + 1, stop - i - 1);
      i = stop + 1;
    } else {
      // An unquoted value runs to the next blank, so "href=a.wmv" gives "a.wmv".
      const std::size_t start = i;
      while (i < attrs.size() && !isBlank(attrs[i])) ++i;
      value = attrs.substr(start, i - start);
    }
    if (name == wanted) return trimmed(decodeEntities(value));
  }
  return {};
}

// Resolves a REF against the playlist's address: absolute addresses stay,
// "/path" takes the base's scheme and host, anything else the base's folder.
std::string resolved(const std::string& ref, std::string_view base) {
  if (ref.find("://") != std::string::npos || base.empty()) return ref;
  const std::size_t schemeEnd = base.find("://");
  if (!ref.empty() && ref[0] == '/') {
    if (schemeEnd == std::string_view::npos) return ref;
    const std::size_t hostEnd = base.find('/', schemeEnd + 3);
    return std::string(base.substr(0, hostEnd)) + ref;
  }
  // The query is cut first, so a "/" inside it is not taken as the folder.
  const std::string_view path = base.substr(0, base.find('?'));
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos || (schemeEnd != std::string_view::npos && slash < schemeEnd + 3)) {
    if (schemeEnd != std::string_view::npos) return std::string(path) + "/" + ref;
    return ref;
  }
  return std::string(path.substr(0, slash + 1)) + ref;
}

}  // namespace

bool LooksLikeAsx(std::string_view bytes) {
  const std::size_t pos = skipPrologue(bytes);
  // Fewer than four bytes after the prologue cannot hold "<asx".
  if (bytes.substr(pos, 4).size() < 4 || AsciiLower(bytes.substr(pos, 4)) != "<asx") return false;
  // The element name must end here, so "<asxfoo" is rejected while "<ASX version=...>" matches.
  return pos + 4 == bytes.size() || isBlank(bytes[pos + 4]) || bytes[pos + 4] == '>';
}

bool HasAsxExtension(std::string_view address) {
  // The query is ignored, so "list.asx?id=1" counts.
  const std::string_view path = address.substr(0, address.find('?'));
  if (path.size() < 4) return false;
  const std::string ext = AsciiLower(path.substr(path.size() - 4));
  return ext == ".asx" || ext == ".wax" || ext == ".wvx" || ext == ".wmx";
}

std::vector<AsxEntry> ParseAsx(std::string_view bytes, std::string_view baseAddress) {
  std::string converted;
  std::string_view doc = bytes;
  const std::size_t start = skipPrologue(bytes);
  const std::string declaration = AsciiLower(bytes.substr(0, start));
  // UTF-8 is chosen by the mark or by "utf-8" anywhere in the prologue text. The converted copy,
  // without the mark, is scanned instead, and every offset below points into doc.
  if (bytes.substr(0, 3) == kUtf8Bom || declaration.find("utf-8") != std::string::npos) {
    converted = GbkFromUtf8(bytes.substr(bytes.substr(0, 3) == kUtf8Bom ? 3 : 0));
    doc = converted;
  }

  std::vector<AsxEntry> entries;
  std::optional<AsxEntry> entry;
  // The open entry's field that collects text, named rather than pointed
  // at: an entry that ends or is replaced takes its open field with it.
  enum class Field { kNone, kTitle, kAuthor };
  Field textField = Field::kNone;
  std::size_t textStart = 0;
  std::size_t pos = 0;
  while ((pos = doc.find('<', pos)) != std::string_view::npos) {
    const std::optional<Tag> tag = readTag(doc, pos);
    if (!tag) break;
    // Any closing title or author tag ends the open field. The raw text between the tags is
    // decoded and trimmed.
    if (textField != Field::kNone && entry && (tag->name == "/title" || tag->name == "/author")) {
      (textField == Field::kTitle ? entry->title : entry->author) =
          trimmed(decodeEntities(doc.substr(textStart, pos - textStart)));
      textField = Field::kNone;
    }
    if (tag->name == "entry") {
      // A new ENTRY replaces one still open, and the old one is dropped even if it has REFs.
      entry.emplace();
      textField = Field::kNone;
    } else if (tag->name == "/entry") {
      // Entries without a REF are dropped here, which is what lets MediaControl take refs.front().
      if (entry && !entry->refs.empty()) entries.push_back(std::move(*entry));
      entry.reset();
      textField = Field::kNone;
    } else if (tag->name == "ref" && entry) {
      const std::string href = attribute(tag->attrs, "href");
      if (!href.empty()) entry->refs.push_back(resolved(href, baseAddress));
    } else if (tag->name == "entryref") {
      const std::string href = attribute(tag->attrs, "href");
      // An ENTRYREF becomes an entry of its own with one address, whether or not an ENTRY is open.
      if (!href.empty()) entries.push_back(AsxEntry{{resolved(href, baseAddress)}, {}, {}});
    } else if (entry && !tag->selfClosing && (tag->name == "title" || tag->name == "author")) {
      textField = tag->name == "title" ? Field::kTitle : Field::kAuthor;
      textStart = tag->end;
    }
    // Scanning resumes after the tag, so a "<" inside a quoted attribute is never read as a new
    // tag.
    pos = tag->end;
  }
  // An entry left open at the end of a cut-off document still plays.
  if (entry && !entry->refs.empty()) entries.push_back(std::move(*entry));
  return entries;
}

}  // namespace lumelo
