// One player per user: a second start hands its targets to the running
// player over a local socket and ends; the running player opens them and
// comes to the front.
//
// The socket lives in the user's runtime folder and only the user may use
// it. Which start becomes the running player is decided under a lock file
// beside the socket, so two starts at the same moment cannot both listen.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace lumelo {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `socketPath` is a full path ("/run/user/1000/lumelo.socket").
  explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
  ~SingleInstance() override;

  // "lumelo.socket" in the user's runtime folder.
  static QString defaultSocketPath();

  enum class Outcome {
    kListening,   // this is the running player now: openRequested follows later starts
    kHandedOver,  // a running player took the targets; this start should end
    kNoAnswer,    // a player holds the socket but did not take the targets in time
    kAlone,       // no player runs and the socket could not be made: run without
  };

  // Blocks for at most about `timeoutMs`, with or without an event loop
  // (any thread); listening needs this object's thread's event loop.
  Outcome start(const QStringList& targets, int timeoutMs = 3000);

  const QString& socketPath() const { return path_; }

 signals:
  // A later start's targets (maybe none: then it only asks to be shown).
  void openRequested(const QStringList& targets);

 private:
  Outcome handOver(QLocalSocket& socket, const QStringList& targets, int timeoutMs);
  void acceptConnection();

  QString path_;
  QLocalServer* server_ = nullptr;
};

}  // namespace lumelo
