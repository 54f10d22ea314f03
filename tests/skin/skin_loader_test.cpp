/*
 * Drives the loader against a fake window layer that records every change as a string, so each
 * test compares the exact ordered list of calls. The fixture registers buttons 1 to 8, a label 20,
 * a panel 30, an edit box 40 and child windows whose user data is 70, 71 and 70. The tests show
 * the order the loader keeps: header calls first, then each element's calls in file order, then
 * slider registrations after the last section. They also show that a bad header changes nothing,
 * while a damaged element is skipped, the rest still applies and the result is false.
 */
#include "skin/skin_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "fake_skin_window_layer.h"
#include "skin_fixtures.h"
#include "temp_dir.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

using test::FakeSkinWindowLayer;
using test::JoinSections;
using test::TestButton;
using test::TestHeader;
using test::TestSkin;
using test::TestThumb;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

// Calls made for the default test header: 100×50, background "BG", and the transparent colour
// 0x0000FF written as six hex digits.
const Calls kHeaderCalls = {"size 100x50", "background BG", "outline BG 0000ff"};

Calls Plus(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Calls for a button with one image of id 1. Image ids map to picture slot id − 1, so id 1 becomes
// slot 0.
Calls ButtonCalls(int tag, const std::string& place, const std::string& picture = "n") {
  const std::string t = std::to_string(tag);
  return {"transparent " + t + " 0000ff", "move " + t + " " + place, "picture " + t + " 0 " + picture};
}

class SkinLoaderTest : public ::testing::Test {
 protected:
  SkinLoaderTest() {
    // Tags 1 to 8 are buttons, so tests can use up to eight button tags, and tag 99 names no
    // control at all.
    for (int tag = 1; tag <= 8; ++tag) window.addControl(tag, SkinControlKind::PictureButton);
    window.addControl(20, SkinControlKind::Label);
    window.addControl(30, SkinControlKind::DrawingPanel);
    window.addControl(40, SkinControlKind::EditBox);
    window.addChild(70);
    window.addChild(71);
    // User data 70 is registered twice. The expected calls still show a single move for child70.
    window.addChild(70);
  }

  FakeSkinWindowLayer window;
};

TEST_F(SkinLoaderTest, EmptyDataChangesNothing) {
  EXPECT_FALSE(ApplySkinData("", window));
  EXPECT_THAT(window.calls, IsEmpty());
}

TEST_F(SkinLoaderTest, WrongMagicChangesNothing) {
  SkinHeader h = TestHeader();
  h.magic = "ESKIN1.0";
  EXPECT_FALSE(ApplySkinData(TestSkin(h, {TestButton(1, 1, 2, 3, 4)}), window));
  EXPECT_FALSE(ApplySkinData("no skin at all", window));
  EXPECT_FALSE(ApplySkinData(std::string(kSkinSeparator), window));
  EXPECT_THAT(window.calls, IsEmpty());
  // Besides making no change, the loader performs no control lookups at all when the header fails.
  EXPECT_EQ(window.findCount, 0);
}

TEST_F(SkinLoaderTest, CutShortHeaderChangesNothing) {
  const std::string header = EncodeSkinHeader(TestHeader());
  // The header is one byte short before its separator, so even a good element after it must not
  // apply.
  EXPECT_FALSE(ApplySkinData(header.substr(0, header.size() - 1) + std::string(kSkinSeparator) +
                                 EncodeSkinElement(TestButton(1, 1, 2, 3, 4)),
                             window));
  EXPECT_THAT(window.calls, IsEmpty());
}

TEST_F(SkinLoaderTest, HeaderOnlyFileResizesAndRepicturesTheWindowAndMovesNoControl) {
  // Without any separator the whole data is the header. It still applies and reports success.
  EXPECT_TRUE(ApplySkinData(EncodeSkinHeader(TestHeader()), window));
  EXPECT_EQ(window.calls, kHeaderCalls);
}

TEST_F(SkinLoaderTest, GripHeaderHooksThePanelAndKeepsTheBackground) {
  SkinHeader h = TestHeader();
  h.hasGrip = true;
  h.gripTag = 30;
  // Bytes where a background would stand are not read: there is none.
  const std::string data = EncodeSkinHeader(h) + std::string("\x05\0\0\0XXXXX", 9) + std::string(kSkinSeparator) +
                           EncodeSkinElement(TestButton(2, 1, 2, 3, 4));
  EXPECT_TRUE(ApplySkinData(data, window));
  // With a grip there are no background or outline calls; the panel is hooked instead.
  EXPECT_EQ(window.calls, Plus({"size 100x50", "grip 30"}, ButtonCalls(2, "1,2,3,4")));

  h.gripTag = 20;  // a label cannot be a grip
  window.calls.clear();
  EXPECT_FALSE(ApplySkinData(EncodeSkinHeader(h), window));
  // The size is applied before the grip tag is checked, so a failed grip leaves the resize in
  // place and stops there.
  EXPECT_EQ(window.calls, Calls{"size 100x50"});
}

TEST_F(SkinLoaderTest, MenuColoursGoToTheMenuComponentOrAreSkipped) {
  SkinHeader h = TestHeader();
  h.hasMenuColours = true;
  for (int i = 0; i < 10; ++i) h.menuColours[i] = 0x100000u + static_cast<std::uint32_t>(i);
  // With no menu-drawing control, the colours are dropped without failing.
  EXPECT_TRUE(ApplySkinData(EncodeSkinHeader(h), window));  // no component: quietly skipped
  EXPECT_EQ(window.calls, kHeaderCalls);

  window.addControl(10000, SkinControlKind::MenuDrawer);
  window.calls.clear();
  EXPECT_TRUE(ApplySkinData(EncodeSkinHeader(h), window));
  // Ten colour calls come before the three header calls. The colours print in hex without leading
  // zeros, so 0x100009 shows as "100009".
  ASSERT_EQ(window.calls.size(), 13u);
  EXPECT_EQ(window.calls[0], "menu colour 10000 0 100000");
  EXPECT_EQ(window.calls[9], "menu colour 10000 9 100009");
  EXPECT_EQ(window.calls[10], "size 100x50");
}

TEST_F(SkinLoaderTest, PictureButtonsTakeIdsOneToFourAndConsumeTheRest) {
  const SkinElement e = TestButton(
      3, 5, 6, 7, 8, {{9, "nine"}, {1, "normal"}, {0, "zero"}, {5, "five"}, {3, "pressed"}, {-1, "minus"}, {4, "disabled"}, {2, "over"}});
  // The second button proves the parser stayed aligned after the skipped entries.
  EXPECT_TRUE(ApplySkinData(TestSkin(TestHeader(), {e, TestButton(4, 1, 1, 1, 1)}), window));
  EXPECT_EQ(window.calls, Plus(Plus(kHeaderCalls, {"transparent 3 0000ff", "move 3 5,6,7,8", "picture 3 0 normal",
                                                   "picture 3 2 pressed", "picture 3 3 disabled", "picture 3 1 over"}),
                               ButtonCalls(4, "1,1,1,1")));
}

TEST_F(SkinLoaderTest, KindFiveIsAPictureButtonAndUnknownKindsAreSkipped) {
  SkinElement five = TestButton(1, 1, 2, 3, 4);
  five.kind = kSkinPictureButtonAlt;
  SkinElement six = TestButton(2, 9, 9, 9, 9);
  six.kind = 6;
  SkinElement zero = six;
  zero.kind = 0;
  // The kind-6 section carries extra payload, and the kind-0 section follows. Neither makes any
  // call or fails the load.
  const std::string data = TestSkin(TestHeader(), {five}) + EncodeSkinElement(six) + "unread payload" +
                           std::string(kSkinSeparator) + EncodeSkinElement(zero) + std::string(kSkinSeparator) +
                           EncodeSkinElement(TestButton(3, 5, 6, 7, 8));
  EXPECT_TRUE(ApplySkinData(data, window));
  EXPECT_EQ(window.calls, Plus(Plus(kHeaderCalls, ButtonCalls(1, "1,2,3,4")), ButtonCalls(3, "5,6,7,8")));
}

TEST_F(SkinLoaderTest, TwoElementsWithOneTagApplyInFileOrder) {
  const SkinElement first = TestButton(1, 1, 1, 5, 5, {{1, "a"}, {2, "b"}});
  const SkinElement second = TestButton(1, 9, 9, 6, 6, {{2, "c"}});
  EXPECT_TRUE(ApplySkinData(TestSkin(TestHeader(), {first, second}), window));
  // The second element does not reset the first. It moves the same control again and sets only
  // slot 1.
  EXPECT_EQ(window.calls, Plus(kHeaderCalls, {"transparent 1 0000ff", "move 1 1,1,5,5", "picture 1 0 a", "picture 1 1 b",
                                              "transparent 1 0000ff", "move 1 9,9,6,6", "picture 1 1 c"}));
}

TEST_F(SkinLoaderTest, PanelsLabelsAndChildWindowsAreMovedAndPictured) {
  SkinElement panel = TestButton(30, 1, 2, 3, 4, {});
  panel.kind = kSkinDrawingPanel;
  panel.picture = "P";
  SkinElement label = TestButton(20, 5, 6, 7, 8, {});
  label.kind = kSkinLabel;
  label.picture = "L";
  SkinElement child = TestButton(70, 9, 10, 11, 12, {});
  child.kind = kSkinChildWindow;
  EXPECT_TRUE(ApplySkinData(TestSkin(TestHeader(), {panel, label, child}), window));
  // Panels and labels are moved and given their picture, without a transparent-colour call. Child
  // windows are found by user data and only moved.
  EXPECT_EQ(window.calls, Plus(kHeaderCalls, {"move 30 1,2,3,4", "panel picture 30 P", "move 20 5,6,7,8",
                                              "panel picture 20 L", "move child70 9,10,11,12"}));
}

TEST_F(SkinLoaderTest, AnchorsOtherThanLeftTopAreRegisteredAfterTheMove) {
  SkinElement plain = TestButton(1, 1, 1, 1, 1);
  SkinElement right = TestButton(2, 2, 2, 2, 2);
  right.anchorLeft = false;
  right.anchorRight = true;
  SkinElement none = TestButton(3, 3, 3, 3, 3);
  none.anchorLeft = none.anchorTop = false;
  SkinElement child = TestButton(71, 4, 4, 4, 4, {});
  child.kind = kSkinChildWindow;
  child.anchorBottom = true;
  EXPECT_TRUE(ApplySkinData(TestSkin(TestHeader(), {plain, right, none, child}), window));
  // An anchor call appears only when the anchors differ from left and top. Its bits read left,
  // top, right, bottom, so "0110" is top and right, and it comes between the move and the
  // pictures.
  EXPECT_EQ(window.calls,
            Plus(Plus(Plus(kHeaderCalls, ButtonCalls(1, "1,1,1,1")),
                      {"transparent 2 0000ff", "move 2 2,2,2,2", "anchor 2 0110", "picture 2 0 n",
                       "transparent 3 0000ff", "move 3 3,3,3,3", "anchor 3 0000", "picture 3 0 n"}),
                 {"move child71 4,4,4,4", "anchor child71 1101"}));
}

TEST_F(SkinLoaderTest, SlidersAreRegisteredAfterTheLastSectionInFileOrder) {
  const SkinElement volume = TestThumb(7, 6, 0, 0, 100, 61, 2);
  const SkinElement progress = TestThumb(8, 5, 40, 50, 10, 70, 4);
  const std::string data = TestSkin(TestHeader(), {volume, progress, TestButton(6, 1, 1, 1, 1)});
  EXPECT_TRUE(ApplySkinData(data, window));
  EXPECT_EQ(window.calls,
            Plus(Plus(Plus(Plus(kHeaderCalls, ButtonCalls(7, "30,10,10,6")), ButtonCalls(8, "30,10,10,6")),
                      ButtonCalls(6, "1,1,1,1")),
                 {"slider 7 on 6 shown in none 0..100=61 at 0",  // display tag 0: no display
                  "slider 8 on 5 shown in 40 50..10=70 at 2"}));  // the engine swaps and clamps
}

TEST_F(SkinLoaderTest, ReapplyingKeepsTheSlidersRegisteredValues) {
  const std::string data = TestSkin(TestHeader(), {TestThumb(7, 6, 0, 0, 100, 61)});
  ASSERT_TRUE(ApplySkinData(data, window));
  // Stands for a value changed by the user through the fake's stored slider state.
  window.sliders["7"] = {0, 100, 30};  // the user dragged the thumb
  window.calls.clear();
  ASSERT_TRUE(ApplySkinData(data, window));
  // The registration reports the stored 30 rather than the file's 61.
  EXPECT_EQ(window.calls.back(), "slider 7 on 6 shown in none 0..100=30 at 0");
}

TEST_F(SkinLoaderTest, PlacementIsTheCodeMinusTwoWithoutOverflow) {
  // Placement is the code minus two, so 7 gives 5. INT_MIN stays INT_MIN instead of wrapping.
  for (const auto& [code, placement] : std::vector<std::pair<int, int>>{{0, -2}, {1, -1}, {4, 2}, {7, 5}, {INT_MIN, INT_MIN}}) {
    window.calls.clear();
    ASSERT_TRUE(ApplySkinData(TestSkin(TestHeader(), {TestThumb(7, 6, 0, 0, 100, 1, code)}), window));
    EXPECT_EQ(window.calls.back(), "slider 7 on 6 shown in none 0..100=1 at " + std::to_string(placement));
  }
}

// A damaged element between two good ones is skipped without a trace; the
// others still apply and the result reports the damage.
TEST_F(SkinLoaderTest, DamagedElementsAreSkippedAndTheRestApplies) {
  const std::string good = EncodeSkinElement(TestButton(1, 1, 1, 1, 1));
  const std::string button = EncodeSkinElement(TestButton(2, 2, 2, 2, 2, {{1, "abc"}}));
  std::string longPicture = button;
  // The last seven bytes are the entry's 4-byte little-endian picture length and "abc". Setting
  // the low byte to 4 asks for one byte past the section's end.
  longPicture[longPicture.size() - 7] = 4;  // picture length 3 -> 4
  std::string negativePicture = button;
  // The fourth byte from the end is the length's most significant byte. 0xFF there makes the
  // length negative.
  negativePicture[negativePicture.size() - 4] = static_cast<char>(0xFF);
  SkinElement label = TestButton(20, 2, 2, 2, 2, {});
  label.kind = kSkinLabel;
  label.picture = "L";
  SkinElement buttonAsLabel = label;
  buttonAsLabel.tag = 2;
  SkinElement childMissing = TestButton(99, 2, 2, 2, 2, {});
  childMissing.kind = kSkinChildWindow;

  const struct {
    const char* what;
    std::string section;
  } cases[] = {
      {"empty section", ""},
      {"cut inside the fixed fields", button.substr(0, 30)},
      {"cut inside the name", button.substr(0, 9)},
      {"cut inside an image entry", button.substr(0, button.size() - 2)},
      {"image entry without its picture", button.substr(0, button.size() - 7)},
      {"picture longer than the section", longPicture},
      {"negative picture length", negativePicture},
      {"tag names no control", EncodeSkinElement(TestButton(99, 2, 2, 2, 2))},
      {"button tag names a label", EncodeSkinElement(TestButton(20, 2, 2, 2, 2))},
      {"label tag names a button", EncodeSkinElement(buttonAsLabel)},
      {"label without its picture", EncodeSkinElement(label).substr(0, EncodeSkinElement(label).size() - 1)},
      {"track names no control", EncodeSkinElement(TestThumb(2, 99, 0, 0, 100, 5))},
      {"track names a label", EncodeSkinElement(TestThumb(2, 20, 0, 0, 100, 5))},
      {"display names a button", EncodeSkinElement(TestThumb(2, 3, 4, 0, 100, 5))},
      {"no child has the user data", EncodeSkinElement(childMissing)},
  };
  for (const auto& c : cases) {
    window.calls.clear();
    // Each damaged section sits between two copies of the good button, so the expected calls prove
    // it left nothing behind and that parsing resumed after it.
    EXPECT_FALSE(ApplySkinData(JoinSections({EncodeSkinHeader(TestHeader()), good, c.section, good}), window)) << c.what;
    EXPECT_EQ(window.calls, Plus(Plus(kHeaderCalls, ButtonCalls(1, "1,1,1,1")), ButtonCalls(1, "1,1,1,1"))) << c.what;
  }
}

TEST_F(SkinLoaderTest, FileIsReadWholeFromAGbkPath) {
  test::TempDir dir;
  const std::string data = TestSkin(TestHeader(), {TestButton(1, 1, 2, 3, 4)});
  // u8 literals are char8_t in C++20, hence the cast to pass the name as plain bytes.
  const std::filesystem::path file = dir.write(reinterpret_cast<const char*>(u8"皮肤.skn"), data);  // a UTF-8 name on disk
  const std::string gbkPath = GbkFromUtf8(file.string());

  EXPECT_FALSE(ApplySkinFile(GbkFromUtf8((dir.path() / "missing.skn").string()), window));
  // Both a missing file and a folder fail before any call is made.
  EXPECT_FALSE(ApplySkinFile(GbkFromUtf8(dir.path().string()), window));  // a folder
  EXPECT_THAT(window.calls, IsEmpty());
  EXPECT_TRUE(ApplySkinFile(gbkPath, window));
  EXPECT_EQ(window.calls, Plus(kHeaderCalls, ButtonCalls(1, "1,2,3,4")));
}

}  // namespace
}  // namespace lumelo
