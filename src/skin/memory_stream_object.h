// A block of memory with a stream over it, for loading and saving pictures.
//
// Owns one QBuffer, which owns its bytes: releasing the object frees the
// stream and the block together, once. UI thread only.
#pragma once

#include <QBuffer>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumelo {

class MemoryStreamObject {
 public:
  MemoryStreamObject() = default;
  ~MemoryStreamObject() = default;
  MemoryStreamObject(const MemoryStreamObject&) = delete;
  MemoryStreamObject& operator=(const MemoryStreamObject&) = delete;

  // Frees the block and its stream, if there is one.
  void release();
  // Releases first, then makes a new block: a copy of `bytes` when given,
  // else an empty block that grows as the stream is written. The stream is
  // open for reading and writing at position 0. Returns the stream.
  QBuffer* create(std::optional<std::string_view> bytes = std::nullopt);
  // The stream, or null when there is no block.
  QBuffer* stream() const { return buffer_.get(); }
  // Size of the block in bytes; 0 without a block.
  std::size_t size() const;
  // A copy of the block's whole current content.
  std::string readAll() const;

 private:
  std::unique_ptr<QBuffer> buffer_;
};

}  // namespace lumelo
