// The MPRIS service on a private session bus (the test runs under
// dbus-run-session), driven by a client on a second connection, as a
// desktop applet would; the commands behind it are a recording fake.
#include "shell/mpris_service.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <gtest/gtest.h>

#include "event_wait.h"

namespace lumelo {
namespace {

// The MPRIS bus name, object path and interface names the client addresses; the name must match
// what the service claims.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.lumelo");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Stands in for the player: each command is recorded as text, and snapshot returns whatever the
// test has put in now.
class FakeCommands : public RemoteCommands {
 public:
  std::vector<std::string> calls;
  PlaybackSnapshot now;

  void playPause() override { calls.push_back("playPause"); }
  void play() override { calls.push_back("play"); }
  void pause() override { calls.push_back("pause"); }
  void stop() override { calls.push_back("stop"); }
  void next() override { calls.push_back("next"); }
  void previous() override { calls.push_back("previous"); }
  void seekTo(int seconds) override { calls.push_back("seekTo " + std::to_string(seconds)); }
  void setVolume(int volume) override {
    calls.push_back("setVolume " + std::to_string(volume));
    // Also stored, so a Volume read after a Set sees the new value.
    now.volume = volume;
  }
  void open(const QStringList& targets) override { calls.push_back("open " + targets.join('|').toStdString()); }
  void raise() override { calls.push_back("raise"); }
  void quit() override { calls.push_back("quit"); }
  PlaybackSnapshot snapshot() const override { return now; }
};

// Signals the client saw.
class SignalLog : public QObject {
  Q_OBJECT

 public:
  std::vector<QVariantMap> changed;
  std::vector<qlonglong> seeked;

 public slots:
  // Only the Player interface's changes are kept; those of the root interface are dropped.
  void propertiesChanged(const QString& interface, const QVariantMap& properties, const QStringList&) {
    if (interface == kPlayer) changed.push_back(properties);
  }
  void seekedTo(qlonglong position) { seeked.push_back(position); }
};

class MprisServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service publishes on the default session connection and the client uses its own named
    // one, so every call really crosses the bus.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "needs a session bus (dbus-run-session)";
    ASSERT_TRUE(service_.publish(QDBusConnection::sessionBus()));
    ASSERT_EQ(service_.serviceName(), kService);
    ASSERT_TRUE(client_.isConnected());
    // Subscriptions name the service and its path, so the client hears PropertiesChanged and
    // Seeked the way an applet would.
    client_.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), &log_,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    client_.connect(kService, kPath, kPlayer, QStringLiteral("Seeked"), &log_, SLOT(seekedTo(qlonglong)));
  }
  // Dropping the named connection lets the next test's connectToBus with the same name open a
  // fresh connection instead of reusing this one.
  void TearDown() override { QDBusConnection::disconnectFromBus(client_.name()); }

  // The call goes out on the client's connection while this thread's event
  // loop serves it.
  QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    message.setArguments(arguments);
    // The wait below allows longer than the call's 3000 ms timeout, so the watcher finishes even
    // when no reply comes.
    QDBusPendingCallWatcher watcher(client_.asyncCall(message, 3000));
    EXPECT_TRUE(test::WaitUntil([&] { return watcher.isFinished(); }, 5000)) << method.toStdString();
    return watcher.reply();
  }
  QVariant get(const QString& interface, const QString& property) {
    const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {interface, property});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // An error reply carries no arguments; returning an invalid QVariant lets the checks fail
    // instead of reading an empty list.
    if (reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
  }
  QDBusMessage set(const QString& property, const QVariant& value) {
    // Set takes its value as a D-Bus variant, so it is wrapped in QDBusVariant.
    return call(kProperties, QStringLiteral("Set"), {kPlayer, property, QVariant::fromValue(QDBusVariant(value))});
  }
  // Metadata arrives as a marshalled a{sv} map and is demarshalled with qdbus_cast.
  QVariantMap metadata() { return qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata"))); }

  FakeCommands commands_;
  // Declared after commands_ because members are built in order and the service is given the fake
  // at construction.
  MprisService service_{commands_};
  QDBusConnection client_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
  SignalLog log_;
};

TEST_F(MprisServiceTest, TheRootInterfaceNamesThePlayer) {
  EXPECT_EQ(get(kRoot, "Identity").toString(), "Lumelo");
  EXPECT_EQ(get(kRoot, "DesktopEntry").toString(), "lumelo");
  EXPECT_TRUE(get(kRoot, "CanQuit").toBool());
  EXPECT_TRUE(get(kRoot, "CanRaise").toBool());
  EXPECT_FALSE(get(kRoot, "HasTrackList").toBool());
  const QStringList schemes = get(kRoot, "SupportedUriSchemes").toStringList();
  EXPECT_TRUE(schemes.contains("file") && schemes.contains("http")) << schemes.join(',').toStdString();
  const QStringList types = get(kRoot, "SupportedMimeTypes").toStringList();
  EXPECT_TRUE(types.contains("audio/mpeg") && types.contains("audio/x-mpegurl")) << types.join(',').toStdString();

  call(kRoot, "Raise");
  call(kRoot, "Quit");
  ASSERT_TRUE(test::WaitUntil([&] { return commands_.calls.size() == 2; }));
  EXPECT_EQ(commands_.calls, (std::vector<std::string>{"raise", "quit"}));
}

