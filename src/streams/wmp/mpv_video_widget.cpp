/*
 * Implements the two render widgets and the surface that picks between them. Each widget makes a
 * libmpv render context on the player's handle and registers an update callback that, from any
 * thread, queues at most one onUpdate() onto the Qt thread. That call renders only when libmpv
 * reports a new frame. detach() is the one teardown path, reached from the destructor, from the
 * player's aboutToDestroy() and, for OpenGL, from the GL context's destruction: it clears the
 * callback, frees the context, then turns the player's video output off. MpvVideoSurface chooses
 * which widget to make on its first show.
 */
#include "streams/wmp/mpv_video_widget.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QVBoxLayout>

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

#include "streams/wmp/mpv_player.h"
#include "streams/wmp/right_click_hook.h"

namespace lumelo {
namespace {

// A hidden or empty widget still renders, into a picture this small, so the
// core's video output is never left waiting for a surface.
constexpr int kIdleRenderSize = 16;

// Resolver that libmpv calls to load OpenGL functions: it looks them up in whichever Qt context is
// current, which during initializeGL() is the widget's own. With no context current it returns
// null.
void* glProcAddress(void*, const char* name) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

// --- software -------------------------------------------------------------

MpvSoftwareVideoWidget::MpvSoftwareVideoWidget(MpvPlayer& player, QWidget* parent) : QWidget(parent), player_(&player) {
  // The widget paints every pixel itself, with the image or a black fill, so Qt need not clear the
  // background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // An invalid player leaves the widget unattached: no context, no connection, and the video
  // output is never enabled.
  if (!player.isValid()) return;
  const char* api = MPV_RENDER_API_TYPE_SW;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(api)}, {MPV_RENDER_PARAM_INVALID, nullptr}};
  mpv_render_context* context = nullptr;
  // On refusal the widget stays unattached and isAttached() reports false.
  if (mpv_render_context_create(&context, player.handle(), params) < 0) return;
  context_.reset(context);
  mpv_render_context_set_update_callback(
      context,
      [](void* self) {
        auto* widget = static_cast<MpvSoftwareVideoWidget*>(self);
        // exchange() merges bursts of callbacks: only the first one after an onUpdate() queues a
        // call, later ones see true and return, since one render catches up to the newest frame.
        if (!widget->updateQueued_.exchange(true))
          QMetaObject::invokeMethod(widget, &MpvSoftwareVideoWidget::onUpdate, Qt::QueuedConnection);
      },
      this);
  connect(&player, &MpvPlayer::aboutToDestroy, this, &MpvSoftwareVideoWidget::detach);
  player.setVideoOutputEnabled(true);
}

MpvSoftwareVideoWidget::~MpvSoftwareVideoWidget() { detach(); }

void MpvSoftwareVideoWidget::detach() {
  if (!context_) return;
  // No update callback may run once the context is gone.
  mpv_render_context_set_update_callback(context_.get(), nullptr, nullptr);
  context_.reset();
  // player_ is a QPointer, so once the player is gone nothing is turned off. During
  // aboutToDestroy() the player still exists and is told.
  if (player_) player_->setVideoOutputEnabled(false);
}

void MpvSoftwareVideoWidget::onUpdate() {
  // Cleared before rendering, so a frame announced while render() runs queues a fresh call instead
  // of being lost.
  updateQueued_.store(false);
  // update() returns flags; without MPV_RENDER_UPDATE_FRAME there is no new picture and nothing is
  // rendered.
  if (context_ && (mpv_render_context_update(context_.get()) & MPV_RENDER_UPDATE_FRAME)) render();
}

void MpvSoftwareVideoWidget::render() {
  if (!context_) return;
  const bool showing = isVisible() && !size().isEmpty();
  // Example: a 640x360 widget at ratio 1.5 renders 960x540 pixels, while a hidden or zero-sized
  // one renders 16x16.
  const QSize target = showing ? size() * devicePixelRatioF() : QSize(kIdleRenderSize, kIdleRenderSize);
  // The image is reallocated only when the target size changes; otherwise libmpv overwrites its
  // pixels in place.
  if (frame_.size() != target) frame_ = QImage(target, QImage::Format_RGB32);
  // Format_RGB32 holds each pixel as the 32-bit value 0xffRRGGBB: bytes
  // B, G, R, X in memory on a little-endian machine.
  int size[2] = {target.width(), target.height()};
  // A big-endian machine holds the same 32-bit value as bytes X, R, G, B, which libmpv names 0rgb.
  const char* format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "bgr0" : "0rgb";
  // Rows may be padded, so the image's real bytes per line is passed rather than width times four.
  std::size_t stride = static_cast<std::size_t>(frame_.bytesPerLine());
  // 0 means return at once instead of waiting for the frame's display time.
  int block = 0;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                               {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(format)},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, frame_.bits()},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv_render_context_render(context_.get(), params) < 0) return;
  ++framesRendered_;
  // A frame rendered while hidden is counted and announced but not painted.
  if (showing) update();
  emit frameRendered();
}

void MpvSoftwareVideoWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // After a resize the image keeps its old size until the next render; meanwhile that stale
  // picture is drawn scaled over a black fill, and with no image at all only black shows.
  if (frame_.isNull() || frame_.size() != size() * devicePixelRatioF()) {
    painter.fillRect(rect(), Qt::black);
    if (!frame_.isNull()) painter.drawImage(rect(), frame_);
    return;
  }
  painter.drawImage(rect(), frame_);
}

void MpvSoftwareVideoWidget::resizeEvent(QResizeEvent*) {
  // Redraw the current picture at the new size.
  if (context_) render();
}

// --- OpenGL ---------------------------------------------------------------

MpvGlVideoWidget::MpvGlVideoWidget(MpvPlayer& player, QWidget* parent) : QOpenGLWidget(parent), player_(&player) {
  // The render context is made later, in initializeGL(), once Qt has a GL context that can be made
  // current.
  connect(&player, &MpvPlayer::aboutToDestroy, this, &MpvGlVideoWidget::detach);
}

MpvGlVideoWidget::~MpvGlVideoWidget() { detach(); }

void MpvGlVideoWidget::initializeGL() {
  // Runs again whenever the widget's GL context is recreated; an existing render context, a
  // vanished player or an invalid core ends it here.
  if (context_ || !player_ || !player_->isValid()) return;
  mpv_opengl_init_params glInit{glProcAddress, nullptr};
  const char* api = MPV_RENDER_API_TYPE_OPENGL;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(api)},
                               {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  mpv_render_context* context = nullptr;
  if (mpv_render_context_create(&context, player_->handle(), params) < 0) return;
  context_.reset(context);
  mpv_render_context_set_update_callback(
      context,
      [](void* self) {
        auto* widget = static_cast<MpvGlVideoWidget*>(self);
        if (!widget->updateQueued_.exchange(true))
          QMetaObject::invokeMethod(widget, &MpvGlVideoWidget::onUpdate, Qt::QueuedConnection);
      },
      this);
  // The GL context may go before the widget (reparenting to another window).
  connect(this->context(), &QOpenGLContext::aboutToBeDestroyed, this, &MpvGlVideoWidget::detach, Qt::DirectConnection);
  // Tells libmpv each time a frame reached the screen, which libmpv uses for its frame timing.
  connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
    if (context_) mpv_render_context_report_swap(context_.get());
  });
  player_->setVideoOutputEnabled(true);
}

void MpvGlVideoWidget::detach() {
  if (!context_) return;
  mpv_render_context_set_update_callback(context_.get(), nullptr, nullptr);
  // Freeing releases GL objects: the widget's context must be current.
  makeCurrent();
  context_.reset();
  doneCurrent();
  if (player_) player_->setVideoOutputEnabled(false);
}

void MpvGlVideoWidget::onUpdate() {
  updateQueued_.store(false);
  // Only schedules a repaint; the render itself happens in paintGL(), where the widget's context
  // is current.
  if (context_ && (mpv_render_context_update(context_.get()) & MPV_RENDER_UPDATE_FRAME)) update();
}

void MpvGlVideoWidget::paintGL() {
  if (!context_) return;
  const qreal ratio = devicePixelRatioF();
  // Size in device pixels: a 400x300 widget at ratio 2 gives an 800x600 framebuffer. The last
  // field 0 leaves the internal format to libmpv.
  mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * ratio),
                     static_cast<int>(height() * ratio), 0};
  // Qt's default framebuffer has its origin at the bottom, so the picture is flipped.
  int flipY = 1;
  int block = 0;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                               {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  mpv_render_context_render(context_.get(), params);
}

// --- choice -----------------------------------------------------------------

bool CanUseGlVideo() {
  const QString platform = QGuiApplication::platformName();
  // Headless platforms have no window surface to put GL on, so no probe is attempted.
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  // A context that is created but cannot be made current on an offscreen surface counts as
  // unusable; both objects go on return.
  return context.create() && context.makeCurrent(&surface);
}

MpvVideoSurface::MpvVideoSurface(MpvPlayer& player, QWidget* parent) : QWidget(parent), player_(&player) {
  auto* layout = new QVBoxLayout(this);
  // No margins, so the video widget added later fills the surface exactly.
  layout->setContentsMargins(0, 0, 0, 0);
}

void MpvVideoSurface::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show creates a widget; later shows, or a surface whose player is gone, do
  // nothing.
  if (video_ || !player_) return;
  // Static, so the GL probe runs once per process, at the first show of any surface, and its
  // answer holds for every later surface.
  static const bool gl = CanUseGlVideo();
  QWidget* video = gl ? static_cast<QWidget*>(new MpvGlVideoWidget(*player_, this))
                      : static_cast<QWidget*>(new MpvSoftwareVideoWidget(*player_, this));
  video_ = video;
  layout()->addWidget(video);
  // The surface may have been hooked before this child existed, and hooking covers only widgets
  // present at that time, so the surface's handler is installed on the new widget as well.
  if (const RightClickHookRecord* hooked = RightClickHookTable::instance().find(this))
    installRightClickHook(video, hooked->handler);
  // Shown explicitly because it joins a parent that is already visible.
  video->show();
}

QWidget* CreateMpvVideoWidget(MpvPlayer& player, QWidget* parent) { return new MpvVideoSurface(player, parent); }

}  // namespace lumelo
