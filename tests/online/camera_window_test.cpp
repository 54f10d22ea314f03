// The camera window in the video window: connecting on the first showing of
// the camera view and on every size change after, the capture buttons, the
// two files in the user's Pictures and Videos folders. The window's logic
// runs on a capture back end of the test's own (these machines have no
// camera); the Qt Multimedia back end is checked to find no device and to
// stay quiet.
#include "online/camera_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "event_wait.h"
#include "online/function_window.h"
#include "online/qt_capture_backend.h"
#include "online/video_window.h"
#include "shell/player_proxy.h"
#include "skin/design_controls.h"
#include "temp_dir.h"

namespace lumelo {
namespace {

// What the test's capture back end was asked, in order.
struct CaptureLog {
  std::vector<std::string> calls;
  int devices = 1;
  int frames = 0;  // frames saved so far; each has a colour of its own
  std::vector<QWidget*> windows;
};

QRgb FrameColour(int frame) { return frame % 2 ? 0x3080C0 : 0xC08030; }

class TestCaptureDevice : public CaptureDevice {
 public:
  TestCaptureDevice(CaptureLog& log, QWidget* parent, const QRect& area) : log_(log), window_(new QWidget(parent)) {
    window_->setGeometry(area);
    window_->show();
    log_.windows.push_back(window_);
    log_.calls.push_back("create " + std::to_string(area.x()) + "," + std::to_string(area.y()) + " " +
                         std::to_string(area.width()) + "x" + std::to_string(area.height()));
  }
  ~TestCaptureDevice() override {
    std::erase(log_.windows, window_);
    delete window_;
  }
  bool connectDevice(int index) override {
    log_.calls.push_back("connect " + std::to_string(index));
    return index < log_.devices;
  }
  void startPreview(int frameMs) override { log_.calls.push_back("preview " + std::to_string(frameMs)); }
  bool saveFrame(const QString& bmpPath) override {
    log_.calls.push_back("save " + QFileInfo(bmpPath).fileName().toStdString());
    QImage frame(32, 24, QImage::Format_RGB32);
    frame.fill(FrameColour(++log_.frames));
    return frame.save(bmpPath, "BMP");
  }
  bool startRecording(const QString& aviPath) override {
    log_.calls.push_back("record " + QFileInfo(aviPath).fileName().toStdString());
    std::ofstream(aviPath.toStdString(), std::ios::binary) << "RIFF";
    return true;
  }
  void stopCapture() override { log_.calls.push_back("stop"); }
  void disconnectDevice() override { log_.calls.push_back("disconnect"); }

 private:
  CaptureLog& log_;
  QWidget* window_;
};

class TestCaptureBackend : public CaptureBackend {
 public:
  explicit TestCaptureBackend(CaptureLog& log) : log_(log) {}
  std::unique_ptr<CaptureDevice> createCaptureWindow(QWidget* parent, const QRect& area) override {
    return std::make_unique<TestCaptureDevice>(log_, parent, area);
  }

 private:
  CaptureLog& log_;
};

// A home folder of the test's own, so the user's Pictures and Videos
// folders are the test's; neither exists at the start.
class CameraWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = qgetenv("HOME");
    config_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(dir_.path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir_.path() / ".config").string()));
    video_ = std::make_unique<VideoWindow>(player_, &owner_);
    video_->show();
  }
  void TearDown() override {
    video_.reset();
    qputenv("HOME", home_);
    qputenv("XDG_CONFIG_HOME", config_);
  }

  void useTestBackend() {
    camera().capture().setBackend(std::make_unique<TestCaptureBackend>(log_));
  }
  CameraWindow& camera() const { return video_->cameraWindow(); }
  void click(const char* button) const { FindControl<QPushButton>(&video_->functionWindow(), button)->click(); }
  std::filesystem::path picture() const { return dir_.path() / "Pictures" / "lumelo.bmp"; }
  std::filesystem::path recording() const { return dir_.path() / "Videos" / "lumelo.avi"; }
  std::vector<std::string> takeCalls() { return std::exchange(log_.calls, {}); }

  test::TempDir dir_;
  QByteArray home_, config_;
  PlayerProxy player_;
  QWidget owner_;
  std::unique_ptr<VideoWindow> video_;
  CaptureLog log_;
};

using Calls = std::vector<std::string>;

