// The window toolkit's picture button: a push button drawn from four pictures
// (normal, mouse-over, pressed, disabled) with one transparent colour.
//
// A state without a picture shows the normal picture. Pixels of the
// transparent colour are not drawn, so the parent shows through them. The
// picture is drawn at its own size at the button's top-left corner.
// Clicks, tags and tooltips are the QAbstractButton's own.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <array>

namespace lumelo {

class SkinPictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  enum State { Normal = 0, MouseOver = 1, Pressed = 2, Disabled = 3 };

  explicit SkinPictureButton(QWidget* parent = nullptr);

  // A null image removes the state's picture.
  void setPicture(State state, const QImage& picture);
  QImage picture(State state) const;

  // An invalid colour draws every pixel.
  void setTransparentColour(const QColor& colour);
  QColor transparentColour() const { return transparentColour_; }

  // The state shown now.
  State shownState() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void rebuild(State state);

  std::array<QImage, 4> pictures_;
  std::array<QPixmap, 4> shown_;  // the pictures with the transparent colour cut out
  QColor transparentColour_;
};

}  // namespace lumelo
