// EffectQueue: the flows' ports as a record, so that a flow can run where
// the playlist, the player and the windows must not be touched (a worker
// thread) and its effects be applied later, in the same order, where they
// may (the interface thread).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "online/search_ports.h"

namespace lumelo {

// Where a queue's effects go. A null port (or an empty cover lookup) drops
// the effects meant for it.
struct EffectTargets {
  SearchPlaylist* playlist = nullptr;
  SearchPlayer* player = nullptr;
  ResultListSink* results = nullptr;
  std::function<void(const std::string& title)> coverLookup;
};

class EffectQueue : public SearchPlaylist, public SearchPlayer, public ResultListSink {
 public:
  void AddEntry(const std::string& title, const std::string& detail, const std::string& extra,
                const std::string& address) override;
  void ClearPlaylist() override;
  void play(const std::string& item) override;
  void showResultList() override;
  void clearRows() override;
  void addRow(const std::string& number, const std::string& title, const std::string& address) override;
  // A song's cover lookup, started with its title.
  void startCoverLookup(const std::string& title);

  bool empty() const { return effects_.empty(); }
  std::size_t size() const { return effects_.size(); }

  // Makes every recorded call on `targets`, oldest first.
  void replay(const EffectTargets& targets) const;

 private:
  enum class Kind { kAddEntry, kClearPlaylist, kPlay, kShowResultList, kClearRows, kAddRow, kCoverLookup };
  struct Effect {
    Kind kind;
    std::string a, b, c, d;
  };

  std::vector<Effect> effects_;
};

}  // namespace lumelo
