/*
 * Keeps each state's source picture and a pixmap built from it with the transparent colour
 * removed. setPicture and setTransparentColour rebuild the affected pixmaps and schedule a
 * repaint. paintEvent then picks a pixmap from the button's enabled, down, checked and hover
 * state. Hover is enabled so that entering and leaving repaint the mouse-over picture.
 */
#include "skin/skin_picture_button.h"

#include <QPainter>

#include "skin/skin_picture.h"

namespace lumelo {

SkinPictureButton::SkinPictureButton(QWidget* parent) : QAbstractButton(parent) {
  // Clicking the button does not take keyboard focus.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

void SkinPictureButton::setPicture(State state, const QImage& picture) {
  pictures_[state] = picture;
  rebuild(state);
  update();
}

QImage SkinPictureButton::picture(State state) const { return pictures_[state]; }

void SkinPictureButton::setTransparentColour(const QColor& colour) {
  transparentColour_ = colour;
  // The colour applies to every state, so all four pixmaps are rebuilt.
  for (int s = Normal; s <= Disabled; ++s) rebuild(static_cast<State>(s));
  update();
}

void SkinPictureButton::rebuild(State state) {
  const QImage& picture = pictures_[state];
  if (picture.isNull()) {
    shown_[state] = QPixmap();
  } else if (transparentColour_.isValid()) {
    shown_[state] = QPixmap::fromImage(WithTransparentColour(picture, transparentColour_));
  } else {
    shown_[state] = QPixmap::fromImage(picture);
  }
}

SkinPictureButton::State SkinPictureButton::shownState() const {
  // Disabled wins over pressed and pressed over mouse-over; a checked button shows its pressed
  // picture.
  if (!isEnabled()) return Disabled;
  if (isDown() || isChecked()) return Pressed;
  if (underMouse()) return MouseOver;
  return Normal;
}

QSize SkinPictureButton::sizeHint() const {
  // 16 by 16 until a normal picture is set.
  return pictures_[Normal].isNull() ? QSize(16, 16) : pictures_[Normal].size();
}

void SkinPictureButton::paintEvent(QPaintEvent*) {
  const QPixmap& own = shown_[shownState()];
  // Falls back to the normal picture; when that is null too, nothing is drawn.
  const QPixmap& pixmap = own.isNull() ? shown_[Normal] : own;
  if (pixmap.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, pixmap);
}

void SkinPictureButton::enterEvent(QEnterEvent* event) {
  update();
  QAbstractButton::enterEvent(event);
}

void SkinPictureButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace lumelo
