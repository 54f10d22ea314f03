/*
 * Event filters and drawing behind ImageButton. ButtonHook, one per button, turns enter, leave,
 * mouse, focus, space-bar and enable events into the Duvad_DrawState property and repaints. On
 * Paint it takes a background snapshot if none is stored, then composes that snapshot and the
 * state's picture. ParentHook, one per parent, drops the snapshot of each image button whose edge
 * its paint region touches. Snapshots render the ancestor chain while gTakingSnapshot is set, so
 * those renders never clear the snapshot being made. Each hook is a child of its widget, and its
 * pointer under PngControl_WndProc marks the widget as hooked.
 */
#include "skin/image_button_hooks.h"

#include "skin/drawing_types.h"
#include "skin/graphics_object.h"
#include "skin/image_button.h"
#include "skin/image_object.h"
#include "skin/picture_placement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QToolTip>

#include <vector>

namespace lumelo {
namespace {

// True while a snapshot renders ancestors: their paint events must not throw
// away the snapshot being made.
bool gTakingSnapshot = false;

// An absent property reads as 0, the normal state.
int State(const QWidget* button) { return button->property(kDuvadDrawState).toInt(); }

void DropSnapshot(QWidget* button) { button->setProperty(kPngControlCacheBitmap, QVariant()); }

// Falls back to the normal picture. For example, state 1 with no over picture, or state 7, gives
// the normal one; with no normal picture either, the result is null.
QImage PictureFor(const QWidget* button, int state) {
  static const char* const kNames[] = {kPngControlNormalImage, kPngControlOverImage, kPngControlDownImage,
                                       kPngControlDisableImage};
  QImage picture;
  if (state >= 0 && state <= 3) picture = button->property(kNames[state]).value<QImage>();
  if (picture.isNull()) picture = button->property(kPngControlNormalImage).value<QImage>();
  return picture;
}

// The events a disabled button ignores in the filter below.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::Enter: case QEvent::Leave: case QEvent::MouseMove: case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: case QEvent::MouseButtonRelease: case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return false;
  }
}

bool LeftHeld(const QMouseEvent* e) { return (e->buttons() & Qt::LeftButton) != 0; }

void ShowCentredTip(QWidget* button) {
  const QString text = button->toolTip();
  if (text.isEmpty()) return;
  // Text size plus 8x6 of padding. For a 100-pixel-wide button and a 60-pixel tip, x is (100 - 60)
  // / 2 = 20, at the button's bottom edge.
  const QSize tip = QFontMetrics(QToolTip::font()).size(0, text) + QSize(8, 6);
  // Qt places a tip at an offset below-right of the point it is given.
  const QPoint topLeft = button->mapToGlobal(QPoint((button->width() - tip.width()) / 2, button->height()));
  QToolTip::showText(topLeft - QPoint(2, 16), text, button);
}

