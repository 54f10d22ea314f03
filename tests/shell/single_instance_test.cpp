// Two (and more) starts of the program in one test process: the running
// one on the test's thread with its event loop, later starts on threads of
// their own, as blocking as the program's start is.
#include "shell/single_instance.h"

#include <QLocalSocket>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <latch>
#include <thread>

#include "event_wait.h"
#include "shell/hand_over_message.h"
#include "temp_dir.h"

namespace lumelo {
namespace {

using Outcome = SingleInstance::Outcome;
using namespace std::chrono_literals;

QString SocketIn(const test::TempDir& dir) { return QString::fromStdString((dir.path() / "lumelo.socket").string()); }

// A later start, run to its end on a thread of its own.
Outcome StartElsewhere(const QString& path, const QStringList& targets, int timeoutMs = 3000) {
  // The start blocks until it listens, hands over or gives up, so it runs on its own thread;
  // polling with WaitUntil instead of calling get() at once keeps the test thread free to serve
  // the running instance that lives on it.
  auto start = std::async(std::launch::async, [&] { return SingleInstance(path).start(targets, timeoutMs); });
  // The wait allows three seconds beyond the start's own timeout, so a start that keeps to its
  // timeout is always seen as finished here.
  EXPECT_TRUE(test::WaitUntil([&] { return start.wait_for(0s) == std::future_status::ready; }, timeoutMs + 3000));
  // Reached only after the future is ready or the wait failed; in the second case get() still
  // blocks until the start ends.
  return start.get();
}

// Records the targets of each openRequested signal in arrival order; the lambda captures this, so
// the recorder must not outlive the instance it listens to.
class Received : public std::vector<QStringList> {
 public:
  explicit Received(SingleInstance& instance) {
    QObject::connect(&instance, &SingleInstance::openRequested, [this](const QStringList& t) { push_back(t); });
  }
};

TEST(SingleInstance, ALaterStartHandsItsTargetsToTheRunningOne) {
  test::TempDir dir;
  SingleInstance running(SocketIn(dir));
  ASSERT_EQ(running.start({"/first.mp3"}), Outcome::kListening);
  Received received(running);

  // A non-ASCII path, a folder and an address must all arrive unchanged and in this order.
  const QStringList targets{QStringLiteral("/音乐/第二.mp3"), "/music/folder", "http://h/x.mp3"};
  EXPECT_EQ(StartElsewhere(SocketIn(dir), targets), Outcome::kHandedOver);
  // With nothing to open, a start only asks for the windows.
  EXPECT_EQ(StartElsewhere(SocketIn(dir), {}), Outcome::kHandedOver);
  // Handovers arrive through the running instance's event handling on this thread, so they are
  // only counted after waiting.
  ASSERT_TRUE(test::WaitUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(received[0], targets);
  EXPECT_EQ(received[1], QStringList{});
}

TEST(SingleInstance, ASocketLeftByAPlayerThatDiedIsTakenOver) {
  test::TempDir dir;
  const std::string path = (dir.path() / "lumelo.socket").string();
  // A socket bound and then closed without unlinking leaves the file on disk with no listener, as
  // a player that died would.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address is zeroed and at most size - 1 bytes are copied, so sun_path keeps its terminating
  // zero.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);  // the file stays, with nobody behind it
  ASSERT_TRUE(std::filesystem::exists(path));

  SingleInstance running(SocketIn(dir));
  // The start must notice that nothing answers on the old file and take the path over within the
  // 1000 ms it is given.
  ASSERT_EQ(running.start({}, 1000), Outcome::kListening);
  Received received(running);
  EXPECT_EQ(StartElsewhere(SocketIn(dir), {"/a.mp3"}), Outcome::kHandedOver);
  ASSERT_TRUE(test::WaitUntil([&] { return received.size() == 1; }));
}

TEST(SingleInstance, GarbageOnTheSocketIsDroppedAndTheNextStartServed) {
  test::TempDir dir;
  SingleInstance running(SocketIn(dir));
  ASSERT_EQ(running.start({}), Outcome::kListening);
  Received received(running);

  // The first payload is an HTTP request; the second begins with a readable tag followed by raw
  // bytes. Neither must reach openRequested or get a reply.
  for (const QByteArray& garbage : {QByteArray("GET / HTTP/1.0\r\n\r\n"), QByteArray("LUMELO-OPEN1\x7f\xff\xff\xff")}) {
    auto client = std::async(std::launch::async, [&] {
      QLocalSocket socket;
      socket.connectToServer(SocketIn(dir));
      if (!socket.waitForConnected(2000)) return false;
      socket.write(garbage);
      socket.waitForBytesWritten(2000);
      // Dropped without an answer.
      const bool closed = socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(3000);
      return closed && socket.readAll().isEmpty();
    });
    ASSERT_TRUE(test::WaitUntil([&] { return client.wait_for(0s) == std::future_status::ready; }, 6000));
    EXPECT_TRUE(client.get()) << garbage.toStdString();
  }
  EXPECT_TRUE(received.empty());
  // After both rejections the listener still serves a proper start.
  EXPECT_EQ(StartElsewhere(SocketIn(dir), {"/a.mp3"}), Outcome::kHandedOver);
  ASSERT_TRUE(test::WaitUntil([&] { return received.size() == 1; }));
  EXPECT_EQ(received[0], QStringList{"/a.mp3"});
}

TEST(SingleInstance, OfManyStartsAtOnceOnlyOneListens) {
  test::TempDir dir;
  constexpr int kStarts = 6;
  // started releases all six threads into start() together. done also counts the main thread, so
  // no thread destroys its instance (and with it a listener) until every start has returned.
  std::latch started(kStarts), done(kStarts + 1);
  std::vector<Outcome> outcomes(kStarts);
  std::vector<std::thread> threads;
  for (int i = 0; i < kStarts; ++i) {
    threads.emplace_back([&, i] {
      SingleInstance instance(SocketIn(dir));
      started.arrive_and_wait();
      // The one that listens has no event loop here: the others find it
      // and get no answer.
      outcomes[i] = instance.start({"/a.mp3"}, 300);
      done.arrive_and_wait();
    });
  }
  done.arrive_and_wait();
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::kListening), 1);
  EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::kNoAnswer), kStarts - 1);
}

TEST(SingleInstance, WithoutAPlaceForTheSocketThePlayerRunsAlone) {
  test::TempDir dir;
  // The folder for the socket does not exist, and the start must report kAlone rather than fail or
  // create it.
  SingleInstance instance(QString::fromStdString((dir.path() / "missing" / "lumelo.socket").string()));
  EXPECT_EQ(instance.start({}, 500), Outcome::kAlone);
}

TEST(SingleInstance, TheSocketIsTheUsersOwn) {
  const QString path = SingleInstance::defaultSocketPath();
  EXPECT_TRUE(path.endsWith(QLatin1String("/lumelo.socket"))) << path.toStdString();
  test::TempDir dir;
  SingleInstance running(SocketIn(dir));
  ASSERT_EQ(running.start({}), Outcome::kListening);
  // Only the owner's permission bits may be set on the socket file; any group or others bit fails
  // the check.
  const auto mode = std::filesystem::status(dir.path() / "lumelo.socket").permissions();
  EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

}  // namespace
}  // namespace lumelo
