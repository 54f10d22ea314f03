/*
 * Keeps at most one QBuffer behind a unique pointer: create replaces it, release drops it, and
 * size and readAll look at its whole content without moving the stream position.
 */
#include "skin/memory_stream_object.h"

namespace lumelo {

void MemoryStreamObject::release() { buffer_.reset(); }

QBuffer* MemoryStreamObject::create(std::optional<std::string_view> bytes) {
  release();
  auto buffer = std::make_unique<QBuffer>();
  // Without bytes the buffer starts empty; opening it read-write puts the position at 0 in either
  // case.
  if (bytes) buffer->setData(bytes->data(), static_cast<qsizetype>(bytes->size()));
  buffer->open(QIODevice::ReadWrite);
  buffer_ = std::move(buffer);
  return buffer_.get();
}

std::size_t MemoryStreamObject::size() const {
  return buffer_ ? static_cast<std::size_t>(buffer_->data().size()) : 0;
}

std::string MemoryStreamObject::readAll() const {
  if (!buffer_) return {};
  const QByteArray& data = buffer_->data();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace lumelo
