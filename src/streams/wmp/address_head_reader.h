// Reads the first bytes of what an address points to: a playlist document,
// or the header of a media file. Only for the player engines' own needs;
// the program's fetching goes through the HTTP client.
#pragma once

#include <QObject>

#include <cstddef>
#include <functional>
#include <string>

namespace lumelo {

struct HeadReadLimits {
  std::size_t maxBytes = 1 << 20;
  long connectSeconds = 5;
  long totalSeconds = 10;
};

// Up to `limits.maxBytes` bytes from the start of a local file (a path or a
// "file://" address) or of an HTTP(S) body; empty on failure, for other
// schemes, and when the time limits pass. `utf8Address` is UTF-8. Blocking.
std::string ReadAddressHead(const std::string& utf8Address, const HeadReadLimits& limits = {});

// Runs ReadAddressHead on a worker thread and calls `done` with the bytes
// on the Qt thread, unless `receiver` has been destroyed by then.
void ReadAddressHeadAsync(QObject* receiver, std::string utf8Address, HeadReadLimits limits,
                          std::function<void(std::string bytes)> done);

}  // namespace lumelo
