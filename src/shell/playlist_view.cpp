/*
 * Shows the playlist model in a QListView whose rows are painted by a delegate; the delegate asks
 * the view's row painter for a finished image of each entry. The view also provides the selection
 * calls that play control uses. Mouse handling is its own: moves are swallowed, a left press
 * resets the rows' draw states before Qt's own selection handling, a right press goes only to
 * onRightPress, and a double click or Enter on a selected row calls onDoubleClick. Dropped local
 * files reach onDrop as one GBK text with one path per line.
 */
#include "shell/playlist_view.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "shell/playlist_model.h"
#include "skin/qt_text.h"
#include "streams/player_state_codes.h"

namespace lumelo {
namespace {

// Every row has this height; with uniform item sizes, Qt measures it once.
constexpr int kRowHeight = 42;

class RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(PlaylistView& view) : QStyledItemDelegate(&view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The view's model is the PlaylistModel set in the constructor, so the cast holds.
    PlaylistModel& model = static_cast<PlaylistModel&>(*view_.model());
    if (!model.store().isValidRow(index.row())) return;
    const PlaylistEntry& entry = model.store().at(index.row());
    const QRect rect = option.rect;
    // Each row is painted as one finished image, drawn from the store entry and the player's
    // loaded and paused state.
    const QImage row = view_.rowPainter().DrawRow(entry, rect.width(), rect.height(), view_.viewport()->width(),
                                                  view_.playerState());
    painter->drawImage(rect.topLeft(), row);
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The row width follows the viewport.
    return {view_.viewport()->width(), kRowHeight};
  }

 private:
  PlaylistView& view_;
};

}  // namespace

PlaylistView::PlaylistView(PlaylistModel& model, const MediaPlayerPort& player, QWidget* parent)
    : QListView(parent), model_(model), player_(player) {
  setObjectName(QStringLiteral(u"列表框"));
  setModel(&model_);
  setItemDelegate(new RowDelegate(*this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setFrameShape(QFrame::NoFrame);
  // Moves are also swallowed in viewportEvent, so QListView never sees them.
  setMouseTracking(false);
  setAcceptDrops(true);
  // Drag and drop events arrive at the viewport, so it must accept drops too.
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  // The area below the last row is white.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, Qt::white);
  setPalette(palette);
  viewport()->setAutoFillBackground(true);
}

PlaylistView::~PlaylistView() = default;

int PlaylistView::selectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  // With single selection, this is the one selected row, or -1.
  return rows.isEmpty() ? -1 : rows.first().row();
}

void PlaylistView::selectRow(int row) {
  // Flushing first makes rows appended in this turn countable and selectable. With 100 rows,
  // asking for row 120 selects row 99.
  model_.flush();
  const int count = model_.rowCount();
  if (row < 0 || count == 0) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex at = model_.index(std::min(row, count - 1));
  selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
  scrollTo(at);
}

void PlaylistView::redrawRow(int row) { model_.rowChanged(row); }

RowPlayerState PlaylistView::playerState() const {
  RowPlayerState state;
  // Any current address counts as loaded; paused is only reported when something is loaded.
  state.loaded = !player_.currentUrl().empty();
  state.paused = state.loaded && player_.state() == kStatePaused;
  return state;
}

void PlaylistView::ListButtonDown(QPoint at) {
  const QModelIndex pressed = indexAt(at);
  PlaylistStore& store = model_.store();
  // The current row keeps kCurrentRow and has isCurrent set to 1. Every other row goes back to its
  // stripe with isCurrent 0.
  for (int row = 0; row < store.size(); ++row) {
    PlaylistEntry& entry = store.at(row);
    if (entry.drawState == kCurrentRow) {
      entry.isCurrent = 1;
    } else {
      entry.drawState = entry.stripeState;
      entry.isCurrent = 0;
    }
  }
  // The pressed row turns kClicked unless it is the current row.
  if (pressed.isValid() && store.isValidRow(pressed.row()) && store.at(pressed.row()).drawState != kCurrentRow)
    store.at(pressed.row()).drawState = kClicked;
  // The whole viewport is repainted because any row's state may have changed.
  viewport()->update();
}

bool PlaylistView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
      return true;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A right press is consumed before Qt sees it, so the selection stays as it was.
      if (mouse->button() == Qt::RightButton) {
        if (onRightPress) onRightPress(mouse->globalPosition().toPoint());
        return true;
      }
      // After the rows are marked, break passes the press on to Qt so the selection follows the
      // click.
      if (mouse->button() == Qt::LeftButton) ListButtonDown(mouse->position().toPoint());
      break;
    }
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Double clicks with other buttons are consumed.
      if (mouse->button() != Qt::LeftButton) return true;
      // Whether the click hit a row is checked before Qt handles it. onDoubleClick runs
      // afterwards, so the selection already reflects the click.
      const bool onRow = indexAt(mouse->position().toPoint()).isValid();
      const bool handled = QListView::viewportEvent(event);
      if (onRow && selectedRow() >= 0 && onDoubleClick) onDoubleClick();
      return handled;
    }
    case QEvent::DragEnter:
      // Drag events are routed to the handlers below and consumed here.
      dragEnterEvent(static_cast<QDragEnterEvent*>(event));
      return true;
    case QEvent::DragMove:
      dragMoveEvent(static_cast<QDragMoveEvent*>(event));
      return true;
    case QEvent::Drop:
      dropEvent(static_cast<QDropEvent*>(event));
      return true;
    default:
      break;
  }
  return QListView::viewportEvent(event);
}

void PlaylistView::keyPressEvent(QKeyEvent* event) {
  // Enter works like a double click when a row is selected; otherwise Qt handles the key.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedRow() >= 0) {
    if (onDoubleClick) onDoubleClick();
    return;
  }
  QListView::keyPressEvent(event);
}

void PlaylistView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PlaylistView::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  std::string text;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Non-local URLs are skipped, and paths are joined with "\r\n".
    if (!url.isLocalFile()) continue;
    if (!text.empty()) text += "\r\n";
    text += GbkFromQString(url.toLocalFile());
  }
  // The drop is accepted even if it held no local file, but onDrop is only called with non-empty
  // text.
  event->acceptProposedAction();
  if (!text.empty() && onDrop) onDrop(text);
}

}  // namespace lumelo
