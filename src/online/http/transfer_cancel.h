// Cancelling requests from another thread without handing a flag through
// every layer between the one who starts work and the transfer that does it.
//
// A worker that may be superseded opens a scope with its flag; every
// transfer the worker's thread runs while the scope lives (FetchPage,
// ReadUrl, DirectRequest, and the worker thread a GuardedRequest starts)
// is abandoned within about 20 ms once the flag turns true, and fails as
// at its time limit.
#pragma once

#include <atomic>

namespace lumelo {

class TransferCancelScope {
 public:
  explicit TransferCancelScope(const std::atomic<bool>& flag);
  ~TransferCancelScope();
  TransferCancelScope(const TransferCancelScope&) = delete;
  TransferCancelScope& operator=(const TransferCancelScope&) = delete;

 private:
  const std::atomic<bool>* outer_;
};

// The calling thread's flag, or null outside every scope.
const std::atomic<bool>* CurrentTransferCancelFlag();

// True when the calling thread's flag has turned true.
bool TransferCancelled();

}  // namespace lumelo
