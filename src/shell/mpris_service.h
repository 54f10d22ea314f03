// The player on the session bus as an MPRIS 2 media player, so that the
// desktop's media keys, sound menu and applets control it: the service
// "org.mpris.MediaPlayer2.lumelo", object "/org/mpris/MediaPlayer2", with
// the interfaces "org.mpris.MediaPlayer2" and
// "org.mpris.MediaPlayer2.Player". Every call becomes a RemoteCommands call;
// property changes are announced once a second and after each command.
// Times on the bus are microseconds, volume 0.0-1.0. Interface thread only.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include "shell/remote_commands.h"

namespace lumelo {

class MprisPlayerAdaptor;

// The calls' context (for an error answer) is this object's, not its
// adaptors'.
class MprisService : public QObject, protected QDBusContext {
  Q_OBJECT
  friend class MprisPlayerAdaptor;

 public:
  static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.lumelo";
  static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

  explicit MprisService(RemoteCommands& commands, QObject* parent = nullptr);
  ~MprisService() override;

  // Puts the object on `connection` and takes the service name (or, when
  // another player holds it, the name with ".instance<pid>" added). False
  // when there is no bus or neither name could be had.
  bool publish(const QDBusConnection& connection);
  // The service name held, empty before publish.
  const QString& serviceName() const { return serviceName_; }

  // Announces the properties that changed since the last look.
  void refresh();

  RemoteCommands& commands() { return commands_; }
  PlaybackSnapshot snapshot() const { return commands_.snapshot(); }

 private:
  void emitChanged(const QVariantMap& changed);

  RemoteCommands& commands_;
  QDBusConnection connection_{QString()};
  QString serviceName_;
  bool objectRegistered_ = false;
  PlaybackSnapshot last_;
  QTimer poll_;
};

// The bus's words for the player's state: "Playing", "Paused" or "Stopped".
QString MprisPlaybackStatus(int facadeState);
// The loaded track's object path; ".../TrackList/NoTrack" for none.
QString MprisTrackId(int trackNumber);
// mpris:trackid, xesam:title and mpris:length (when known).
QVariantMap MprisMetadata(const PlaybackSnapshot& snapshot);
// The file types and address schemes the player opens.
QStringList MprisMimeTypes();
QStringList MprisUriSchemes();

}  // namespace lumelo
