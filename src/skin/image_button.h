// Turns a push button into one drawn entirely from pictures with alpha: one
// picture per state (normal, mouse over, pressed, disabled) blended over the
// parent's background.
//
// Everything per button lives in the button widget's dynamic properties,
// under the names below, so any code holding the widget can read or change
// it; the ImageButton object holds only the widget and may serve several
// buttons in turn. Destroying it leaves the widget, its properties and its
// hooks as they are. The button and its parent each get one event-filter
// hook (the parent once, however many buttons it holds); hooks stay while
// the widgets live. Drawing is double-buffered over a snapshot of the
// parent's pixels under the button, renewed when the parent repaints next
// to the button, when the button is shown, moved or resized, and on
// invalidate(); a state change repaints only the button, from the snapshot.
// Pictures belong to the button (they are implicitly shared QImage values
// and go with the widget). UI thread only.
#pragma once

#include <QImage>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <string_view>

class QEvent;
class QPushButton;

namespace lumelo {

// Property names and values.
inline constexpr char kPngControlType[] = "PngControl_Type";          // 3 for an image button
inline constexpr char kPngControlWndProc[] = "PngControl_WndProc";    // the hook (QObject*), on button and parent
inline constexpr char kPngControlNormalImage[] = "PngControl_NormalImage";    // QImage, state 0
inline constexpr char kPngControlOverImage[] = "PngControl_OverlImage";       // QImage, state 1
inline constexpr char kPngControlDownImage[] = "PngControl_DownImage";        // QImage, state 2
inline constexpr char kPngControlDisableImage[] = "PngControl_DisableImage";  // QImage, state 3
inline constexpr char kPngControlBackType[] = "PngControl_BackType";  // picture placement 0, 1, 2
inline constexpr char kPngControlCacheBitmap[] = "PngControl_CacheBitmap";  // QPixmap background snapshot
inline constexpr char kDuvadDrawState[] = "Duvad_DrawState";          // 0 normal, 1 over, 2 pressed, 3 disabled
inline constexpr char kPngControlIsFocus[] = "PngControl_IsFoucs";    // 1 while focused, absent otherwise
inline constexpr char kDuvadToolTips[] = "Duvad_ToolTips";            // 1 once a tooltip is set
inline constexpr char kPngControlTipCentred[] = "PngControl_TipCentred";  // 1: tip shown centred below
inline constexpr int kImageButtonType = 3;

enum ImageButtonState : int { kStateNormal = 0, kStateOver = 1, kStatePressed = 2, kStateDisabled = 3 };

class ImageButton {
 public:
  ImageButton() = default;

  // Prepares the widget and hooks its parent (once per parent); false for a
  // null widget. The widget becomes this object's button.
  bool AttachControl(QWidget* window);
  QWidget* window() const { return window_; }
  // Dynamic properties of the button (no effect without one).
  void setProperty(const char* name, const QVariant& value) const;
  QVariant property(const char* name) const;
  // Sends the event to the button now; whether it was accepted.
  bool sendMessage(QEvent* event) const;
  // GBK tip text. The first call registers the tip; `options` with its
  // lowest bit 0 shows the tip centred below the button. Later calls change
  // only the text. Text that looks like markup is shown literally.
  void SetToolTip(std::string_view text, std::optional<int> options = std::nullopt) const;
  // Moves and sizes the button; a value not given keeps the current one.
  // `noRedraw` has no effect: Qt always repaints what a move uncovers.
  void MoveControl(std::optional<int> left, std::optional<int> top = std::nullopt,
                   std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
                   bool noRedraw = false) const;
  bool isValid() const { return !window_.isNull(); }
  // Repaints the whole button, renewing its background snapshot.
  void invalidate() const;
  // A new visible push button on `parent` at the given place, made an image
  // button without pictures; null without a parent.
  QPushButton* CreateButton(QWidget* parent, int left, int top, int width, int height, std::string_view text);
  // Makes the widget an image button (type 3, hooked, drawn from pictures),
  // storing `normal` when given; false for a null widget.
  bool MakeButton(QWidget* window, std::optional<QImage> normal = std::nullopt);
  // Stores each picture given (a null image is stored as "none"); pictures
  // not given stay as they were.
  void SetImages(std::optional<QImage> normal = std::nullopt, std::optional<QImage> over = std::nullopt,
                 std::optional<QImage> down = std::nullopt, std::optional<QImage> disabled = std::nullopt) const;
  // The same from image-file bytes; bytes that do not decode store "none".
  void SetImagesFromBytes(std::optional<std::string_view> normal = std::nullopt,
                          std::optional<std::string_view> over = std::nullopt,
                          std::optional<std::string_view> down = std::nullopt,
                          std::optional<std::string_view> disabled = std::nullopt) const;
  void SetPicturePlacement(int placement) const;

 private:
  QPointer<QWidget> window_;
};

}  // namespace lumelo
