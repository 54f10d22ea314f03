// The function window: a 531 x 80 strip docked right of the main window,
// with the search source box, the search field, the cover picture, the
// buttons that switch the video window's views, the background button and
// the three camera buttons.
//
// Interface thread only.
#pragma once

#include <QWidget>

#include <functional>

#include "skin/image_button.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumelo {

// The video window's views, by the function window's button that shows each.
enum class VideoView { kWebPage, kResultList, kVideo, kCamera };

class FunctionWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FunctionWindow(QWidget* owner);
  ~FunctionWindow() override;

  QPushButton* viewButton(VideoView view) const;
  // The view whose button is disabled, which is the one shown.
  VideoView activeView() const;
  // Disables the view's button and enables the others as the views table
  // of the video window says.
  void markView(VideoView view);

  QLabel* coverBox() const { return coverBox_; }
  QComboBox* sourceBox() const { return sourceBox_; }
  QLineEdit* searchField() const { return searchField_; }

  std::function<void(VideoView)> onViewButton;
  std::function<void()> onSearch;
  std::function<void()> onSnapshot, onRecord, onStopRecording;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseBackground();

  QComboBox* sourceBox_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  QLabel* coverBox_ = nullptr;
  QImage background_;
  ImageButton viewButtons_;
  ImageButton captureButtons_;
  ImageButton searchButton_;
};

}  // namespace lumelo
