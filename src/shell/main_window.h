// The main window "Lumelo": skinned, frameless, 287 x 144 by design and
// the skin's size after it is applied. It holds the transport buttons, the
// time, state and title texts, volume, mute and channel controls, the
// switches of the other windows, the tray icon and the two menus.
//
// The window lays out its design and keeps its menus' ticks; every command
// goes out through the callbacks the composition root sets. Interface
// thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

#include "shell/main_window_logic.h"
#include "shell/play_control.h"
#include "skin/image_button.h"
#include "skin/skin_engine.h"

class QAction;
class QLabel;
class QMenu;
class QSlider;
class QSystemTrayIcon;
class QTimer;

namespace lumelo {

class SkinPictureButton;

// The windows the main window switches.
enum class SatelliteWindow { kPlaylist, kVideo, kFunction };

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `flags` holds the ticks that play control reads and writes.
  explicit MainWindow(PlayerFlags& flags);
  ~MainWindow() override;

  // Applies the skin file at `skinPath` (GBK); a missing file leaves the
  // design's plain look.
  void applySkin(const std::string& skinPath);
  // Puts the tray icon up ("Lumelo").
  void showTrayIcon();
  void removeTrayIcon();
  QSystemTrayIcon* trayIcon() const { return tray_; }
  SkinEngine& skinEngine() { return skinEngine_; }

  // Controls written by play control and the timers.
  void setStateWord(const std::string& word);
  void setTimeText(const std::string& text);
  std::string titleLine() const;
  void setTitleLine(const std::string& text);
  int progressPosition() const;
  void setProgressPosition(int seconds);
  int progressMaximum() const;
  void setProgressMaximum(int seconds);
  int volumePosition() const;
  void setVolumePosition(int volume);

  bool isTopmost() const;
  void setTopmost(bool topmost);

  // The ticks of the window switches ("歌曲列表窗口显示" …).
  bool switchTicked(SatelliteWindow window) const;
  void setSwitchTicked(SatelliteWindow window, bool shown);
  bool muteTicked() const;
  void setMuteTicked(bool ticked);
  // Applies a channel mode's look to the buttons, the label and the menu.
  void showChannelMode(const ChannelLook& look, ChannelMode mode);
  // Brings the menus' ticks in step with the flags.
  void syncFlags();

  QMenu* playMenu() const { return controlMenu_; }
  QMenu* hiddenMenu() const { return hiddenMenu_; }
  // A menu item by its text (either menu, submenus included), for tests.
  QAction* menuItem(std::string_view gbkText) const;

  // Commands.
  std::function<void()> onPlayPause, onPauseMenu, onStop, onPrevious, onNext, onOpenFiles, onOpenFolder;
  std::function<void()> onSeekForward, onSeekBack, onShutDown;
  std::function<void(int barPosition)> onProgressMoved;
  std::function<void()> onVolumeUp, onVolumeDown, onMuteButton, onMuteMenu;
  std::function<void(int volume)> onVolumeDragged;
  std::function<void(ChannelMode)> onChannelMode;
  std::function<void(OnTopMode)> onOnTopMode;
  std::function<void(SatelliteWindow)> onToggleWindow;
  std::function<void(int kind)> onTrayEvent;
  // Every move or size change.
  std::function<void()> onMovedOrResized;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildMenus();
  void attachToolTips();
  QAction* addItem(QMenu* menu, std::string_view text, std::function<void()> action, bool checkable = false);
  void startDrag(QWidget* from, QPoint globalAt);
  void pollSkinSliders();

  PlayerFlags& flags_;
  SkinEngine skinEngine_;
  ImageButton logoButton_;
  QSystemTrayIcon* tray_ = nullptr;
  QMenu* controlMenu_ = nullptr;
  QMenu* hiddenMenu_ = nullptr;
  std::map<std::string, QAction*> items_;

  QLabel* stateLabel_ = nullptr;
  QLabel* timeLabel_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* topStrip_ = nullptr;
  QLabel* channelLabel_ = nullptr;
  QSlider* volume_ = nullptr;
  QSlider* progress_ = nullptr;
  SkinPictureButton* volumeThumb_ = nullptr;
  SkinPictureButton* progressThumb_ = nullptr;
  SkinPictureButton* leftButton_ = nullptr;
  SkinPictureButton* rightButton_ = nullptr;
  SkinPictureButton* stereoButton_ = nullptr;
  QTimer* sliderPoll_ = nullptr;
  int lastVolumeValue_ = -1;
  bool progressDragged_ = false;

  QPointer<QWidget> dragging_;
  QPoint dragOffset_;
};

}  // namespace lumelo
