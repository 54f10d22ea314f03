/*
 * Builds the camera capture on Qt Multimedia. createCaptureWindow makes a QtCaptureDevice, which
 * owns a CapturePreview widget from the start but makes no multimedia object until connectDevice
 * picks a video input. connectDevice wires the camera, video sink, recorder and optional audio
 * input into one QMediaCaptureSession. The sink only flags that a fresh frame exists, and
 * startPreview's timer copies the latest frame into the preview at its own rate. saveFrame and
 * startRecording use the same sink and recorder, so they return false until connectDevice has run.
 * disconnectDevice tears everything down, and the destructor calls it.
 */
#include "online/qt_capture_backend.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QCameraDevice>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace lumelo {
namespace {

// The capture window's picture: the last frame, stretched over the whole
// area as the capture window scales its preview.
class CapturePreview : public QWidget {
 public:
  explicit CapturePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("My Own Capture Window"));
    // paintEvent always covers the whole rect, with black or with the frame, so the opaque-paint
    // attribute lets Qt skip clearing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // update() only schedules a repaint, so several frames set between two paints cost one paint.
  void setFrame(QImage frame) {
    frame_ = std::move(frame);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (frame_.isNull()) {
      painter.fillRect(rect(), Qt::black);
      return;
    }
    // Drawing into rect() scales the frame to the widget's size without keeping its aspect ratio.
    painter.drawImage(rect(), frame_);
  }

 private:
  QImage frame_;
};

class QtCaptureDevice : public CaptureDevice {
 public:
  // The preview is shown at once at `area`, before any device is connected, and paints black until
  // the first frame arrives.
  QtCaptureDevice(QWidget* parent, const QRect& area) : preview_(new CapturePreview(parent)) {
    preview_->setGeometry(area);
    preview_->show();
  }

  // Disconnecting first destroys the timer, whose slot uses preview_, before the widget goes.
  // preview_ is a QPointer, so if the parent has already deleted the widget, this deletes null and
  // does nothing.
  ~QtCaptureDevice() override {
    disconnectDevice();
    delete preview_;
  }

  bool connectDevice(int index) override {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    // An index outside the current inputs makes nothing. With two cameras, indexes 0 and 1 connect
    // and 2 returns false.
    if (index < 0 || index >= inputs.size()) return false;
    camera_ = std::make_unique<QCamera>(inputs.at(index));
    sink_ = std::make_unique<QVideoSink>();
    recorder_ = std::make_unique<QMediaRecorder>();
    session_ = std::make_unique<QMediaCaptureSession>();
    session_->setCamera(camera_.get());
    session_->setVideoSink(sink_.get());
    session_->setRecorder(recorder_.get());
    // Recordings carry sound when there is a microphone, as capture does by default.
    if (!QMediaDevices::defaultAudioInput().isNull()) {
      audio_ = std::make_unique<QAudioInput>();
      session_->setAudioInput(audio_.get());
    }
    // The slot only sets a flag. The frame is converted on the preview timer, so there is at most
    // one conversion per tick however fast the camera delivers.
    QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(), [this] { freshFrame_ = true; });
    camera_->start();
    return true;
  }

  // Without a sink from connectDevice nothing starts. With frameMs 40 the preview updates at most
  // 25 times a second.
  void startPreview(int frameMs) override {
    if (!sink_ || !preview_) return;
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(frameMs);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
      // preview_ is checked because the QPointer turns null once the parent deletes the widget.
      if (!freshFrame_ || !preview_) return;
      freshFrame_ = false;
      preview_->setFrame(sink_->videoFrame().toImage());
    });
    timer_->start();
  }

  // Reads the sink's current frame, not the preview's copy, so it works without startPreview. It
  // is false before any frame arrives or when the BMP cannot be written.
  bool saveFrame(const QString& bmpPath) override {
    if (!sink_) return false;
    const QImage frame = sink_->videoFrame().toImage();
    return !frame.isNull() && frame.save(bmpPath, "BMP");
  }

  // The result only says that recording was requested. Later recorder errors are not seen here.
  bool startRecording(const QString& aviPath) override {
    if (!recorder_) return false;
    recorder_->setMediaFormat(CameraRecordingFormat());
    recorder_->setOutputLocation(QUrl::fromLocalFile(aviPath));
    recorder_->record();
    return true;
  }

  void stopCapture() override {
    if (recorder_ && recorder_->recorderState() != QMediaRecorder::StoppedState) recorder_->stop();
  }

  // Every reset on an empty pointer does nothing, so a second call, or a call before
  // connectDevice, leaves the same empty state. The timer goes first so that no tick reads a sink
  // being destroyed.
  void disconnectDevice() override {
    timer_.reset();
    stopCapture();
    if (camera_) camera_->stop();
    // The session refers to the others: it goes first.
    session_.reset();
    audio_.reset();
    recorder_.reset();
    sink_.reset();
    camera_.reset();
    freshFrame_ = false;
  }

 private:
  QPointer<CapturePreview> preview_;
  std::unique_ptr<QCamera> camera_;
  std::unique_ptr<QVideoSink> sink_;
  std::unique_ptr<QMediaRecorder> recorder_;
  std::unique_ptr<QAudioInput> audio_;
  std::unique_ptr<QMediaCaptureSession> session_;
  std::unique_ptr<QTimer> timer_;
  // Set by the sink's frame signal and cleared when the preview takes the frame.
  bool freshFrame_ = false;
};

}  // namespace

// Asks which encoders exist for AVI and picks H.264 and MP3 only when they are listed. With no
// video codec listed, the format keeps its default codec.
QMediaFormat CameraRecordingFormat() {
  QMediaFormat format(QMediaFormat::AVI);
  const auto video = format.supportedVideoCodecs(QMediaFormat::Encode);
  if (!video.isEmpty())
    format.setVideoCodec(video.contains(QMediaFormat::VideoCodec::H264) ? QMediaFormat::VideoCodec::H264 : video.first());
  // Qt checks a format with its sound codec even when there is no sound.
  const auto audio = format.supportedAudioCodecs(QMediaFormat::Encode);
  if (!audio.isEmpty())
    format.setAudioCodec(audio.contains(QMediaFormat::AudioCodec::MP3) ? QMediaFormat::AudioCodec::MP3 : audio.first());
  return format;
}

// Each call makes a new device with its own preview in `parent`. Deleting the device deletes that
// widget too.
std::unique_ptr<CaptureDevice> QtCaptureBackend::createCaptureWindow(QWidget* parent, const QRect& area) {
  return std::make_unique<QtCaptureDevice>(parent, area);
}

}  // namespace lumelo
