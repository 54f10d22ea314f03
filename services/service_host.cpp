#include "service_host.h"

#include <stdexcept>

namespace lumelo::services {

ServiceHost::ServiceHost() : server_(std::make_unique<httplib::Server>()) { AddHttpClientRoutes(*this); }

ServiceHost::~ServiceHost() { stop(); }

void ServiceHost::start(int port) {
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ <= 0) throw std::runtime_error("cannot bind the loopback services' port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Polls at most 500 times at 2 ms, about a second; start returns even if the listener never
  // comes up.
  for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void ServiceHost::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  server_->stop();
  thread_.join();
}

bool ServiceHost::waitUnlessStopping(std::chrono::milliseconds d) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, d, [this] { return stopping_.load(); });
}

}  // namespace lumelo::services
