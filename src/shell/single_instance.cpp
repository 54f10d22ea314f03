/*
 * Decides at start-up whether this process becomes the running player or passes its targets to one
 * already running. start takes the lock file, tries to connect to the socket and, if someone
 * answers, sends the targets and waits for the agreed reply. Otherwise it clears the stale socket
 * and listens. Each later connection is read until a whole frame is in, then answered, closed and
 * turned into openRequested.
 */
#include "shell/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include "shell/hand_over_message.h"

namespace lumelo {
namespace {

// A start that connects and then sends nothing is dropped after this.
constexpr int kClientLimitMs = 5000;

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent) : QObject(parent), path_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath() {
  // Qt makes the folder (mode 0700) when XDG_RUNTIME_DIR is missing.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // No runtime location: the temp folder is used instead.
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("lumelo.socket"));
}

SingleInstance::Outcome SingleInstance::start(const QStringList& targets, int timeoutMs) {
  // One deadline spans the lock wait, the connection and the hand-over, so the whole call stays
  // near timeoutMs.
  const QDeadlineTimer deadline(timeoutMs);
  // The QLockFile unlocks when it goes out of scope at return, that is after listening has begun
  // or the hand-over has ended.
  QLockFile lock(path_ + QStringLiteral(".lock"));
  // Held until this start listens or has handed over. Without it (a folder
  // we cannot write) the race is merely possible.
  lock.tryLock(timeoutMs);

  {
    // The socket is scoped so it is closed before the server takes the same path.
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
      return handOver(socket, targets, static_cast<int>(deadline.remainingTime()));
  }

  // Nobody answers: whatever is at the path is left over from a player
  // that ended without removing it.
  QLocalServer::removeServer(path_);
  // Parented to this object, so the server lives as long as it does.
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Listening failed: the server is dropped and the caller runs without a socket.
  if (!server_->listen(path_)) {
    delete server_;
    server_ = nullptr;
    return Outcome::kAlone;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
  return Outcome::kListening;
}

SingleInstance::Outcome SingleInstance::handOver(QLocalSocket& socket, const QStringList& targets, int timeoutMs) {
  // Kept at 1 ms or more, since a QDeadlineTimer given -1 never expires.
  const QDeadlineTimer deadline(std::max(timeoutMs, 1));
  const std::optional<QByteArray> frame = EncodeHandOver(targets);
  // A target list that cannot be encoded counts as no answer.
  if (!frame) return Outcome::kNoAnswer;
  socket.write(*frame);
  // Loops until the write buffer is empty, each wait bounded by what is left of the deadline.
  while (socket.bytesToWrite() > 0) {
    if (deadline.hasExpired() || !socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
      return Outcome::kNoAnswer;
  }
  QByteArray answer;
  const QByteArray expected(kHandOverAnswer);
  // Reads at most the bytes still missing from the expected answer; bytes already buffered are
  // taken without waiting.
  while (answer.size() < expected.size()) {
    if (socket.bytesAvailable() == 0 &&
        (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))))
      return Outcome::kNoAnswer;
    answer += socket.read(expected.size() - answer.size());
  }
  return answer == expected ? Outcome::kHandedOver : Outcome::kNoAnswer;
}

void SingleInstance::acceptConnection() {
  // Every pending connection is taken, since several may queue before one signal is handled.
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The timer's context is the socket, so it cannot fire after the socket is deleted.
    QTimer::singleShot(kClientLimitMs, socket, [socket] { socket->abort(); });
    // Shared with the lambda so bytes from earlier readyRead calls are kept until a frame is
    // whole.
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
      *received += socket->readAll();
      const HandOverRead read = ReadHandOver(*received);
      if (read.status == HandOverRead::Status::kIncomplete) return;
      if (read.status == HandOverRead::Status::kInvalid) {
        socket->abort();
        return;
      }
      received->clear();
      // The answer goes out before the disconnect; Qt waits for pending writes before closing.
      socket->write(kHandOverAnswer);
      socket->disconnectFromServer();
      emit openRequested(read.targets);
    });
  }
}

}  // namespace lumelo
