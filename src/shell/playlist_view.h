// The list box "列表框": the playlist's rows, 42 pixels high, each drawn
// as one picture by the row painter. Mouse moves never reach the list (no
// drag selection, no hover); a left press marks the pressed row; a right
// press asks for the context menu without moving the selection; files
// dropped on it are handed on as one text. Below the last row the list is
// white. Interface thread only.
#pragma once

#include <QListView>

#include <functional>
#include <string>

#include "shell/play_control.h"
#include "shell/row_painter.h"

namespace lumelo {

class PlaylistModel;

class PlaylistView : public QListView, public PlaylistSelection {
  Q_OBJECT

 public:
  // `player` is asked at drawing time for the current row's suffix.
  PlaylistView(PlaylistModel& model, const MediaPlayerPort& player, QWidget* parent = nullptr);
  ~PlaylistView() override;

  int selectedRow() const override;
  void selectRow(int row) override;
  void redrawRow(int row) override;

  // The current row's state as the row painter shows it.
  RowPlayerState playerState() const;
  const RowPainter& rowPainter() const { return painter_; }

  std::function<void()> onDoubleClick;       // PlaySelected
  std::function<void(QPoint)> onRightPress;  // ShowContextMenu, at a global point
  std::function<void(std::string)> onDrop;  // DropFiles, GBK paths joined by CR LF

 protected:
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ListButtonDown(QPoint at);

  PlaylistModel& model_;
  const MediaPlayerPort& player_;
  RowPainter painter_;
};

}  // namespace lumelo
