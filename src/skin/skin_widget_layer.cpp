/*
 * Implements SkinWindowLayer over a QWidget and a SkinEngine. A SkinControl handle is the
 * QObject's address: findControl and directChildren hand out addresses, and later calls turn them
 * back into objects, so a handle is meaningful only while its object lives. Kinds come from the Qt
 * class, pictures are decoded here before they reach widgets, and the anchor, slider and grip
 * registrations go to the engine with their handles turned back into widgets. window_ is a
 * QPointer, so once the window is destroyed the calls that use it return without effect.
 */
#include "skin/skin_widget_layer.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "skin/skin_engine.h"
#include "skin/skin_loader.h"
#include "skin/skin_picture.h"
#include "skin/skin_picture_button.h"

namespace lumelo {
namespace {

// X11 keeps window coordinates in 16 bits; Qt's own limit is far larger, and
// a control placed beyond it could not be shown anyway.
constexpr int kMaxCoordinate = 32767;

// The order of the tests matters. Any object that is not a widget counts as the menu component.
// Only objects whose class is exactly QWidget or QFrame are drawing panels, so their subclasses
// count as Other.
SkinControlKind KindOf(QObject* o) {
  if (qobject_cast<SkinPictureButton*>(o)) return SkinControlKind::PictureButton;
  if (qobject_cast<QLineEdit*>(o)) return SkinControlKind::EditBox;
  if (qobject_cast<QLabel*>(o)) return SkinControlKind::Label;
  if (qobject_cast<QMenu*>(o) || !o->isWidgetType()) return SkinControlKind::MenuDrawer;
  const QMetaObject* meta = o->metaObject();
  if (meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject) return SkinControlKind::DrawingPanel;
  return SkinControlKind::Other;
}

void SetBackground(QWidget* widget, const QImage& picture) {
  QPalette palette = widget->palette();
  palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(picture)));
  widget->setPalette(palette);
  // Without auto-fill the palette's window brush would not be painted behind the widget.
  widget->setAutoFillBackground(true);
}

}  // namespace

SkinWidgetLayer::SkinWidgetLayer(QWidget* window, SkinEngine& engine) : window_(window), engine_(engine) {}

SkinControl SkinWidgetLayer::handleOf(QObject* object) {
  // The null pointer gives SkinControl::None.
  return static_cast<SkinControl>(reinterpret_cast<std::uintptr_t>(object));
}

QObject* SkinWidgetLayer::object(SkinControl control) const {
  return reinterpret_cast<QObject*>(static_cast<std::uintptr_t>(control));
}

QWidget* SkinWidgetLayer::widget(SkinControl control) const {
  QObject* o = object(control);
  // Handles of objects that are not widgets, such as a non-widget menu component, give nullptr
  // here.
  return (o && o->isWidgetType()) ? static_cast<QWidget*>(o) : nullptr;
}

SkinFoundControl SkinWidgetLayer::findControl(int tag) {
  if (!window_) return {};
  // findChildren searches recursively, so a tagged control may sit at any depth.
  const QList<QObject*> all = window_->findChildren<QObject*>();
  for (QObject* o : all) {
    const QVariant value = o->property("tag");
    bool ok = false;
    // The ok flag keeps a tag that does not convert to an int from matching tag 0.
    if (value.isValid() && value.toInt(&ok) == tag && ok) return {handleOf(o), KindOf(o)};
  }
  return {};
}

std::vector<SkinControl> SkinWidgetLayer::directChildren() {
  std::vector<SkinControl> children;
  if (!window_) return children;
  for (QObject* o : window_->children()) {
    // Child widgets that are top-level windows of their own are left out.
    if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) children.push_back(handleOf(o));
  }
  return children;
}

std::intptr_t SkinWidgetLayer::userData(SkinControl child) {
  QObject* o = object(child);
  // A missing property converts to 0.
  return o ? static_cast<std::intptr_t>(o->property("userData").toLongLong()) : 0;
}

