// The message a second start of the program sends to the running one: the
// targets to open. Read by the running player from its local socket, so it
// is checked as outside input.
//
// Frame: the 12 bytes "LUMELO-OPEN1", the payload's length as 4 bytes big
// endian, then the payload: each target in UTF-8 followed by one NUL. The
// answer to a frame that was read is the 3 bytes "OK\n".
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <optional>

namespace lumelo {

// Payloads above this are refused (a command line never comes near it).
inline constexpr qsizetype kHandOverMaxPayload = 8 * 1024 * 1024;
inline constexpr char kHandOverAnswer[] = "OK\n";

// Nothing when the targets do not fit in one frame, or one holds a NUL.
std::optional<QByteArray> EncodeHandOver(const QStringList& targets);

struct HandOverRead {
  enum class Status { kIncomplete, kComplete, kInvalid };
  Status status = Status::kIncomplete;
  QStringList targets;  // when complete
};

// Reads what has arrived so far. Invalid: a wrong header, a length above
// the limit, bytes after the frame, an empty target, a payload not ended by
// NUL or not UTF-8.
HandOverRead ReadHandOver(QByteArrayView bytes);

}  // namespace lumelo
