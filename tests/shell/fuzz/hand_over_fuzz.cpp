// Any bytes on the hand-over socket: read without fault, and a frame that
// reads completely says the same once written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shell/hand_over_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const lumelo::HandOverRead read = lumelo::ReadHandOver(bytes);
  if (read.status != lumelo::HandOverRead::Status::kComplete) return 0;
  const auto again = lumelo::EncodeHandOver(read.targets);
  if (!again || lumelo::ReadHandOver(*again).targets != read.targets) std::abort();
  return 0;
}