void SkinWidgetLayer::setWindowSize(int outerWidth, int outerHeight) {
  if (!window_) return;
  QSize limit(kMaxCoordinate, kMaxCoordinate);
  // Each dimension is bounded by the smaller of 32767 and the screen's virtual size.
  if (const QScreen* screen = window_->screen()) limit = limit.boundedTo(screen->virtualSize());
  // The frame is the outer size minus the client size, and the file gives the outer size. For
  // example, outer 400x300 with a 2x24 frame gives a 398x276 client area; max keeps each side at
  // least 1.
  const QSize frame = window_->frameGeometry().size() - window_->size();
  const int width = std::clamp(outerWidth, 1, std::max(1, limit.width()));
  const int height = std::clamp(outerHeight, 1, std::max(1, limit.height()));
  window_->resize(std::max(1, width - frame.width()), std::max(1, height - frame.height()));
}

void SkinWidgetLayer::setWindowBackground(std::string_view picture) {
  const QImage image = DecodeSkinPicture(picture);
  if (window_ && !image.isNull()) SetBackground(window_, image);
}

void SkinWidgetLayer::setWindowOutline(std::string_view picture, std::uint32_t cutColour) {
  const QImage image = DecodeSkinPicture(picture);
  if (!window_ || image.isNull()) return;
  // Only the part under the window matters; the rest would only cost time.
  const QImage covered = image.copy(QRect(QPoint(0, 0), image.size().boundedTo(window_->size())));
  window_->setMask(OutlineRegion(covered, ColourFromSkin(cutColour)));
}

void SkinWidgetLayer::setButtonPicture(SkinControl button, int state, std::string_view picture) {
  auto* b = qobject_cast<SkinPictureButton*>(object(button));
  // A handle that is not a picture button, or a state outside 0 to 3, is ignored.
  if (!b || state < SkinPictureButton::Normal || state > SkinPictureButton::Disabled) return;
  const QImage image = DecodeSkinPicture(picture);
  if (!image.isNull()) b->setPicture(static_cast<SkinPictureButton::State>(state), image);
}

void SkinWidgetLayer::setButtonTransparentColour(SkinControl button, std::uint32_t colour) {
  if (auto* b = qobject_cast<SkinPictureButton*>(object(button))) b->setTransparentColour(ColourFromSkin(colour));
}

void SkinWidgetLayer::setBackgroundPicture(SkinControl panelOrLabel, std::string_view picture) {
  QWidget* w = widget(panelOrLabel);
  const QImage image = DecodeSkinPicture(picture);
  if (w && !image.isNull()) SetBackground(w, image);
}

void SkinWidgetLayer::setMenuColour(SkinControl menu, int index, std::uint32_t colour) {
  // Index 3, for example, writes the property "colour3" as a QColor.
  if (QObject* o = object(menu)) o->setProperty(QByteArray("colour") + QByteArray::number(index), ColourFromSkin(colour));
}

void SkinWidgetLayer::moveControl(SkinControl control, int left, int top, int width, int height) {
  QWidget* w = widget(control);
  if (!w) return;
  // The left and top edges stay within -32768 to 32767, and the width and height within 0 to
  // 32767.
  w->setGeometry(std::clamp(left, -kMaxCoordinate - 1, kMaxCoordinate), std::clamp(top, -kMaxCoordinate - 1, kMaxCoordinate),
                 std::clamp(width, 0, kMaxCoordinate), std::clamp(height, 0, kMaxCoordinate));
}

void SkinWidgetLayer::registerAnchor(SkinControl child, bool left, bool top, bool right, bool bottom) {
  engine_.RegisterAnchor(widget(child), left, top, right, bottom);
}

void SkinWidgetLayer::registerSlider(SkinControl thumb, SkinControl track, SkinControl display, int minimum,
                                     int maximum, int current, int placement) {
  // A display that is not a QLineEdit, or SkinControl::None, reaches the engine as nullptr.
  engine_.RegisterSlider(widget(thumb), widget(track), qobject_cast<QLineEdit*>(object(display)), minimum, maximum,
                         current, placement);
}

std::optional<SkinSliderValues> SkinWidgetLayer::registeredSlider(SkinControl thumb) {
  return engine_.sliderValues(widget(thumb));
}

void SkinWidgetLayer::registerGrip(SkinControl panel) { engine_.RegisterGrip(widget(panel)); }

// The layer lives only for this call; every lasting effect stays in the widgets and the engine.
bool ApplySkinFileToWidget(std::string_view path, QWidget* window, SkinEngine& engine) {
  if (!window) return false;
  SkinWidgetLayer layer(window, engine);
  return ApplySkinFile(path, layer);
}

}  // namespace lumelo
