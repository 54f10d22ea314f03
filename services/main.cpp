// lumelo-services: the loopback reference services as a program, for the
// demo run and for trying the player against them by hand.
//
//   lumelo-services [--port N]     (0 or none: a free port)
//
// Prints the address it serves on, then serves until SIGINT or SIGTERM.
#include "services/service_host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

int main(int argc, char** argv) {
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--port N]\n", argv[0]);
      return 2;
    }
  }
  // Block the stop signals before any thread starts, so that only sigwait
  // below receives them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  lumelo::services::ServiceHost host;
  try {
    host.start(port);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "lumelo-services: %s\n", e.what());
    return 1;
  }
  std::printf("lumelo-services: serving on %s\n", host.url("/").c_str());
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  host.stop();
  return 0;
}
