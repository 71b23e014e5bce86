/*
 * Keeps entries sorted by order and then seq while callbacks add and remove them. During a walk,
 * Add parks new entries in pending_ and Remove only nulls a pointer, so the indices being walked
 * stay put. Settle applies both once the outermost walk has ended.
 */
#include "engine/core/PhaseList.h"

namespace engine {

void PhaseList::Add(Behaviour* b, int order, uint64_t seq) {
  Entry e{order, seq, b};
  if (walking_ > 0) {
    pending_.push_back(e);
    return;
  }
  Insert(e);
}

void PhaseList::Insert(const Entry& e) {
  if (entries_.empty() || Less(entries_.back(), e)) {
    entries_.push_back(e);
    return;
  }
  entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e, Less), e);
}

void PhaseList::Remove(Behaviour* b, int order, uint64_t seq) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->behaviour == b) {
      pending_.erase(it);
      return;
    }
  }
  Entry key{order, seq, b};
  // The search relies on the same order and seq that Add was given; with other values the entry is
  // not found and stays listed.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, Less);
  for (; it != entries_.end() && it->order == order && it->seq == seq; ++it) {
    if (it->behaviour == b) {
      // The tombstone keeps its order and seq, so the list stays sorted for later binary searches.
      it->behaviour = nullptr;
      ++tombstones_;
      break;
    }
  }
  // Compact eagerly when nothing walks and the dead weight is large, so long runs stay tight.
  if (walking_ == 0 && tombstones_ > 64 && tombstones_ * 4 > entries_.size()) Settle();
}

void PhaseList::Settle() {
  if (tombstones_ > 0) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.behaviour == nullptr; }),
                   entries_.end());
    tombstones_ = 0;
  }
  if (!pending_.empty()) {
    std::vector<Entry> add;
    add.swap(pending_);
    for (const Entry& e : add) Insert(e);
  }
}

}  // namespace engine
