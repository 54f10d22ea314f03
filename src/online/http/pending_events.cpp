/*
 * Keeps one handler and the id of the thread that installed it under a mutex; RunPendingEvents
 * copies the shared pointer under the lock, so a handler replaced meanwhile stays alive while it
 * runs.
 */
#include "pending_events.h"

#include <memory>
#include <mutex>
#include <thread>

namespace lumelo {
namespace {

std::mutex handlerMutex;
std::shared_ptr<const std::function<void()>> handler;
std::thread::id handlerThread;

}  // namespace

void SetPendingEventsHandler(std::function<void()> h) {
  // An empty function becomes null, so RunPendingEvents then does nothing on any thread.
  auto next = h ? std::make_shared<const std::function<void()>>(std::move(h)) : nullptr;
  std::lock_guard lock(handlerMutex);
  handler = std::move(next);
  handlerThread = std::this_thread::get_id();
}

void RunPendingEvents() {
  std::shared_ptr<const std::function<void()>> h;
  {
    std::lock_guard lock(handlerMutex);
    if (handlerThread == std::this_thread::get_id()) h = handler;
  }
  // Called outside the lock: the handler may itself start a request.
  if (h) (*h)();
}

}  // namespace lumelo
