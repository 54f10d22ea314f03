// The playlist window: the list box with the playlist, the bottom bar of
// seven icons (add, clear, four random-DJ groups, the channel list), the
// close button, the status and scrolling timers, and the list's context
// menu. It sits below the main window, 275 pixels wide, 390 pixels to the
// screen's height high.
//
// What the icons and menus do is given by the composition root through the
// callbacks; the window itself only lays out and routes. Interface thread
// only.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "skin/image_button.h"

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTimer;

namespace lumelo {

class MediaPlayerPort;
class PlaylistModel;
class PlaylistView;

class PlaylistWindow : public QWidget {
  Q_OBJECT

 public:
  PlaylistWindow(PlaylistModel& model, const MediaPlayerPort& player, QWidget* owner);
  ~PlaylistWindow() override;

  PlaylistView& list() const { return *list_; }
  QTimer& statusTimer() const { return *statusTimer_; }
  QTimer& scrollTimer() const { return *scrollTimer_; }
  // The hidden label "标签1" that holds the scrolling hint.
  std::string hint() const;
  void setHint(const std::string& text);

  // Shows the context menu for the selected row at a global point; nothing
  // without a selection. `currentIndex` is the row last started; `state`
  // the player's state now.
  void ShowContextMenu(QPoint at, const std::string& selectedTitle, bool selectedIsCurrent, int state);

  // The bottom bar's actions and the menu's.
  std::function<void()> onAddFolder;
  std::function<void()> onClearList;
  std::function<void()> onChannelList;
  std::function<void(const std::string& group, int lowestPick)> onRandomDj;
  std::function<void()> onPlaySelected;
  std::function<void()> onDeleteSelected;
  std::function<void()> onClose;

  // LayoutPlaylistWindow, on every size change.
  void LayoutPlaylistWindow();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct BarIcon {
    QLabel* label = nullptr;
    QPushButton* pressedLook = nullptr;
  };
  void buildBar();
  void iconPressed(int index);
  void iconReleased(int index);

  PlaylistView* list_ = nullptr;
  QWidget* listFrame_ = nullptr;
  QWidget* barFrame_ = nullptr;
  QWidget* barPicture_ = nullptr;
  QLabel* grip_ = nullptr;
  QLabel* hintLabel_ = nullptr;
  QTimer* statusTimer_ = nullptr;
  QTimer* scrollTimer_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  QAction* playItem_ = nullptr;
  QAction* pauseItem_ = nullptr;
  QAction* resumeItem_ = nullptr;
  std::array<BarIcon, 7> icons_;
  ImageButton pressedLooks_;
};

}  // namespace lumelo
