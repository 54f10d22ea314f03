/*
 * Tests the embedded picture table through BuiltinPicture: every name AllPictures lists must
 * decode as a PNG of the stated size with visible content, digits must differ from each other,
 * names outside the table must give an empty view, and equal names must give the very same bytes.
 */
#include "data/pictures/builtin_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

namespace lumelo {
namespace {

struct Expected {
  std::string name;
  int width, height;
  bool transparentGround;  // the corner pixel is fully transparent
};

// Seventy entries: fourteen single pictures, two widths for each of ten digits, eight square icon
// sizes, and four states for each of seven buttons.
std::vector<Expected> AllPictures() {
  std::vector<Expected> all = {
      {"logo-normal", 256, 256, true},
      {"logo-pressed", 256, 256, true},
      {"bar-button", 48, 48, true},
      {"state-pause", 10, 10, true},
      {"state-missing", 10, 10, true},
      {"state-playing", 10, 10, true},
      {"playlist-bar", 281, 124, false},
      {"playlist-close", 8, 6, true},
      {"function-background", 531, 80, false},
      {"edit-frame", 160, 28, true},
      {"capture-normal", 26, 26, true},
      {"capture-pressed", 26, 26, true},
      {"cover-placeholder", 70, 68, false},
      {"web-side-picture", 100, 420, false},
  };
  for (char d = '0'; d <= '9'; ++d) {
    all.push_back({std::string("digit-first-") + d, 23, 42, true});
    all.push_back({std::string("digit-next-") + d, 12, 42, true});
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    all.push_back({"app-icon-" + std::to_string(size), size, size, true});
  }
  struct Button {
    const char* name;
    int width, height;
  };
  // Buttons exist only with a state suffix; a bare name such as "view-web" is expected to be
  // unknown.
  for (const Button& b : {Button{"search-button", 32, 30}, Button{"view-web", 30, 30}, Button{"view-list", 30, 30},
                          Button{"view-video", 30, 30}, Button{"view-camera", 38, 35},
                          Button{"view-background", 30, 30}, Button{"deco-button", 25, 25}}) {
    for (const char* state : {"-normal", "-over", "-pressed", "-disabled"}) {
      all.push_back({std::string(b.name) + state, b.width, b.height, true});
    }
  }
  return all;
}

// Naming the format makes decoding fail, giving a null image, for bytes that are not PNG.
QImage Decode(std::string_view bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

TEST(BuiltinPicturesTest, EveryPictureIsAPngOfItsSize) {
  for (const Expected& e : AllPictures()) {
    SCOPED_TRACE(e.name);
    const std::string_view bytes = BuiltinPicture(e.name);
    // Stops this picture's checks at a short or empty view, before the eight-byte PNG signature is
    // compared.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
    const QImage image = Decode(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), e.width);
    EXPECT_EQ(image.height(), e.height);
    if (e.transparentGround) {
      EXPECT_TRUE(image.hasAlphaChannel());
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
  }
}

// A picture that is all ground would pass the size test; each must show something.
TEST(BuiltinPicturesTest, EveryPictureHasVisibleContent) {
  for (const Expected& e : AllPictures()) {
    SCOPED_TRACE(e.name);
    // Converting to ARGB32 lets qAlpha read every pixel the same way, whatever format the PNG
    // decoded to.
    const QImage image = Decode(BuiltinPicture(e.name)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    int opaque = 0;
    QRgb first = image.pixel(0, 0);
    bool varies = false;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb px = image.pixel(x, y);
        // Alpha above 128 counts as opaque; varies records whether any pixel differs from the
        // corner pixel in any channel.
        opaque += qAlpha(px) > 128;
        varies = varies || px != first;
      }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_TRUE(varies);
  }
}

// Each figure must differ from the others, or the badge would misread.
TEST(BuiltinPicturesTest, DigitsAreDistinct) {
  // Ten figures give 45 pairs per kind, each compared as decoded images, so different bytes with
  // equal pixels still fail.
  for (const char* kind : {"digit-first-", "digit-next-"}) {
    for (char a = '0'; a <= '9'; ++a) {
      for (char b = a + 1; b <= '9'; ++b) {
        EXPECT_NE(Decode(BuiltinPicture(kind + std::string(1, a))), Decode(BuiltinPicture(kind + std::string(1, b))))
            << kind << a << " and " << b;
      }
    }
  }
}

TEST(BuiltinPicturesTest, UnknownNamesGiveNothing) {
  for (const char* name : {"", "logo", "logo-normal ", "LOGO-NORMAL", "digit-first-10", "digit-first-", "app-icon-17",
                           "view-web", "a", "zzz"}) {
    EXPECT_TRUE(BuiltinPicture(name).empty()) << name;
  }
  // The view holds twelve bytes ending in a zero, so the lookup must compare the full length
  // rather than stop at the zero.
  EXPECT_TRUE(BuiltinPicture(std::string_view("logo-normal\0", 12)).empty());
}

TEST(BuiltinPicturesTest, TheSameNameGivesTheSameBytes) {
  const std::string_view a = BuiltinPicture("logo-normal");
  const std::string_view b = BuiltinPicture(std::string("logo-") + "normal");
  // Equal data pointers show both calls return views into one stored copy, found by content even
  // when the name is a temporary string.
  EXPECT_EQ(a.data(), b.data());
  EXPECT_EQ(a.size(), b.size());
}

}  // namespace
}  // namespace lumelo
