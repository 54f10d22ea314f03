// The skinned window engine: gives plain controls of a skinned window
// anchoring to their parent's edges, horizontal sliders made of two picture
// buttons (a thumb dragged along a track) and a bottom-right resize grip.
//
// Each behaviour is a Qt event filter that does its work and passes every
// event on, so a widget's own handling always runs. Filters are installed as
// records are made, and the one installed last on a widget runs first.
//
// Six tables hold the records. Records are appended in registration order and
// never removed; a lookup by widget takes the first live match. A record whose
// widget has been destroyed stays in its table (slider indexes are positions
// in the slider table) and is skipped from then on.
//
// Geometry is read from the widgets at the moment of use: a widget's window
// rectangle is its frame on the screen, its client size is its own size. All
// arithmetic is in double precision, truncated toward zero (skin_geometry.h).
// Thumb and track of a slider share one parent.
//
// User-interface thread only. The engine paints nothing; it does not own the
// widgets it is given.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "skin/skin_geometry.h"
#include "skin/skin_window_layer.h"

class QEvent;
class QLineEdit;
class QTimer;

namespace lumelo {

class SkinPointer;
class SkinSystemPointer;

class SkinEngine {
 public:
  // With the desktop's pointer.
  SkinEngine();
  // With another pointer, which must outlive the engine.
  explicit SkinEngine(SkinPointer& pointer);
  ~SkinEngine();
  SkinEngine(const SkinEngine&) = delete;
  SkinEngine& operator=(const SkinEngine&) = delete;

  // Records the child's distances to its parent's edges as they are now; a
  // child registered before has its record overwritten. The parent's resizes
  // then move or stretch the child along the anchored edges.
  void RegisterAnchor(QWidget* child, bool anchorLeft, bool anchorTop, bool anchorRight, bool anchorBottom);

  // Makes `thumb` a slider along `track`, with an optional value display.
  // A maximum below the minimum swaps the two; the value is clamped into the
  // range. Placement -2 to 2 puts the thumb above, top-aligned, centred,
  // bottom-aligned or below the track; any other placement keeps its top (0
  // for a new slider). A thumb that already is a slider keeps its own track
  // and display and takes the new range, value and placement.
  void RegisterSlider(QWidget* thumb, QWidget* track, QLineEdit* display, int minimum, int maximum, int current,
                      int placement);

  // Clamps the value into the slider's range, stores it, places the thumb
  // and shows the value. true when the value was in range; false also when
  // the thumb is no slider.
  bool SetSliderValue(QWidget* thumb, int value);

  // Makes a drawing panel a resize grip: pressing the left button on it starts
  // the window manager's resizing of its parent from the bottom-right corner.
  // A panel that already is a grip is left alone.
  void RegisterGrip(QWidget* panel);

  std::optional<SkinSliderValues> sliderValues(const QWidget* thumb) const;
  bool isDragging(const QWidget* thumb) const;
  std::size_t anchorRecordCount() const;

 private:
  class Hook;
  using Proc = void (SkinEngine::*)(QWidget*, QEvent*);

  struct AnchorRecord {
    QPointer<QWidget> parent;
    QPointer<QWidget> child;
    AnchorDistances distances;
  };
  struct LayoutHookRecord {
    QPointer<QWidget> parent;
  };
  struct SliderRecord {
    QPointer<QWidget> thumb;
    QPointer<QWidget> track;
    QPointer<QLineEdit> display;
    bool hasDisplay = false;
    int minimum = 0;
    int maximum = 100;
    int current = 0;
    int thumbTop = 0;
    int placement = 0;
    bool dragging = false;
    std::unique_ptr<QTimer> dragTimer;  // the 10 ms drag tick, id = slider index
  };
  struct TrackHookRecord {
    QPointer<QWidget> track;
    QPointer<QWidget> thumb;  // of the first slider registered with the track
  };
  struct SliderHostRecord {
    QPointer<QWidget> parent;
    std::vector<int> indexes;  // 1-based slider indexes, in registration order
  };
  struct GripRecord {
    QPointer<QWidget> panel;
  };

  void LayoutProc(QWidget* window, QEvent* event);
  void ThumbProc(QWidget* thumb, QEvent* event);
  void ThumbDragTick(int index);
  void TrackProc(QWidget* track, QEvent* event);
  void SliderHostProc(QWidget* window, QEvent* event);
  void GripProc(QWidget* panel, QEvent* event);

  void install(QWidget* widget, Proc proc);
  SliderRecord* findSlider(const QWidget* thumb);
  const SliderRecord* findSlider(const QWidget* thumb) const;
  SliderRecord* sliderAt(int index);
  void placeThumb(SliderRecord& slider);
  void showValue(SliderRecord& slider);
  void followCursor(SliderRecord& slider);

  std::unique_ptr<SkinSystemPointer> ownPointer_;
  SkinPointer& pointer_;
  std::vector<std::unique_ptr<Hook>> hooks_;

  std::vector<AnchorRecord> anchorTable_;
  std::vector<LayoutHookRecord> layoutHookTable_;
  std::vector<SliderRecord> sliderTable_;
  std::vector<TrackHookRecord> trackHookTable_;
  std::vector<SliderHostRecord> sliderHostTable_;
  std::vector<GripRecord> gripTable_;
};

}  // namespace lumelo