// The button's hook: states from the button's own events, drawing from pictures.
class ButtonHook : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returns false for nearly every event, so QPushButton still handles clicks, focus and keys.
  // Only Paint and a centred tooltip are consumed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QWidget*>(watched);
    if (!button) return false;
    // A disabled button takes no pointer or key input and keeps state 3.
    if (!button->isEnabled() && IsInput(event->type())) return false;
    switch (event->type()) {
      case QEvent::Paint: {
        // The snapshot is taken lazily, on the first paint after it was dropped or never made.
        if (!button->property(kPngControlCacheBitmap).isValid()) TakeBackgroundSnapshot(button);
        QPainter painter(button);
        PaintImageButton(button, painter);
        // Returning true skips QPushButton's own painting entirely.
        return true;
      }
      case QEvent::FocusIn:
        button->setProperty(kPngControlIsFocus, 1);
        if (State(button) == kStatePressed) SetImageButtonState(button, kStateOver);
        return false;
      case QEvent::FocusOut:
        button->setProperty(kPngControlIsFocus, QVariant());
        if (State(button) == kStateOver) SetImageButtonState(button, kStateNormal);
        return false;
      case QEvent::EnabledChange:
        SetImageButtonState(button, button->isEnabled() ? kStateNormal : kStateDisabled);
        return false;
      case QEvent::Enter:
        // Entering never lowers a pressed state to over.
        if (State(button) != kStateOver && State(button) != kStatePressed) SetImageButtonState(button, kStateOver);
        return false;
      case QEvent::Leave:
        SetImageButtonState(button, kStateNormal);
        return false;
      case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        const bool inside = button->rect().contains(e->position().toPoint());
        if (!inside) {
          // Dragged off while pressed: Qt holds the leave back until release.
          if (LeftHeld(e) && State(button) != kStateNormal) SetImageButtonState(button, kStateNormal);
        } else if (State(button) != kStateOver && State(button) != kStatePressed) {
          const bool draggedBackOn = LeftHeld(e) && QWidget::mouseGrabber() == button;
          SetImageButtonState(button, draggedBackOn ? kStatePressed : kStateOver);
        }
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // A double-click counts as a press, so the second click of a double click also shows
        // pressed.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) SetImageButtonState(button, kStatePressed);
        return false;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
          SetImageButtonState(button, State(button) == kStatePressed ? kStateOver : kStateNormal);
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        // The space bar presses a push button, as a click does.
        const auto* e = static_cast<QKeyEvent*>(event);
        // Auto-repeat is ignored, so holding the space bar does not press again.
        if (e->key() != Qt::Key_Space || e->isAutoRepeat() || !button->isEnabled()) return false;
        if (event->type() == QEvent::KeyPress) SetImageButtonState(button, kStatePressed);
        else SetImageButtonState(button, button->property(kPngControlIsFocus).isValid() ? kStateOver : kStateNormal);
        return false;
      }
      case QEvent::Polish:
      case QEvent::StyleChange:
        // Styles clear the opaque-paint attribute when polishing, so it is set again after each
        // polish or style change.
        button->setAttribute(Qt::WA_OpaquePaintEvent, true);
        return false;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
        // The background under the button may differ now; the next paint renders a new snapshot.
        DropSnapshot(button);
        return false;
      case QEvent::ToolTip:
        if (button->property(kPngControlTipCentred).toInt() == 1) {
          ShowCentredTip(button);
          // Consumed so Qt does not also show its own tip at the pointer; without the flag, Qt
          // shows its default tip.
          return true;
        }
        return false;
      default:
        return false;
    }
  }
};

// The parent's hook: when the parent repaints next to or around a button,
// what lies under the button may have changed, so the button repaints too
// and renews its snapshot. Qt leaves opaque children out of a parent's paint
// region, so touching the button's edge counts.
class ParentHook : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Renders made by TakeBackgroundSnapshot also send Paint events; these are ignored.
    if (event->type() != QEvent::Paint || gTakingSnapshot) return false;
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    for (QObject* child : watched->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w->property(kPngControlType).toInt() != kImageButtonType) continue;
      // The geometry grows one pixel each way: a button at (10, 10) sized 50x20 checks (9, 9,
      // 52x22), so a region ending at x = 9 still counts.
      if (!region.intersects(w->geometry().adjusted(-1, -1, 1, 1))) continue;
      DropSnapshot(w);
      // update() schedules the button's paint, which takes the new snapshot.
      w->update();
    }
    return false;
  }
};

bool Hooked(const QWidget* widget) { return widget->property(kPngControlWndProc).isValid(); }

}  // namespace

void HookImageButtonParent(QWidget* parent) {
  if (!parent || Hooked(parent)) return;
  // Parented to the widget, so the hook is deleted with it.
  auto* hook = new ParentHook(parent);
  parent->installEventFilter(hook);
  parent->setProperty(kPngControlWndProc, QVariant::fromValue<QObject*>(hook));
}

