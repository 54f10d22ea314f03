/*
 * Puts the player on the session bus through two adaptors owned by MprisService: the root adaptor
 * answers identity, raise and quit, and the player adaptor turns each bus method into a
 * RemoteCommands call and reads every property from a fresh snapshot. After each command, and on a
 * one-second timer that publish starts, refresh compares the new snapshot with the last one and
 * sends one PropertiesChanged signal that names only the player properties whose bus value
 * differs. Nothing is announced until publish holds a service name. Snapshot times in seconds
 * become whole microseconds on the bus.
 */
#include "shell/mpris_service.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QUrl>

#include <cmath>

#include "shell/open_targets.h"
#include "streams/player_state_codes.h"

namespace lumelo {
namespace {

// Seconds to microseconds; snapshot times are seconds, bus times are integer microseconds.
constexpr double kMicroseconds = 1e6;
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Buffering counts as pausable along with playing and paused; any other state code cannot pause.
bool CanPause(const PlaybackSnapshot& s) {
  return s.state == kStatePlaying || s.state == kStatePaused || s.state == kStateBuffering;
}

// Seeking needs a known length: a track reporting length 0 or less gives CanSeek false even while
// playing, and Seek and SetPosition then do nothing.
bool CanSeek(const PlaybackSnapshot& s) {
  return (s.state == kStatePlaying || s.state == kStatePaused) && s.length > 0;
}

// Rounded, not truncated: 2.5 s gives 2,500,000 and 0.0000004 s gives 0.
qlonglong Microseconds(double seconds) { return static_cast<qlonglong>(std::llround(seconds * kMicroseconds)); }

}  // namespace

// Buffering is reported as "Playing"; every code not listed, stopped included, reads "Stopped".
QString MprisPlaybackStatus(int facadeState) {
  switch (facadeState) {
    case kStatePlaying:
    case kStateBuffering:
      return QStringLiteral("Playing");
    case kStatePaused:
      return QStringLiteral("Paused");
    default:
      return QStringLiteral("Stopped");
  }
}

// A negative number means no track; otherwise the number goes into the path, e.g. 7 gives
// "/org/lumelo/track/7". SetPosition compares a caller's id against this string.
QString MprisTrackId(int trackNumber) {
  if (trackNumber < 0) return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
  return QStringLiteral("/org/lumelo/track/%1").arg(trackNumber);
}

QVariantMap MprisMetadata(const PlaybackSnapshot& s) {
  QVariantMap metadata;
  // The id is sent with the object-path type, not as a plain string; with no track the map holds
  // only the NoTrack id.
  metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(MprisTrackId(s.trackNumber))));
  if (s.trackNumber < 0) return metadata;
  metadata.insert(QStringLiteral("xesam:title"), s.title);
  // Length is left out when not above zero, so a track of unknown length carries only its id and
  // title.
  if (s.length > 0) metadata.insert(QStringLiteral("mpris:length"), Microseconds(s.length));
  return metadata;
}

// Only advertised through SupportedMimeTypes; OpenUri does not check types against this list.
QStringList MprisMimeTypes() {
  return {
      QStringLiteral("audio/mpeg"),        QStringLiteral("audio/mp4"),
      QStringLiteral("audio/aac"),         QStringLiteral("audio/flac"),
      QStringLiteral("audio/ogg"),         QStringLiteral("audio/x-vorbis+ogg"),
      QStringLiteral("audio/x-opus+ogg"),  QStringLiteral("audio/x-wav"),
      QStringLiteral("audio/x-ms-wma"),    QStringLiteral("audio/x-matroska"),
      QStringLiteral("audio/webm"),        QStringLiteral("audio/ac3"),
      QStringLiteral("audio/AMR"),         QStringLiteral("audio/x-ape"),
      QStringLiteral("audio/x-mpegurl"),   QStringLiteral("application/vnd.apple.mpegurl"),
      QStringLiteral("audio/x-scpls"),     QStringLiteral("video/mp4"),
      QStringLiteral("video/mpeg"),        QStringLiteral("video/mp2t"),
      QStringLiteral("video/x-msvideo"),   QStringLiteral("video/x-matroska"),
      QStringLiteral("video/webm"),        QStringLiteral("video/ogg"),
      QStringLiteral("video/quicktime"),   QStringLiteral("video/3gpp"),
      QStringLiteral("video/x-flv"),       QStringLiteral("video/x-ms-wmv"),
      QStringLiteral("video/x-ms-asf"),    QStringLiteral("application/vnd.rn-realmedia"),
  };
}

// Lower case on purpose: OpenUri lowercases the URL's scheme before looking it up here.
QStringList MprisUriSchemes() {
  return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
          QStringLiteral("mms"),  QStringLiteral("rtsp"), QStringLiteral("rtmp")};
}

