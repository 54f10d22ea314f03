/*
 * A thread-local pointer holds the innermost scope's flag; each scope saves the pointer it
 * replaces and restores it when destroyed, so scopes must nest.
 */
#include "transfer_cancel.h"

namespace lumelo {
namespace {

thread_local const std::atomic<bool>* currentFlag = nullptr;

}  // namespace

TransferCancelScope::TransferCancelScope(const std::atomic<bool>& flag) : outer_(currentFlag) { currentFlag = &flag; }

TransferCancelScope::~TransferCancelScope() { currentFlag = outer_; }

const std::atomic<bool>* CurrentTransferCancelFlag() { return currentFlag; }

bool TransferCancelled() { return currentFlag && currentFlag->load(std::memory_order_relaxed); }

}  // namespace lumelo