TEST_F(MprisServiceTest, EachButtonMethodReachesItsCommand) {
  const struct {
    const char* method;
    const char* command;
  } cases[] = {{"PlayPause", "playPause"}, {"Play", "play"},   {"Pause", "pause"},
               {"Stop", "stop"},           {"Next", "next"},   {"Previous", "previous"}};
  // Each button method must reply and reach exactly its one command.
  for (const auto& c : cases) {
    commands_.calls.clear();
    const QDBusMessage reply = call(kPlayer, c.method);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << c.method;
    EXPECT_EQ(commands_.calls, std::vector<std::string>{c.command}) << c.method;
  }
}

TEST_F(MprisServiceTest, VolumeIsTheMainWindowsVolumeOverAHundred) {
  commands_.now.volume = 40;
  // The Volume property is the snapshot's 0 to 100 volume divided by 100.
  EXPECT_DOUBLE_EQ(get(kPlayer, "Volume").toDouble(), 0.4);
  const struct {
    double asked;
    const char* command;
  } cases[] = {{0.25, "setVolume 25"}, {1.0, "setVolume 100"}, {1.7, "setVolume 100"}, {-0.5, "setVolume 0"},
               {0.333, "setVolume 33"}};
  // A Set is scaled to 0 to 100 and clamped: 1.7 gives 100, -0.5 gives 0 and 0.333 gives 33.
  for (const auto& c : cases) {
    commands_.calls.clear();
    EXPECT_EQ(set("Volume", c.asked).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(commands_.calls, std::vector<std::string>{c.command}) << c.asked;
  }
  // The fake kept the last Set, 33, so the property now reads 0.33.
  EXPECT_DOUBLE_EQ(get(kPlayer, "Volume").toDouble(), 0.33);
}

TEST_F(MprisServiceTest, MetadataDescribesTheLoadedTrack) {
  QVariantMap none = metadata();
  // With nothing loaded, the track id is the NoTrack path and no title is given.
  EXPECT_EQ(none.value("mpris:trackid").value<QDBusObjectPath>().path(), "/org/mpris/MediaPlayer2/TrackList/NoTrack");
  EXPECT_FALSE(none.contains("xesam:title"));

  commands_.now = {.state = 3, .loaded = true, .trackNumber = 7, .title = QStringLiteral("月亮代表我的心"),
                   .length = 200.5, .position = 12.25, .volume = 50};
  const QVariantMap m = metadata();
  // The track id is built from trackNumber.
  EXPECT_EQ(m.value("mpris:trackid").value<QDBusObjectPath>().path(), "/org/lumelo/track/7");
  EXPECT_EQ(m.value("xesam:title").toString(), QStringLiteral("月亮代表我的心"));
  // Lengths and positions are 64-bit microseconds: 200.5 s gives 200500000, and a position of
  // 12.25 s gives 12250000.
  EXPECT_EQ(m.value("mpris:length").metaType(), QMetaType::fromType<qlonglong>());
  EXPECT_EQ(m.value("mpris:length").toLongLong(), 200500000);
  EXPECT_EQ(get(kPlayer, "Position").toLongLong(), 12250000);
  EXPECT_EQ(get(kPlayer, "PlaybackStatus").toString(), "Playing");
  EXPECT_TRUE(get(kPlayer, "CanSeek").toBool());
  EXPECT_TRUE(get(kPlayer, "CanControl").toBool());
  EXPECT_DOUBLE_EQ(get(kPlayer, "Rate").toDouble(), 1.0);
}

TEST_F(MprisServiceTest, ChangesAreAnnounced) {
  commands_.now.state = 3;
  commands_.now.trackNumber = 2;
  commands_.now.title = "two";
  commands_.now.canGoNext = true;
  // The first announcement holds state, metadata and CanGoNext but not Volume, which had not
  // changed.
  service_.refresh();
  ASSERT_TRUE(test::WaitUntil([&] { return !log_.changed.empty(); }));
  QVariantMap first = log_.changed.back();
  EXPECT_EQ(first.value("PlaybackStatus").toString(), "Playing");
  EXPECT_EQ(qdbus_cast<QVariantMap>(first.value("Metadata")).value("xesam:title").toString(), "two");
  EXPECT_TRUE(first.value("CanGoNext").toBool());
  EXPECT_FALSE(first.contains("Volume"));

  // A command announces at once what it changed.
  log_.changed.clear();
  set("Volume", 0.7);
  ASSERT_TRUE(test::WaitUntil([&] { return !log_.changed.empty(); }));
  EXPECT_EQ(log_.changed.back().keys(), QStringList{"Volume"});
  EXPECT_DOUBLE_EQ(log_.changed.back().value("Volume").toDouble(), 0.7);

  // What changes behind the bus's back shows within the second's poll.
  log_.changed.clear();
  commands_.now.state = 2;
  // Up to three seconds are allowed for a poll to notice state 2.
  ASSERT_TRUE(test::WaitUntil([&] { return !log_.changed.empty(); }, 3000));
  EXPECT_EQ(log_.changed.back().value("PlaybackStatus").toString(), "Paused");
  // Nothing changed, nothing said.
  log_.changed.clear();
  // 1300 ms covers more than one poll.
  test::Pump(1300);
  EXPECT_TRUE(log_.changed.empty());
}

TEST_F(MprisServiceTest, SeekingMovesWithinTheTrackOrGoesOn) {
  // Offsets and positions below are in microseconds, against a position of 10 s in a 100 s track.
  commands_.now = {.state = 3, .loaded = true, .trackNumber = 4, .title = "t", .length = 100, .position = 10};
  const struct {
    const char* what;
    qlonglong offset;
    std::vector<std::string> calls;
  } cases[] = {
      {"forward", 5'000'000, {"seekTo 15"}},
      {"back past the start", -60'000'000, {"seekTo 0"}},
      {"past the end", 95'000'000, {"next"}},
  };
  // A seek before the start is clamped to 0, but one that ends past the length goes to the next
  // track instead: 10 + 95 = 105 s.
  for (const auto& c : cases) {
    commands_.calls.clear();
    call(kPlayer, "Seek", {QVariant::fromValue(c.offset)});
    EXPECT_EQ(commands_.calls, c.calls) << c.what;
  }
  // Seeked is signalled only for the two seeks that stayed in the track, each with its new
  // position in microseconds.
  ASSERT_TRUE(test::WaitUntil([&] { return log_.seeked.size() == 2; }));
  EXPECT_EQ(log_.seeked, (std::vector<qlonglong>{15'000'000, 0}));

  const auto track = QVariant::fromValue(QDBusObjectPath("/org/lumelo/track/4"));
  const auto other = QVariant::fromValue(QDBusObjectPath("/org/lumelo/track/5"));
  const struct {
    const char* what;
    QVariant track;
    qlonglong position;
    std::vector<std::string> calls;
  } positions[] = {
      {"to 42 s", track, 42'000'000, {"seekTo 42"}},
      {"another track", other, 42'000'000, {}},
      {"before the start", track, -1, {}},
      {"after the end", track, 100'000'001, {}},
  };
  // SetPosition acts only for the current track's id and a position from 0 to the length;
  // otherwise it does nothing.
  for (const auto& p : positions) {
    commands_.calls.clear();
    call(kPlayer, "SetPosition", {p.track, QVariant::fromValue(p.position)});
    EXPECT_EQ(commands_.calls, p.calls) << p.what;
  }

  // Nothing to seek in: nothing happens.
  commands_.now.state = 0;
  commands_.calls.clear();
  call(kPlayer, "Seek", {QVariant::fromValue(qlonglong{5'000'000})});
  EXPECT_TRUE(commands_.calls.empty());
}

TEST_F(MprisServiceTest, OpenUriOpensFilesAndAddressesOnly) {
  // A file URI is percent-decoded into a path before it is opened.
  call(kPlayer, "OpenUri", {QStringLiteral("file:///music/%E6%AD%8C.mp3")});
  call(kPlayer, "OpenUri", {QStringLiteral("http://h/x.mp3")});
  EXPECT_EQ(commands_.calls,
            (std::vector<std::string>{"open " + QStringLiteral("/music/歌.mp3").toStdString(), "open http://h/x.mp3"}));
  commands_.calls.clear();
  // An smb URI is refused with the NotSupported error and reaches no command.
  const QDBusMessage refused = call(kPlayer, "OpenUri", {QStringLiteral("smb://server/share/a.mp3")});
  EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.NotSupported");
  EXPECT_TRUE(commands_.calls.empty());
}

// Of the states checked, 1 and 3 read as Playing, 2 as Paused, and 0, 4 and 5 as Stopped.
TEST(MprisServiceWords, StatesAndTrackIds) {
  const struct {
    int state;
    const char* status;
  } states[] = {{0, "Stopped"}, {1, "Playing"}, {2, "Paused"}, {3, "Playing"}, {4, "Stopped"}, {5, "Stopped"}};
  for (const auto& s : states) EXPECT_EQ(MprisPlaybackStatus(s.state), s.status) << s.state;
  EXPECT_EQ(MprisTrackId(12), "/org/lumelo/track/12");
  PlaybackSnapshot unknownLength{.trackNumber = 1, .title = "live", .length = 0};
  // A length of 0 leaves mpris:length out of the metadata instead of announcing a zero length.
  EXPECT_FALSE(MprisMetadata(unknownLength).contains("mpris:length"));
}

}  // namespace
}  // namespace lumelo

#include "mpris_service_test.moc"
