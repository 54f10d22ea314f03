// A stalled service for the start-up benchmark: listens on 127.0.0.1:PORT,
// accepts every connection and never reads or answers; the connections
// stay open until it ends (SIGTERM, SIGINT, or after --seconds, 600 by
// default). Prints "stall-server: listening on 127.0.0.1:PORT" once ready,
// and "stall-server: asked LINE" with the first line each connection sends.
//
//   stall_server --port N [--seconds S]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <ctime>
#include <vector>

namespace {

volatile sig_atomic_t stopping = 0;

void stop(int) { stopping = 1; }

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  int seconds = 600;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) port = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: %s --port N [--seconds S]\n", argv[0]);
      return 2;
    }
  }
  if (port <= 0 || port > 65535) {
    std::fprintf(stderr, "stall_server: give a port\n");
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = stop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 128) != 0) {
    std::fprintf(stderr, "stall_server: cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
    return 1;
  }
  std::printf("stall-server: listening on 127.0.0.1:%d\n", port);
  std::fflush(stdout);

  // Held connections; the first read of each is its request line, printed
  // as "stall-server: asked REQUEST-LINE" so that callers can see who waits.
  std::vector<int> held;
  std::vector<int> unread;
  const time_t end = time(nullptr) + seconds;
  while (!stopping && time(nullptr) < end) {
    std::vector<pollfd> polls{{listener, POLLIN, 0}};
    for (int fd : unread) polls.push_back({fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), 200) <= 0) continue;
    for (std::size_t i = 1; i < polls.size(); ++i) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = read(polls[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        const std::string text(buffer, static_cast<std::size_t>(n));
        std::printf("stall-server: asked %s\n", text.substr(0, text.find_first_of("\r\n")).c_str());
        std::fflush(stdout);
      }
      std::erase(unread, polls[i].fd);
    }
    if (polls[0].revents & POLLIN) {
      const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        held.push_back(fd);
        unread.push_back(fd);
      }
    }
  }
  for (int fd : held) close(fd);
  close(listener);
  return 0;
}