// org.mpris.MediaPlayer2
class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ canQuit)
  Q_PROPERTY(bool CanRaise READ canRaise)
  Q_PROPERTY(bool HasTrackList READ hasTrackList)
  Q_PROPERTY(QString Identity READ identity)
  Q_PROPERTY(QString DesktopEntry READ desktopEntry)
  Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

 public:
  // Created as the service's child; registerObject with ExportAdaptors puts its properties and
  // slots on the bus.
  explicit MprisRootAdaptor(MprisService* service) : QDBusAbstractAdaptor(service), service_(service) {}

  bool canQuit() const { return true; }
  bool canRaise() const { return true; }
  bool hasTrackList() const { return false; }
  QString identity() const { return QStringLiteral("Lumelo"); }
  QString desktopEntry() const { return QStringLiteral("lumelo"); }
  QStringList supportedUriSchemes() const { return MprisUriSchemes(); }
  QStringList supportedMimeTypes() const { return MprisMimeTypes(); }

 public slots:
  void Raise() { service_->commands().raise(); }
  // After the answer has gone: quitting takes the windows down.
  void Quit() {
    // The service pointer is captured by value and quit runs on a later pass of the event loop.
    QMetaObject::invokeMethod(service_, [service = service_] { service->commands().quit(); }, Qt::QueuedConnection);
  }

 private:
  MprisService* service_;
};

// org.mpris.MediaPlayer2.Player
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
  Q_PROPERTY(double Rate READ rate WRITE setRate)
  Q_PROPERTY(double MinimumRate READ rate)
  Q_PROPERTY(double MaximumRate READ rate)
  Q_PROPERTY(QVariantMap Metadata READ metadata)
  Q_PROPERTY(double Volume READ volume WRITE setVolume)
  Q_PROPERTY(qlonglong Position READ position)
  Q_PROPERTY(bool CanGoNext READ canGoNext)
  Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
  Q_PROPERTY(bool CanPlay READ canPlay)
  Q_PROPERTY(bool CanPause READ canPause)
  Q_PROPERTY(bool CanSeek READ canSeek)
  Q_PROPERTY(bool CanControl READ canControl)

 public:
  explicit MprisPlayerAdaptor(MprisService* service) : QDBusAbstractAdaptor(service), service_(service) {}

  QString playbackStatus() const { return MprisPlaybackStatus(now().state); }
  // The player plays at its own speed only.
  double rate() const { return 1.0; }
  // Writes to Rate are accepted and ignored, so Rate stays 1.0.
  void setRate(double) {}
  QVariantMap metadata() const { return MprisMetadata(now()); }
  // Snapshot volume 0-100 becomes 0.0-1.0 on the bus, e.g. 35 gives 0.35.
  double volume() const { return now().volume / 100.0; }
  void setVolume(double volume) {
    // A NaN request is dropped; other values are clamped and rounded, so 1.7 sets 100, -0.2 sets 0
    // and 0.456 sets 46.
    if (std::isnan(volume)) return;
    service_->commands().setVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
    // Refreshes at once so the new Volume is announced without waiting for the timer.
    service_->refresh();
  }
  // Read on demand only; refresh never announces Position, and seeks report it through Seeked.
  qlonglong position() const { return Microseconds(now().position); }
  bool canGoNext() const { return now().canGoNext; }
  bool canGoPrevious() const { return now().canGoPrevious; }
  bool canPlay() const { return now().canPlay; }
  bool canPause() const { return CanPause(now()); }
  bool canSeek() const { return CanSeek(now()); }
  bool canControl() const { return true; }

 public slots:
  void Next() { run([](RemoteCommands& c) { c.next(); }); }
  void Previous() { run([](RemoteCommands& c) { c.previous(); }); }
  void Pause() { run([](RemoteCommands& c) { c.pause(); }); }
  void PlayPause() { run([](RemoteCommands& c) { c.playPause(); }); }
  void Stop() { run([](RemoteCommands& c) { c.stop(); }); }
  void Play() { run([](RemoteCommands& c) { c.play(); }); }

  // Offset is relative and may be negative. At 10 s, -30,000,000 clamps to 0; at 200 s of a 210 s
  // track, +15,000,000 gives 215 > 210 and moves to the next track instead.
  void Seek(qlonglong Offset) {
    const PlaybackSnapshot s = now();
    if (!CanSeek(s)) return;
    const double target = std::max(0.0, s.position + Offset / kMicroseconds);
    if (target > s.length) {
      Next();
      return;
    }
    seekTo(target);
  }

  // Absolute position; ignored when the id names another track or the target lies outside 0 to
  // length, with no move to the next track.
  void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    const PlaybackSnapshot s = now();
    if (!CanSeek(s) || TrackId.path() != MprisTrackId(s.trackNumber)) return;
    const double target = Position / kMicroseconds;
    if (target < 0 || target > s.length) return;
    seekTo(target);
  }

  void OpenUri(const QString& Uri) {
    const QUrl url(Uri);
    if (!url.isValid() || !MprisUriSchemes().contains(url.scheme().toLower())) {
      // The error goes out through the service's QDBusContext, whose protected members the friend
      // declaration opens to this adaptor.
      service_->sendErrorReply(QDBusError::NotSupported, QStringLiteral("Lumelo does not open this address"));
      return;
    }
    // AbsoluteTargets makes a local "file:" URL a path and keeps other addresses as they are; the
    // root folder only serves as the base for relative arguments.
    run([targets = AbsoluteTargets({Uri}, QDir::rootPath())](RemoteCommands& c) { c.open(targets); });
  }

 signals:
  void Seeked(qlonglong Position);

 private:
  PlaybackSnapshot now() const { return service_->snapshot(); }

  template <typename Command>
  void run(Command command) {
    // The command runs first and refresh follows, so what it changed is announced at once rather
    // than on the next tick.
    command(service_->commands());
    service_->refresh();
  }

  void seekTo(double seconds) {
    // Commands take whole seconds: 12.6 s seeks to 13 and Seeked reports 13,000,000, not the
    // requested microseconds.
    const int whole = static_cast<int>(std::lround(seconds));
    service_->commands().seekTo(whole);
    emit Seeked(Microseconds(whole));
    service_->refresh();
  }

  MprisService* service_;
};

