/*
 * Creates Qt widgets as children of a design window, each placed with setGeometry at its design
 * rectangle and named through QNameFromGbk. FindControl uses that same conversion, so names given
 * here are the ones it searches for. The setters decode GBK text the same way and do nothing for a
 * null widget.
 */
#include "skin/design_controls.h"

#include "skin/qt_text.h"
#include "skin/skin_picture_button.h"

namespace lumelo {

// Both the makers and FindControl decode names through this one function, so a name given at
// creation matches the name searched for later.
QString QNameFromGbk(std::string_view name) { return QStringFromGbk(name); }

SkinPictureButton* MakePictureButton(QWidget* parent, std::string_view name, int tag, int left, int top, int width,
                                     int height) {
  auto* button = new SkinPictureButton(parent);
  button->setObjectName(QNameFromGbk(name));
  // A zero tag sets no property at all, so readers find the property absent rather than 0.
  if (tag != 0) button->setProperty("tag", tag);
  button->setGeometry(left, top, width, height);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QLabel* MakeTransparentLabel(QWidget* parent, std::string_view name, std::string_view text, int left, int top,
                             int width, int height) {
  auto* label = new QLabel(QStringFromGbk(text), parent);
  label->setObjectName(QNameFromGbk(name));
  label->setGeometry(left, top, width, height);
  label->setAutoFillBackground(false);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

QPushButton* MakeButton(QWidget* parent, std::string_view name, std::string_view text, int left, int top, int width,
                        int height) {
  auto* button = new QPushButton(QStringFromGbk(text), parent);
  button->setObjectName(QNameFromGbk(name));
  button->setGeometry(left, top, width, height);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QWidget* MakePanel(QWidget* parent, std::string_view name, int left, int top, int width, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QNameFromGbk(name));
  panel->setGeometry(left, top, width, height);
  return panel;
}

void SetGbkToolTip(QWidget* widget, std::string_view tip) {
  // Escaped so that angle brackets or ampersands in the tip show literally instead of being read
  // as rich-text markup.
  if (widget) widget->setToolTip(QStringFromGbk(tip).toHtmlEscaped());
}

void SetGbkText(QLabel* label, std::string_view text) {
  if (label) label->setText(QStringFromGbk(text));
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  if (!widget) return;
  QPalette palette = widget->palette();
  // Labels paint with WindowText and text-entry widgets with Text, so both roles are set.
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

}  // namespace lumelo
