/*
 * Each port call appends one Effect holding its kind and its string arguments in the fields a to
 * d, with unused fields left empty; replay() walks the vector oldest first and makes the same call
 * on the matching target. Nothing is ever removed, so a queue replayed twice repeats every effect.
 */
#include "online/effect_queue.h"

namespace lumelo {

void EffectQueue::AddEntry(const std::string& title, const std::string& detail, const std::string& extra,
                           const std::string& address) {
  effects_.push_back({Kind::kAddEntry, title, detail, extra, address});
}

void EffectQueue::ClearPlaylist() { effects_.push_back({Kind::kClearPlaylist, {}, {}, {}, {}}); }

void EffectQueue::play(const std::string& item) { effects_.push_back({Kind::kPlay, item, {}, {}, {}}); }

void EffectQueue::showResultList() { effects_.push_back({Kind::kShowResultList, {}, {}, {}, {}}); }

void EffectQueue::clearRows() { effects_.push_back({Kind::kClearRows, {}, {}, {}, {}}); }

void EffectQueue::addRow(const std::string& number, const std::string& title, const std::string& address) {
  // The row's number, title and address go into a, b and c in that order, and replay hands them
  // back in the same order.
  effects_.push_back({Kind::kAddRow, number, title, address, {}});
}

void EffectQueue::startCoverLookup(const std::string& title) {
  effects_.push_back({Kind::kCoverLookup, title, {}, {}, {}});
}

void EffectQueue::replay(const EffectTargets& targets) const {
  for (const Effect& e : effects_) {
    // Each kind checks only its own target, so a null player drops the play effects while playlist
    // and result-list effects still go out.
    switch (e.kind) {
      case Kind::kAddEntry:
        if (targets.playlist) targets.playlist->AddEntry(e.a, e.b, e.c, e.d);
        break;
      case Kind::kClearPlaylist:
        if (targets.playlist) targets.playlist->ClearPlaylist();
        break;
      case Kind::kPlay:
        if (targets.player) targets.player->play(e.a);
        break;
      case Kind::kShowResultList:
        if (targets.results) targets.results->showResultList();
        break;
      case Kind::kClearRows:
        if (targets.results) targets.results->clearRows();
        break;
      case Kind::kAddRow:
        if (targets.results) targets.results->addRow(e.a, e.b, e.c);
        break;
      case Kind::kCoverLookup:
        if (targets.coverLookup) targets.coverLookup(e.a);
        break;
    }
  }
}

}  // namespace lumelo
