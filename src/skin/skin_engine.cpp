/*
 * Attaches anchoring, slider and resize-grip behaviour to existing widgets through shared event
 * filters that call one of the engine's member procedures and then let the event pass.
 * Registration functions read geometry once, append records to the engine's tables and install the
 * matching procedure's filter on the widgets involved. The procedures later look records up by
 * widget, or by 1-based slider index. A slider drag combines a left press on the thumb, which
 * confines the pointer and starts a 10 ms timer, with timer ticks that move the thumb under the
 * cursor and recompute the value until the drag ends. Pointer position, confinement, release and
 * window resizing all go through the SkinPointer bound at construction.
 */
#include "skin/skin_engine.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "skin/skin_system_pointer.h"

namespace lumelo {
namespace {

// Interval of each slider's drag timer; while a drag lasts, the thumb follows the cursor once per
// tick.
constexpr int kDragTickMs = 10;

// A widget's window rectangle on the screen: a top-level window's includes
// the frame the window manager put around it.
QRect WindowRect(const QWidget* w) {
  return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Right and bottom edges are computed in double, so x plus width cannot overflow int.
double Right(const QRect& r) { return static_cast<double>(r.x()) + r.width(); }
double Bottom(const QRect& r) { return static_cast<double>(r.y()) + r.height(); }

// Frame thickness, taken as half the extra width of the window rectangle over the client width;
// e.g. an 810-wide frame around an 800-wide client gives 5. A child widget's rectangle has its own
// size, so its border is 0.
double Border(const QWidget* w) { return (WindowRect(w).width() - static_cast<double>(w->width())) / 2; }

// Frame height above the client area: the total extra height less one side border; e.g. frame 830
// high, client 800, border 5 gives 25.
double TopInset(const QWidget* w) {
  return (WindowRect(w).height() - static_cast<double>(w->height())) - Border(w);
}

// Child's left edge in its parent's client coordinates, from screen rectangles; e.g. parent frame
// at x 100 with border 5, child at screen x 130, gives 25. A parentless widget reports its own x.
int ClientLeft(const QWidget* child) {
  const QWidget* parent = child->parentWidget();
  if (!parent) return child->x();
  return TruncateToInt(static_cast<double>(WindowRect(child).x()) - WindowRect(parent).x() - Border(parent));
}

int ClientTop(const QWidget* child) {
  const QWidget* parent = child->parentWidget();
  if (!parent) return child->y();
  return TruncateToInt(static_cast<double>(WindowRect(child).y()) - WindowRect(parent).y() - TopInset(parent));
}

// The cast to QMouseEvent is made only after the type matches, so callers must pass a mouse event
// type.
bool IsLeftButton(const QEvent* event, QEvent::Type type) {
  return event->type() == type && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

// One event filter per behaviour: it runs the engine's procedure for the
// widget and never consumes the event.
class SkinEngine::Hook : public QObject {
 public:
  Hook(SkinEngine& engine, Proc proc) : engine_(engine), proc_(proc) {}
  Proc proc() const { return proc_; }

 protected:
  // Objects that are not widgets are ignored; returning false lets the event go on to filters
  // installed earlier and to the widget itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWidgetType()) (engine_.*proc_)(static_cast<QWidget*>(watched), event);
    return false;
  }

 private:
  SkinEngine& engine_;
  Proc proc_;
};

// ownPointer_ is declared before pointer_, so it is built first and the reference binds to a live
// object.
SkinEngine::SkinEngine() : ownPointer_(std::make_unique<SkinSystemPointer>()), pointer_(*ownPointer_) {}

// ownPointer_ stays empty here; the caller's pointer serves for all confinement, release and
// resizing.
SkinEngine::SkinEngine(SkinPointer& pointer) : pointer_(pointer) {}

// A drag still in progress would leave the pointer confined, so it is released once; the drag
// timers go with their slider records.
SkinEngine::~SkinEngine() {
  const bool dragging = std::any_of(sliderTable_.begin(), sliderTable_.end(), [](const SliderRecord& s) { return s.dragging; });
  if (dragging) pointer_.release();
}

// One Hook per procedure lives in hooks_ for the engine's lifetime, and that same Hook is
// installed on every widget that takes the procedure.
void SkinEngine::install(QWidget* widget, Proc proc) {
  auto hook = std::find_if(hooks_.begin(), hooks_.end(), [proc](const auto& h) { return h->proc() == proc; });
  if (hook == hooks_.end()) {
    hooks_.push_back(std::make_unique<Hook>(*this, proc));
    // push_back may reallocate, so the iterator is retaken from the new end instead of being kept.
    hook = hooks_.end() - 1;
  }
  widget->installEventFilter(hook->get());
}

// ---- anchors ----

void SkinEngine::RegisterAnchor(QWidget* child, bool anchorLeft, bool anchorTop, bool anchorRight, bool anchorBottom) {
  // Anchoring is relative to a parent, so a null child or one without a parent is ignored.
  if (!child || !child->parentWidget()) return;
  QWidget* parent = child->parentWidget();
  const QRect c = WindowRect(child);
  const QRect p = WindowRect(parent);
  AnchorDistances d;
  d.left = ClientLeft(child);
  d.top = ClientTop(child);
  // Gaps run from the parent's outer right and bottom edges less one border, which makes them
  // distances to the client edges; e.g. parent frame right 910, border 5, child right 850 gives
  // 55.
  d.rightGap = TruncateToInt(Right(p) - Right(c) - Border(parent));
  d.bottomGap = TruncateToInt(Bottom(p) - Bottom(c) - Border(parent));
  d.width = c.width();
  d.height = c.height();
  d.anchorLeft = anchorLeft;
  d.anchorTop = anchorTop;
  d.anchorRight = anchorRight;
  d.anchorBottom = anchorBottom;

  // Re-registering overwrites the record in place, so it keeps its position in the table.
  auto record = std::find_if(anchorTable_.begin(), anchorTable_.end(), [child](const AnchorRecord& r) { return r.child == child; });
  if (record != anchorTable_.end()) {
    *record = {parent, child, d};
  } else {
    anchorTable_.push_back({parent, child, d});
  }

  // The layout filter goes on each parent once, however many children are anchored to it.
  const bool hooked = std::any_of(layoutHookTable_.begin(), layoutHookTable_.end(),
                                  [parent](const LayoutHookRecord& r) { return r.parent == parent; });
  if (!hooked) {
    layoutHookTable_.push_back({parent});
    install(parent, &SkinEngine::LayoutProc);
  }
}

void SkinEngine::LayoutProc(QWidget* window, QEvent* event) {
  // On each resize, every record for this parent recomputes its child's geometry from the new
  // client size; records whose child was destroyed are skipped through the null QPointer.
  if (event->type() != QEvent::Resize) return;
  const int cw = window->width();
  const int ch = window->height();
  // Index loop: moving a child may run other filters that register records.
  for (std::size_t i = 0; i < anchorTable_.size(); ++i) {
    // Copied by value because setGeometry can run filters that append to anchorTable_ and so move
    // its elements.
    const AnchorRecord record = anchorTable_[i];
    if (record.parent != window || !record.child) continue;
    const ControlPlace place = AnchoredPlace(record.distances, cw, ch);
    record.child->setGeometry(place.left, place.top, place.width, place.height);
  }
}

std::size_t SkinEngine::anchorRecordCount() const { return anchorTable_.size(); }

// ---- sliders ----

SkinEngine::SliderRecord* SkinEngine::findSlider(const QWidget* thumb) {
  // A null thumb returns at once, so records whose thumb was destroyed (now null QPointers) are
  // never matched; otherwise the first matching record wins.
  if (!thumb) return nullptr;
  for (SliderRecord& s : sliderTable_) {
    if (s.thumb == thumb) return &s;
  }
  return nullptr;
}

const SkinEngine::SliderRecord* SkinEngine::findSlider(const QWidget* thumb) const {
  // Shares the non-const search; nothing is modified through the cast.
  return const_cast<SkinEngine*>(this)->findSlider(thumb);
}

SkinEngine::SliderRecord* SkinEngine::sliderAt(int index) {
  // The index is 1-based, as stored in timer callbacks and host records; an out-of-range index, or
  // a record whose thumb or track is gone, gives null.
  if (index < 1 || static_cast<std::size_t>(index) > sliderTable_.size()) return nullptr;
  SliderRecord& s = sliderTable_[static_cast<std::size_t>(index - 1)];
  return (s.thumb && s.track) ? &s : nullptr;
}

// Puts the thumb's left edge at the value's share of the track's free room; its top stays at
// thumbTop and its size is kept.
void SkinEngine::placeThumb(SliderRecord& s) {
  if (!s.thumb || !s.track) return;
  const int x = SliderThumbLeft(ClientLeft(s.track), WindowRect(s.track).width(), WindowRect(s.thumb).width(),
                                s.minimum, s.maximum, s.current);
  s.thumb->setGeometry(x, s.thumbTop, s.thumb->width(), s.thumb->height());
}

void SkinEngine::showValue(SliderRecord& s) {
  // hasDisplay records that a display was given; the QPointer test skips one destroyed since.
  if (s.hasDisplay && s.display) s.display->setText(QString::number(s.current));
}

void SkinEngine::RegisterSlider(QWidget* thumb, QWidget* track, QLineEdit* display, int minimum, int maximum,
                                int current, int placement) {
  if (!thumb) return;
  // Swap first, then clamp: e.g. minimum 100, maximum 0, current 150 gives the range 0..100 with
  // current 100.
  if (maximum < minimum) std::swap(minimum, maximum);
  current = std::clamp(current, minimum, maximum);

  // An existing slider keeps its track, display, timer and filters; thumbTop changes only for one
  // of the five known placements and only while the track still exists.
  if (SliderRecord* s = findSlider(thumb)) {
    s->minimum = minimum;
    s->maximum = maximum;
    s->current = current;
    s->placement = placement;
    if (s->track) {
      if (auto top = ThumbTopForPlacement(placement, ClientTop(s->track), WindowRect(s->track).height(),
                                          WindowRect(thumb).height())) {
        s->thumbTop = *top;
      }
    }
    placeThumb(*s);
    showValue(*s);
    return;
  }
  // A new slider needs a track; a missing display is allowed.
  if (!track) return;

  SliderRecord s;
  s.thumb = thumb;
  s.track = track;
  s.display = display;
  s.hasDisplay = display != nullptr;
  s.minimum = minimum;
  s.maximum = maximum;
  s.current = current;
  s.placement = placement;
  // An unknown placement leaves a new thumb's top at 0.
  s.thumbTop = ThumbTopForPlacement(placement, ClientTop(track), WindowRect(track).height(), WindowRect(thumb).height())
                   .value_or(0);
  placeThumb(s);
  showValue(s);
  // The index is the record's position after the push_back below; the timer lambda captures it
  // rather than a pointer because later appends can move the record.
  const int index = static_cast<int>(sliderTable_.size()) + 1;
  s.dragTimer = std::make_unique<QTimer>();
  s.dragTimer->setInterval(kDragTickMs);
  QObject::connect(s.dragTimer.get(), &QTimer::timeout, [this, index] { ThumbDragTick(index); });
  install(thumb, &SkinEngine::ThumbProc);
  sliderTable_.push_back(std::move(s));

  // Only the first slider registered on a track gets its release handling, since TrackProc follows
  // the thumb stored here.
  const bool trackHooked = std::any_of(trackHookTable_.begin(), trackHookTable_.end(),
                                       [track](const TrackHookRecord& r) { return r.track == track; });
  if (!trackHooked) {
    trackHookTable_.push_back({track, thumb});
    install(track, &SkinEngine::TrackProc);
  }

  // The parent's resize re-places every slider it hosts; a parentless thumb gets no such filter.
  if (QWidget* parent = thumb->parentWidget()) {
    auto host = std::find_if(sliderHostTable_.begin(), sliderHostTable_.end(),
                             [parent](const SliderHostRecord& r) { return r.parent == parent; });
    if (host == sliderHostTable_.end()) {
      sliderHostTable_.push_back({parent, {index}});
      install(parent, &SkinEngine::SliderHostProc);
    } else {
      host->indexes.push_back(index);
    }
  }
}

bool SkinEngine::SetSliderValue(QWidget* thumb, int value) {
  SliderRecord* s = findSlider(thumb);
  if (!s) return false;
  // The range test comes before clamping, so e.g. 120 on 0..100 stores 100 and returns false.
  const bool inRange = s->minimum <= value && value <= s->maximum;
  s->current = std::clamp(value, s->minimum, s->maximum);
  placeThumb(*s);
  showValue(*s);
  return inRange;
}

std::optional<SkinSliderValues> SkinEngine::sliderValues(const QWidget* thumb) const {
  const SliderRecord* s = findSlider(thumb);
  if (!s) return std::nullopt;
  return SkinSliderValues{s->minimum, s->maximum, s->current};
}

bool SkinEngine::isDragging(const QWidget* thumb) const {
  const SliderRecord* s = findSlider(thumb);
  return s && s->dragging;
}

void SkinEngine::ThumbProc(QWidget* thumb, QEvent* event) {
  SliderRecord* s = findSlider(thumb);
  if (!s) return;
  // Any event seen while the left button is up ends a drag whose release was missed.
  if (!pointer_.leftButtonDown()) s->dragging = false;
  if (IsLeftButton(event, QEvent::MouseButtonPress)) {
    s->dragging = true;
    if (s->track) {
      // The cursor stays over thumb and track together while the button is held.
      const QRect area = WindowRect(thumb).united(WindowRect(s->track));
      // The confined area is the union of thumb and track, shrunk on each side by the thumb's
      // border plus one pixel; the QRect corner form is inclusive, hence the minus one on right
      // and bottom.
      const double inset = Border(thumb) + 1;
      const int left = TruncateToInt(area.x() + inset);
      const int top = TruncateToInt(area.y() + inset);
      const int right = TruncateToInt(Right(area) - inset);
      const int bottom = TruncateToInt(Bottom(area) - inset);
      pointer_.confine(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    }
    // From here on the timer, not mouse moves, drives the thumb.
    s->dragTimer->start();
  } else if (IsLeftButton(event, QEvent::MouseButtonRelease)) {
    // Release ends the drag and frees the pointer; the timer stops itself on its next tick.
    s->dragging = false;
    pointer_.release();
  }
}

void SkinEngine::ThumbDragTick(int index) {
  SliderRecord* s = sliderAt(index);
  // A slider no longer dragging, or whose thumb or track is gone, stops its own timer and frees
  // the pointer; the index is checked again because sliderAt also gives null for a dead record.
  if (!s || !s->dragging) {
    if (index >= 1 && static_cast<std::size_t>(index) <= sliderTable_.size()) {
      sliderTable_[static_cast<std::size_t>(index - 1)].dragTimer->stop();
    }
    pointer_.release();
    return;
  }
  followCursor(*s);
}

// The thumb centres itself under the cursor, within the track, and the value
// follows from where the thumb now stands.
void SkinEngine::followCursor(SliderRecord& s) {
  if (!s.thumb || !s.track) return;
  // The cursor is in track coordinates; ThumbLeftUnderCursor adds the track's left to give a left
  // in the parent's client coordinates.
  const QPoint cursor = s.track->mapFromGlobal(pointer_.position());
  const int trackWidth = WindowRect(s.track).width();
  const int thumbWidth = WindowRect(s.thumb).width();
  const int x = ThumbLeftUnderCursor(cursor.x(), ClientLeft(s.track), trackWidth, thumbWidth);
  s.thumb->setGeometry(x, s.thumbTop, s.thumb->width(), s.thumb->height());
  // The value is read back from the thumb's actual offset from the track on screen; e.g. track 200
  // wide, thumb 20, offset 90, range 0..100 gives 50.
  const int offset = WindowRect(s.thumb).x() - WindowRect(s.track).x();
  s.current = SliderValueAt(offset, trackWidth, thumbWidth, s.minimum, s.maximum);
  showValue(s);
}

void SkinEngine::TrackProc(QWidget* track, QEvent* event) {
  // A left release on the track jumps the track's first registered thumb under the cursor; only
  // the first record for the track is used.
  if (!IsLeftButton(event, QEvent::MouseButtonRelease)) return;
  for (const TrackHookRecord& r : trackHookTable_) {
    if (r.track != track) continue;
    if (SliderRecord* s = findSlider(r.thumb)) followCursor(*s);
    return;
  }
}

void SkinEngine::SliderHostProc(QWidget* window, QEvent* event) {
  if (event->type() != QEvent::Resize) return;
  for (const SliderHostRecord& host : sliderHostTable_) {
    if (host.parent != window) continue;
    // Copied because moving thumbs can run filters that register sliders and grow this table.
    const std::vector<int> indexes = host.indexes;
    for (int index : indexes) {
      // Re-setting the stored value re-places each thumb against the track's geometry after the
      // resize.
      if (SliderRecord* s = sliderAt(index)) SetSliderValue(s->thumb, s->current);
    }
    return;
  }
}

// ---- resize grip ----

void SkinEngine::RegisterGrip(QWidget* panel) {
  if (!panel) return;
  const bool known = std::any_of(gripTable_.begin(), gripTable_.end(), [panel](const GripRecord& r) { return r.panel == panel; });
  if (known) return;
  gripTable_.push_back({panel});
  install(panel, &SkinEngine::GripProc);
}

void SkinEngine::GripProc(QWidget* panel, QEvent* event) {
  // The resize acts on the panel's parent, the window the grip sits in; only grip panels carry
  // this filter, so no lookup is needed.
  if (IsLeftButton(event, QEvent::MouseButtonPress)) pointer_.startResize(panel->parentWidget());
}

}  // namespace lumelo
