/*
 * Implements ImageButton on top of the hooks in image_button_hooks. AttachControl and MakeButton
 * turn a widget into a button drawn from pictures and install its event filters. Every other
 * method reads or writes the button widget's dynamic properties through window_, a QPointer that
 * turns null when the widget is destroyed, and does nothing while it is null. AttachControl or
 * MakeButton must run first; CreateButton builds a QPushButton and passes it to MakeButton. Stored
 * pictures and placement show on the next paint, which the button's hook draws over its background
 * snapshot.
 */
#include "skin/image_button.h"

#include "skin/image_button_hooks.h"
#include "skin/load_image_from_bytes.h"
#include "skin/qt_text.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTextDocument>

namespace lumelo {

bool ImageButton::AttachControl(QWidget* window) {
  if (!window) return false;
  // The parent is hooked first, so its later repaints next to the button drop the button's
  // snapshot; a null parent or one already hooked is left as it is.
  HookImageButtonParent(window->parentWidget());
  // The button paints no background of its own: what shows under its
  // pictures is the parent's, from the snapshot.
  window->setAutoFillBackground(false);
  window->setAttribute(Qt::WA_NoSystemBackground, true);
  window_ = window;
  return true;
}

void ImageButton::setProperty(const char* name, const QVariant& value) const {
  if (window_) window_->setProperty(name, value);
}

// Without a button this is an invalid QVariant, the same value as an absent property.
QVariant ImageButton::property(const char* name) const { return window_ ? window_->property(name) : QVariant(); }

bool ImageButton::sendMessage(QEvent* event) const {
  // sendEvent delivers synchronously, through the button's hook first; false when there is no
  // button or no event.
  return window_ && event && QCoreApplication::sendEvent(window_, event);
}

void ImageButton::SetToolTip(std::string_view text, std::optional<int> options) const {
  if (!window_) return;
  QString tip = QStringFromGbk(text);
  // Tips are plain text; markup would otherwise be rendered (and could load files).
  if (Qt::mightBeRichText(tip)) tip = QStringLiteral("<p style='white-space:pre'>") + tip.toHtmlEscaped() + "</p>";
  // Only the first call marks the tip and reads `options`. For example, options 2 (lowest bit 0)
  // sets the centred flag, while options 1 or no options leave Qt's own placement. Later calls
  // skip this block, so the placement chosen first stays.
  if (!window_->property(kDuvadToolTips).isValid()) {
    window_->setProperty(kDuvadToolTips, 1);
    if (options && (*options & 1) == 0) window_->setProperty(kPngControlTipCentred, 1);
  }
  window_->setToolTip(tip);
}

void ImageButton::MoveControl(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                              std::optional<int> height, bool /*noRedraw*/) const {
  if (!window_) return;
  const QPoint pos = window_->pos();
  const QSize size = window_->size();
  const QPoint newPos(left.value_or(pos.x()), top.value_or(pos.y()));
  const QSize newSize(width.value_or(size.width()), height.value_or(size.height()));
  // For example, MoveControl(100) on a button at (5, 5) sized 40x20 gives newPos (100, 5), move
  // true and resize false, so only move() runs.
  const bool move = left || top, resize = width || height;
  if (move && resize) window_->setGeometry(QRect(newPos, newSize));
  else if (move) window_->move(newPos);
  else if (resize) window_->resize(newSize);
}

void ImageButton::invalidate() const {
  if (!window_) return;
  // With the snapshot cleared, the hook's next Paint event renders a fresh one before drawing.
  window_->setProperty(kPngControlCacheBitmap, QVariant());
  window_->update();
}

QPushButton* ImageButton::CreateButton(QWidget* parent, int left, int top, int width, int height,
                                       std::string_view text) {
  if (!parent) return nullptr;
  // The parent owns the new button through Qt's parent-child tree.
  auto* button = new QPushButton(QStringFromGbk(text), parent);
  button->setGeometry(left, top, width, height);
  button->show();
  // `parent` is not null here, so MakeButton gets a widget and this object now refers to the new
  // button.
  MakeButton(button);
  return button;
}

bool ImageButton::MakeButton(QWidget* window, std::optional<QImage> normal) {
  if (!AttachControl(window)) return false;
  window->setProperty(kPngControlType, kImageButtonType);
  if (normal) window->setProperty(kPngControlNormalImage, QVariant::fromValue(*normal));
  // Drawn by its hook, over every pixel, so Qt need not paint the parent
  // under it. Styles clear the attribute when they polish a button: polish
  // first (the hook sets it again after any later polish).
  window->ensurePolished();
  window->setAttribute(Qt::WA_OpaquePaintEvent, true);
  HookImageButton(window);
  // Asks the parent to repaint the button's area; the parent's hook then drops the snapshot and
  // repaints the button.
  if (QWidget* parent = window->parentWidget()) parent->update(window->geometry());
  invalidate();
  return true;
}

void ImageButton::SetImages(std::optional<QImage> normal, std::optional<QImage> over, std::optional<QImage> down,
                            std::optional<QImage> disabled) const {
  if (!window_) return;
  // Pairs each property name with its argument. The loop stores only arguments that hold a value,
  // so a given but null QImage still replaces the stored picture.
  const std::pair<const char*, std::optional<QImage>*> pictures[] = {{kPngControlNormalImage, &normal},
                                                                       {kPngControlOverImage, &over},
                                                                       {kPngControlDownImage, &down},
                                                                       {kPngControlDisableImage, &disabled}};
  for (const auto& [name, picture] : pictures)
    if (*picture) window_->setProperty(name, QVariant::fromValue(**picture));
}

void ImageButton::SetImagesFromBytes(std::optional<std::string_view> normal, std::optional<std::string_view> over,
                                     std::optional<std::string_view> down,
                                     std::optional<std::string_view> disabled) const {
  // An absent argument stays absent, so its picture is kept; present bytes are decoded by
  // LoadImageFromBytes.
  auto load = [](std::optional<std::string_view> bytes) -> std::optional<QImage> {
    if (!bytes) return std::nullopt;
    return LoadImageFromBytes(*bytes);
  };
  SetImages(load(normal), load(over), load(down), load(disabled));
}

// Read by PicturePlacementRect at paint time; nothing repaints here, so a new placement shows on
// the next paint.
void ImageButton::SetPicturePlacement(int placement) const { setProperty(kPngControlBackType, placement); }

}  // namespace lumelo