MprisService::MprisService(RemoteCommands& commands, QObject* parent) : QObject(parent), commands_(commands) {
  // Both adaptors must exist before publish, because registerObject exports only the adaptors
  // present then; the timer is configured here but started by publish.
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this);
  poll_.setInterval(1000);
  connect(&poll_, &QTimer::timeout, this, &MprisService::refresh);
}

MprisService::~MprisService() {
  // Releases only what publish obtained: the name if one was taken and the object if it was
  // registered.
  if (!serviceName_.isEmpty()) connection_.unregisterService(serviceName_);
  if (objectRegistered_) connection_.unregisterObject(QString::fromLatin1(kObjectPath));
}

bool MprisService::publish(const QDBusConnection& connection) {
  // A second publish after the object is registered returns false and changes nothing.
  if (!connection.isConnected() || objectRegistered_) return false;
  // Kept so the destructor and emitChanged use the same bus.
  connection_ = connection;
  if (!connection_.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors))
    return false;
  objectRegistered_ = true;
  const QString name = QString::fromLatin1(kServiceName);
  // Tries the shared name first, then a per-process one, e.g. pid 4321 gives
  // "org.mpris.MediaPlayer2.lumelo.instance4321"; the first success wins.
  for (const QString& candidate :
       {name, name + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid())}) {
    if (connection_.registerService(candidate)) {
      serviceName_ = candidate;
      break;
    }
  }
  // When neither name is taken, the object stays registered until the destructor and refresh stays
  // silent.
  if (serviceName_.isEmpty()) return false;
  // Baseline snapshot, so the first refresh after publishing reports only changes made since.
  last_ = commands_.snapshot();
  poll_.start();
  return true;
}

void MprisService::refresh() {
  if (serviceName_.isEmpty()) return;
  const PlaybackSnapshot now = commands_.snapshot();
  // last_ moves forward before anything is sent, so each change is announced once.
  const PlaybackSnapshot before = last_;
  last_ = now;
  QVariantMap changed;
  if (MprisPlaybackStatus(now.state) != MprisPlaybackStatus(before.state))
    changed.insert(QStringLiteral("PlaybackStatus"), MprisPlaybackStatus(now.state));
  // Lengths are compared after conversion, so differences smaller than half a microsecond do not
  // count as a new track.
  if (now.trackNumber != before.trackNumber || now.title != before.title ||
      Microseconds(now.length) != Microseconds(before.length))
    changed.insert(QStringLiteral("Metadata"), MprisMetadata(now));
  if (now.volume != before.volume) changed.insert(QStringLiteral("Volume"), now.volume / 100.0);
  const auto flag = [&changed](const char* name, bool after, bool was) {
    if (after != was) changed.insert(QString::fromLatin1(name), after);
  };
  flag("CanGoNext", now.canGoNext, before.canGoNext);
  flag("CanGoPrevious", now.canGoPrevious, before.canGoPrevious);
  flag("CanPlay", now.canPlay, before.canPlay);
  // The derived values are compared, not the raw state: playing to paused changes PlaybackStatus
  // but leaves CanPause and CanSeek unannounced.
  flag("CanPause", CanPause(now), CanPause(before));
  flag("CanSeek", CanSeek(now), CanSeek(before));
  // At most one signal per refresh, and none when nothing changed.
  if (!changed.isEmpty()) emitChanged(changed);
}

void MprisService::emitChanged(const QVariantMap& changed) {
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                   QStringLiteral("org.freedesktop.DBus.Properties"),
                                                   QStringLiteral("PropertiesChanged"));
  // Arguments are the player interface, the changed values and an empty list of invalidated names.
  signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
  connection_.send(signal);
}

}  // namespace lumelo

#include "mpris_service.moc"
