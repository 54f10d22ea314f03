// The playlist window's context menu and bottom bar, offscreen.
#include "shell/playlist_window.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "scripted_player.h"
#include "skin/design_controls.h"
#include "shell/playlist_model.h"
#include "streams/player_state_codes.h"

namespace lumelo {
namespace {

// Members are built in declaration order: the model reads store_, and window_ takes model_ and
// player_, so both exist before it. Being declared last, window_ is also destroyed first.
class PlaylistWindowTest : public ::testing::Test {
 protected:
  // Finds the menu by its object name and returns null if there is none, which the first test
  // checks before anything else. item() then indexes the menu's actions in order: 0 plays the row,
  // 1 is 暂停, 2 is 继续, and 3 deletes.
  QMenu* menu() { return window_.findChild<QMenu*>(QStringLiteral(u"播放控制")); }
  QAction* item(int i) { return menu()->actions().at(i); }

  PlaylistStore store_;
  PlaylistModel model_{store_};
  test::ScriptedPlayer player_;
  PlaylistWindow window_{model_, player_, nullptr};
};

TEST_F(PlaylistWindowTest, ContextMenuFollowsTheRowAndThePlayer) {
  ASSERT_NE(menu(), nullptr);
  // Case one: the row is not started and the player is playing. The play item shows the row's name
  // after "播放:", pause is enabled and continue is disabled.
  window_.ShowContextMenu(QPoint(10, 10), "湖南卫视", false, kStatePlaying);
  EXPECT_TRUE(item(0)->isVisible());
  EXPECT_EQ(item(0)->text(), QStringLiteral(u"播放:湖南卫视"));
  EXPECT_TRUE(item(1)->isEnabled());   // 暂停
  EXPECT_FALSE(item(2)->isEnabled());  // 继续
  menu()->hide();

  // With the row already started, the play item is hidden. With the player paused, the enabling
  // flips: pause is off and continue is on.
  window_.ShowContextMenu(QPoint(10, 10), "x", true, kStatePaused);
  EXPECT_FALSE(item(0)->isVisible());  // the row already started
  EXPECT_FALSE(item(1)->isEnabled());
  EXPECT_TRUE(item(2)->isEnabled());
  menu()->hide();

  // Other states keep the enabling as it was.
  window_.ShowContextMenu(QPoint(10, 10), "x", false, kStateStopped);
  // The stopped case leaves pause disabled and continue enabled, as the paused call left them.
  EXPECT_FALSE(item(1)->isEnabled());
  EXPECT_TRUE(item(2)->isEnabled());
  menu()->hide();

  // The counters are hooked only after the three menu calls, so they count just the triggers
  // below.
  int played = 0, deleted = 0;
  window_.onPlaySelected = [&] { ++played; };
  window_.onDeleteSelected = [&] { ++deleted; };
  // trigger() on a disabled action does nothing, so item 1 is skipped. Items 0 and 2 both reach
  // onPlaySelected, which gives played == 2 even though item 0 is hidden.
  for (int i = 0; i < 3; ++i) item(i)->trigger();
  item(3)->trigger();
  EXPECT_EQ(played, 2);  // "暂停" is disabled while paused
  EXPECT_EQ(deleted, 1);
}

// Each of the seven bar icons is a transparent label over a separate pressed-look widget. Pressing
// the label shows the look, and releasing hides it and fires that icon's callback. The expected
// list pins which label calls which callback, and in what order.
TEST_F(PlaylistWindowTest, BarIconsShowTheirPressedLookAndAct) {
  std::vector<std::string> actions;
  // The recorder joins the group and the number, so group "DJ慢摇" with k = 4 is stored as "DJ慢摇4".
  window_.onRandomDj = [&](const std::string& group, int k) { actions.push_back(group + std::to_string(k)); };
  window_.onAddFolder = [&] { actions.push_back("folder"); };
  window_.onClearList = [&] { actions.push_back("clear"); };
  window_.onChannelList = [&] { actions.push_back("channels"); };
  // The window is shown so that isVisible() on the look widgets can become true at all; children
  // of a hidden window never report visible.
  window_.show();
  const char* labels[] = {"透明标签1", "透明标签2", "透明标签3", "透明标签4", "透明标签5", "透明标签6", "透明标签7"};
  const char* looks[] = {"添加按钮", "清除按钮", "保存按钮", "列表按钮", "电视列表按钮", "mtv按钮", "mp3按钮"};
  for (int i = 0; i < 7; ++i) {
    QWidget* label = FindControl(&window_, labels[i]);
    QWidget* look = FindControl(&window_, looks[i]);
    ASSERT_NE(label, nullptr) << i;
    ASSERT_NE(look, nullptr) << i;
    // The press lands at (8, 8), inside the label. The look must be visible while the button is
    // down and hidden again after release.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(look->isVisible()) << i;
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(look->isVisible()) << i;
  }
  EXPECT_EQ(actions, (std::vector<std::string>{"folder", "clear", "DJ慢摇4", "DJ国外3", "channels", "DJ中文2",
                                               "DJ现场1"}));
  // Layout and tooltip are checked once after the loop. The first label sits at y = 100, and the
  // third carries the random-DJ tooltip.
  EXPECT_EQ(FindControl(&window_, labels[0])->y(), 100);
  EXPECT_EQ(FindControl(&window_, labels[2])->toolTip(), QStringLiteral(u"Corda随机DJ慢摇"));
}

}  // namespace
}  // namespace lumelo
