/*
 * Exercises the ASX playlist reader. LooksLikeAsx judges a document by how it starts, and
 * HasAsxExtension judges an address by its path. ParseAsx turns a document and the playlist's own
 * address into entries, each holding a title, an author and its REF addresses in document order.
 * The cases cover tag names in any case, quoted and unquoted attributes, entity decoding,
 * resolving relative addresses, a UTF-8 byte order mark, and documents that are cut short or
 * malformed.
 */
#include "streams/wmp/asx_playlist.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

TEST(AsxPlaylist, ReadsEntriesInOrderWithTitlesAuthorsAndFallbackRefs) {
  // Tag names mix upper and lower case, the second REF is single-quoted, and the third is unquoted
  // with a raw "&" in it. The last ENTRY has no REF, which is why only two entries come back.
  const std::string doc =
      "<?xml version=\"1.0\"?>\r\n<!-- list -->\r\n"
      "<ASX Version=\"3.0\"><TITLE>Whole list</TITLE>\r\n"
      "  <Entry><Title>第一首</Title><AUTHOR>歌手 &amp; 乐队</AUTHOR>\r\n"
      "    <REF HREF=\"mms://host/one.wma\"/><ref href='http://host/one.wma'/></Entry>\r\n"
      "  <entry><ref href=http://host/two.mp3?a=1&b=2 /></entry>\r\n"
      "  <ENTRY><TITLE>no address</TITLE></ENTRY>\r\n"
      "</ASX>";
  ASSERT_TRUE(LooksLikeAsx(doc));
  const std::vector<AsxEntry> entries = ParseAsx(doc, "http://host/list.asx");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].title, "第一首");
  // "&amp;" in element text decodes to "&", while the raw "&" inside the unquoted href at
  // entries[1] is kept as it stands.
  EXPECT_EQ(entries[0].author, "歌手 & 乐队");
  EXPECT_EQ(entries[0].refs, (std::vector<std::string>{"mms://host/one.wma", "http://host/one.wma"}));
  EXPECT_EQ(entries[1].refs, (std::vector<std::string>{"http://host/two.mp3?a=1&b=2"}));
  EXPECT_EQ(entries[1].title, "");
}

TEST(AsxPlaylist, ResolvesRelativeRefsAgainstThePlaylistsAddress) {
  const std::string doc = "<asx><entry><ref href=\"a.mp3\"/></entry><entry><ref href=\"/root/b.mp3\"/></entry>"
                          "<entryref href=\"more.asx\"/></asx>";
  // Relative refs resolve against the folder of the playlist's path, and the query "?id=3" is
  // dropped. A root-relative ref keeps the scheme, host and port. An ENTRYREF becomes an entry of
  // its own, resolved the same way.
  std::vector<AsxEntry> e = ParseAsx(doc, "http://host:8080/lists/x.asx?id=3");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].refs[0], "http://host:8080/lists/a.mp3");
  EXPECT_EQ(e[1].refs[0], "http://host:8080/root/b.mp3");
  EXPECT_EQ(e[2].refs[0], "http://host:8080/lists/more.asx");
  // With a plain file path as the base, "a.mp3" lands in "/home/u/" and "/root/b.mp3" stays as
  // given.
  e = ParseAsx(doc, "/home/u/x.asx");
  EXPECT_EQ(e[0].refs[0], "/home/u/a.mp3");
  EXPECT_EQ(e[1].refs[0], "/root/b.mp3");
}

TEST(AsxPlaylist, ConvertsUtf8Documents) {
  // A UTF-8 byte order mark comes before the tag. LooksLikeAsx must still recognise the document,
  // and the UTF-8 title must compare equal to the plain literal, so ParseAsx converts it.
  const std::string doc = "\xEF\xBB\xBF<asx><entry><title>" + std::string(reinterpret_cast<const char*>(u8"歌")) + "</title><ref href=\"a.mp3\"/></entry></asx>";
  ASSERT_TRUE(LooksLikeAsx(doc));
  const std::vector<AsxEntry> e = ParseAsx(doc, "");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].title, "歌");
}

TEST(AsxPlaylist, ToleratesBrokenDocuments) {
  // Cut off inside a tag, inside a value, after an open entry.
  EXPECT_TRUE(ParseAsx("<asx><entry><ref href=\"a", "").empty());
  // An entry that is never closed still counts once its REF tag is complete, whereas a REF cut off
  // inside its value, as in the case above, yields nothing.
  const std::vector<AsxEntry> open = ParseAsx("<asx><entry><ref href=\"a.mp3\"/>", "");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].refs[0], "a.mp3");
  EXPECT_TRUE(ParseAsx("", "").empty());
  // Stray brackets and bare entity characters give no entries.
  EXPECT_TRUE(ParseAsx("<<<>>>&&&;;", "").empty());
}

// A TITLE or AUTHOR left open when its entry ends, or when a new entry
// starts, has nowhere to go: its text is dropped, and the next entry's
// fields are its own.
TEST(AsxPlaylist, TextOfAFieldLeftOpenOutlivesNoEntry) {
  const std::string longTitle(64, 'A');
  // The second TITLE is still open at </ENTRY>. The entry has no REF, so nothing comes back, and
  // the "x" after the entry goes nowhere.
  EXPECT_TRUE(ParseAsx("<ASX version=\"3.0\"><ENTRY><TITLE>" + longTitle + "</TITLE><TITLE></ENTRY>x</TITLE></ASX>", "")
                  .empty());
  // The first entry's AUTHOR is still open when the second ENTRY starts. The first entry has no
  // REF and is dropped, so e[0] is the second entry, with ref b.mp3, title "t" and an empty
  // author. In the same way the third entry, with its TITLE left open, is dropped, and e[1] is the
  // fourth entry with an empty title.
  const std::vector<AsxEntry> e = ParseAsx(
      "<asx><entry><author>" + longTitle + "<entry><ref href=\"b.mp3\"/></author><title>t</title></entry>"
      "<entry><title>" + longTitle + "</entry><entry><ref href=\"c.mp3\"/></title></entry></asx>",
      "");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].refs[0], "b.mp3");
  EXPECT_EQ(e[0].author, "");
  EXPECT_EQ(e[0].title, "t");
  EXPECT_EQ(e[1].refs[0], "c.mp3");
  EXPECT_EQ(e[1].title, "");
}

TEST(AsxPlaylist, RecognisesDocumentsAndExtensions) {
  // Leading spaces and line breaks are skipped and the tag name's case is ignored. "<asxfoo>"
  // fails because the name must end after "asx", and an ASX tag that follows another tag does not
  // count.
  EXPECT_TRUE(LooksLikeAsx("  \r\n<ASX version=3>"));
  EXPECT_TRUE(LooksLikeAsx("<asx>"));
  EXPECT_FALSE(LooksLikeAsx("<asxfoo>"));
  EXPECT_FALSE(LooksLikeAsx("ID3\x03"));
  EXPECT_FALSE(LooksLikeAsx("<html><asx>"));
  // The extension is read from the path before the query and without regard to case, and ".wax"
  // counts as well. An ".asx" inside the query does not count, and a bare "asx" has no dot.
  EXPECT_TRUE(HasAsxExtension("http://host/a.ASX?x=1"));
  EXPECT_TRUE(HasAsxExtension("/tmp/radio.wax"));
  EXPECT_FALSE(HasAsxExtension("http://host/a.asp?f=b.asx"));
  EXPECT_FALSE(HasAsxExtension("asx"));
}

}  // namespace
}  // namespace lumelo