void HookImageButton(QWidget* button) {
  if (!button || Hooked(button)) return;
  auto* hook = new ButtonHook(button);
  button->installEventFilter(hook);
  button->setProperty(kPngControlWndProc, QVariant::fromValue<QObject*>(hook));
}

void SetImageButtonState(QWidget* button, int state) {
  // The property is written only when it changes or is absent, but update() always runs.
  if (State(button) != state || !button->property(kDuvadDrawState).isValid())
    button->setProperty(kDuvadDrawState, state);
  button->update();
}

void TakeBackgroundSnapshot(QWidget* button) {
  QPixmap snapshot(button->size());
  // The base colour for any pixels that no rendered ancestor covers.
  snapshot.fill(button->palette().color(QPalette::Window));
  // The ancestors whose pixels show under the button, the one that paints
  // its own background first.
  std::vector<QWidget*> chain;
  // Walks up from the parent, inserting each ancestor at the front, and stops at the first window
  // or self-filling widget. For button, parent, window, chain is [window, parent], with the
  // ancestor that paints its own background first.
  for (QWidget* w = button->parentWidget(); w; w = w->parentWidget()) {
    chain.insert(chain.begin(), w);
    if (w->isWindow() || w->autoFillBackground()) break;
  }
  gTakingSnapshot = true;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    QWidget* w = chain[i];
    // The button's rectangle in w's coordinates: a button at (5, 5) in a parent at (10, 10) of its
    // window gives an area at (15, 15) in the window.
    const QRect area(button->mapTo(w, QPoint(0, 0)), button->size());
    // Only chain[0] paints its background; the others draw their content over it.
    w->render(&snapshot, QPoint(), QRegion(area),
              i == 0 ? QWidget::RenderFlags(QWidget::DrawWindowBackground) : QWidget::RenderFlags());
  }
  gTakingSnapshot = false;
  button->setProperty(kPngControlCacheBitmap, QVariant::fromValue(snapshot));
}

void PaintImageButton(QWidget* button, QPainter& painter) {
  const QPixmap snapshot = button->property(kPngControlCacheBitmap).value<QPixmap>();
  // The Paint handler takes a snapshot before calling this, so an empty snapshot means nothing is
  // drawn.
  if (snapshot.isNull()) return;
  const int w = button->width(), h = button->height();
  if (w <= 0 || h <= 0) return;

  // Composed off-screen, then copied to the button in one go.
  ImageObject buffer;
  // If the buffer or its graphics cannot be made, nothing is drawn for this paint.
  if (buffer.bitmapFromMemory(w, h, 0, PixelFormat32bppPARGB, nullptr) != Ok) return;
  GraphicsObject graphics;
  if (graphics.fromImage(buffer) != Ok) return;
  ImageObject background;
  background.bitmapFromPixmap(&snapshot);
  // The snapshot fills the whole button.
  graphics.drawImageRect(background, 0, 0, static_cast<float>(w), static_cast<float>(h));
  ImageObject picture;
  picture.attach(PictureFor(button, State(button)));
  // With no picture for the state or the normal one, only the background is drawn.
  if (picture.handle()) {
    float iw = 0, ih = 0;
    picture.dimension(iw, ih);
    // The picture's rectangle comes from the stored placement, the picture's size and the button's
    // size.
    const QRect r = PicturePlacementRect(button->property(kPngControlBackType).toInt(),
                                         QSize(static_cast<int>(iw), static_cast<int>(ih)), QSize(w, h));
    graphics.drawImageRect(picture, static_cast<float>(r.x()), static_cast<float>(r.y()),
                           static_cast<float>(r.width()), static_cast<float>(r.height()));
  }
  // The graphics are released before the buffer is drawn onto the button.
  graphics.deleteGraphics();
  painter.drawImage(0, 0, *buffer.handle());
}

}  // namespace lumelo
