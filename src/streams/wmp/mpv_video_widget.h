// Widgets that show the video of one MpvPlayer through libmpv's render API.
//
// Both kinds ask libmpv to render only when it reports a new frame, from a
// call queued onto the Qt thread by libmpv's update callback, and never wait
// for a frame's display time (the UI thread does not block on video). The
// player decides the picture's placement inside the widget (for instance
// whether video is stretched to fit). A widget holds the player's one render
// context while it lives and gives it back when it is destroyed or when the
// player goes first. Qt thread only.
#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <QPointer>
#include <QWidget>

#include <atomic>

#include "streams/wmp/mpv_handle.h"

namespace lumelo {

class MpvPlayer;

// Renders with libmpv's software renderer into a QImage of the widget's size;
// for platforms without OpenGL (the offscreen platform of the tests). It also
// renders while hidden, so that the player never waits for a surface.
class MpvSoftwareVideoWidget : public QWidget {
  Q_OBJECT

 public:
  MpvSoftwareVideoWidget(MpvPlayer& player, QWidget* parent = nullptr);
  ~MpvSoftwareVideoWidget() override;

  // False when libmpv refused the render context (no video is drawn).
  bool isAttached() const { return static_cast<bool>(context_); }
  // The picture last rendered and how many frames were rendered so far.
  const QImage& frame() const { return frame_; }
  int framesRendered() const { return framesRendered_; }

 signals:
  void frameRendered();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onUpdate();
  void render();
  void detach();

  QPointer<MpvPlayer> player_;
  MpvRenderContext context_;
  QImage frame_;
  int framesRendered_ = 0;
  std::atomic<bool> updateQueued_{false};
};

// Renders with OpenGL into a QOpenGLWidget; for a real display (Mesa's
// software GL under Xvfb too). Never create one on the offscreen platform.
class MpvGlVideoWidget : public QOpenGLWidget {
  Q_OBJECT

 public:
  MpvGlVideoWidget(MpvPlayer& player, QWidget* parent = nullptr);
  ~MpvGlVideoWidget() override;

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  void onUpdate();
  void detach();

  QPointer<MpvPlayer> player_;
  MpvRenderContext context_;
  std::atomic<bool> updateQueued_{false};
};

// True when the platform can host MpvGlVideoWidget: a windowing platform
// (not "offscreen" or "minimal") on which an OpenGL context can be made.
bool CanUseGlVideo();

// Holds the place of a player's video widget until it is first shown, and
// only then makes the widget that suits the platform (OpenGL where
// CanUseGlVideo(), the software renderer elsewhere) and fills itself with
// it. A player whose surface was never shown has no video output: audio
// plays, and neither the OpenGL libraries nor a render context are loaded
// for a video window that stays hidden. Right clicks hooked on the surface
// are hooked on the widget too.
class MpvVideoSurface : public QWidget {
  Q_OBJECT

 public:
  MpvVideoSurface(MpvPlayer& player, QWidget* parent = nullptr);

  // The video widget; null until the surface was first shown.
  QWidget* video() const { return video_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPointer<MpvPlayer> player_;
  QPointer<QWidget> video_;
};

// The player's video surface (an MpvVideoSurface), a child of `parent`.
QWidget* CreateMpvVideoWidget(MpvPlayer& player, QWidget* parent);

}  // namespace lumelo