TEST_F(CameraWindowTest, FilesAreTheUsersPicturesAndVideosFolders) {
  const CameraFiles files = UserCameraFiles();
  EXPECT_EQ(files.snapshot, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/lumelo.bmp");
  EXPECT_EQ(files.recording, QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + "/lumelo.avi");
  EXPECT_EQ(std::filesystem::path(files.snapshot.toStdString()), picture());
  EXPECT_EQ(std::filesystem::path(files.recording.toStdString()), recording());
}

TEST_F(CameraWindowTest, TheCameraConnectsWhenItsViewFirstShowsAndOnEverySizeChangeAfter) {
  useTestBackend();
  video_->showView(VideoView::kWebPage);
  video_->resize(600, 500);
  test::Pump(20);
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_FALSE(camera().capture().hasCaptureWindow());

  video_->showView(VideoView::kCamera);
  test::Pump(20);
  EXPECT_EQ(camera().geometry(), QRect(0, 0, 598, 498));
  EXPECT_EQ(takeCalls(), Calls({"create 2,2 598x498", "connect 0", "preview 66"}));
  ASSERT_EQ(log_.windows.size(), 1u);
  EXPECT_EQ(log_.windows[0]->parentWidget(), &camera());

  // Resizing the video window in the camera view: the old capture window
  // lets its device go before the new one connects at the new size.
  video_->resize(700, 520);
  test::Pump(20);
  EXPECT_EQ(takeCalls(), Calls({"disconnect", "create 2,2 698x518", "connect 0", "preview 66"}));
  ASSERT_EQ(log_.windows.size(), 1u);
  EXPECT_EQ(log_.windows[0]->geometry(), QRect(2, 2, 698, 518));

  // Another view and back at the same size: the connection stays.
  video_->showView(VideoView::kVideo);
  video_->showView(VideoView::kCamera);
  test::Pump(20);
  EXPECT_TRUE(log_.calls.empty());

  // The window going disconnects the device.
  video_.reset();
  EXPECT_EQ(takeCalls(), Calls({"disconnect"}));
  EXPECT_TRUE(log_.windows.empty());
}

TEST_F(CameraWindowTest, TwoSnapshotsLeaveTheSecond) {
  useTestBackend();
  video_->showView(VideoView::kCamera);
  takeCalls();
  click("截图按钮");
  click("截图按钮");
  EXPECT_EQ(takeCalls(), Calls({"save lumelo.bmp", "save lumelo.bmp"}));
  const QImage saved(QString::fromStdString(picture().string()), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.pixel(5, 5) & 0xFFFFFF, FrameColour(2));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(picture().parent_path()), {}), 1);
}

TEST_F(CameraWindowTest, RecordStartsAfterPendingEventsAndStopIsHarmlessWithoutARecording) {
  useTestBackend();
  video_->showView(VideoView::kCamera);
  takeCalls();
  click("停止按钮");
  EXPECT_EQ(takeCalls(), Calls({"stop"}));
  EXPECT_FALSE(std::filesystem::exists(recording()));

  QTimer::singleShot(0, [this] { log_.calls.push_back("pending event"); });
  click("录制按钮");
  EXPECT_EQ(takeCalls(), Calls({"pending event", "record lumelo.avi"}));
  EXPECT_TRUE(std::filesystem::exists(recording()));
  click("停止按钮");
  click("停止按钮");
  EXPECT_EQ(takeCalls(), Calls({"stop", "stop"}));
}

TEST_F(CameraWindowTest, WithoutADeviceTheButtonsDoNothing) {
  useTestBackend();
  log_.devices = 0;
  // Before the camera view ever showed there is no capture window at all.
  for (const char* button : {"截图按钮", "录制按钮", "停止按钮"}) click(button);
  EXPECT_TRUE(log_.calls.empty());

  video_->showView(VideoView::kCamera);
  EXPECT_EQ(takeCalls(), Calls({"create 2,2 530x453", "connect 0"}));
  for (const char* button : {"截图按钮", "录制按钮", "停止按钮"}) click(button);
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "Pictures"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "Videos"));
  EXPECT_TRUE(camera().isVisible());
}

TEST(CameraRecordingFormatTest, IsAviWithAVideoCodecTheSystemCanEncode) {
  const QMediaFormat format = CameraRecordingFormat();
  EXPECT_EQ(format.fileFormat(), QMediaFormat::AVI);
  EXPECT_EQ(format.videoCodec(), QMediaFormat::VideoCodec::H264);
  EXPECT_EQ(format.audioCodec(), QMediaFormat::AudioCodec::MP3);
  EXPECT_TRUE(format.isSupported(QMediaFormat::Encode));
}

// The Qt Multimedia back end on a machine without a camera.
TEST_F(CameraWindowTest, TheQtMultimediaBackendFindsNoDeviceAndStaysQuiet) {
  QWidget parent;
  parent.resize(200, 150);
  QtCaptureBackend backend;
  std::unique_ptr<CaptureDevice> device = backend.createCaptureWindow(&parent, QRect(2, 2, 198, 148));
  QWidget* window = parent.findChild<QWidget*>(QStringLiteral("My Own Capture Window"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->geometry(), QRect(2, 2, 198, 148));
  EXPECT_FALSE(device->connectDevice(0));
  EXPECT_FALSE(device->saveFrame(QString::fromStdString(picture().string())));
  EXPECT_FALSE(device->startRecording(QString::fromStdString(recording().string())));
  device->stopCapture();
  device->disconnectDevice();
  device.reset();
  EXPECT_EQ(parent.findChild<QWidget*>(QStringLiteral("My Own Capture Window")), nullptr);

  // The program's camera window, shown and pressed.
  video_->showView(VideoView::kCamera);
  test::Pump(20);
  EXPECT_TRUE(camera().capture().hasCaptureWindow());
  EXPECT_FALSE(camera().capture().connected());
  for (const char* button : {"截图按钮", "录制按钮", "停止按钮"}) click(button);
  video_->resize(640, 480);
  test::Pump(20);
  EXPECT_FALSE(camera().capture().connected());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "Pictures"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "Videos"));
}

}  // namespace
}  // namespace lumelo
