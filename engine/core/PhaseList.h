#pragma once
// The behaviours taking part in one per-frame phase, in execution order (order table, then
// creation). Walks are guarded: removals leave a tombstone, additions made during a walk join
// after it, so nothing a callback does can invalidate the walk in progress. The walk counter is
// restored however a walk ends, so a list is never left marked as walking.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class PhaseList {
 public:
  struct Entry {
    int order;
    uint64_t seq;
    Behaviour* behaviour;  // null once removed
  };

  void Add(Behaviour* b, int order, uint64_t seq);
  void Remove(Behaviour* b, int order, uint64_t seq);

  // Calls f(behaviour) for every entry present when the walk began and not removed since.
  template <typename F>
  void Walk(F&& f) {
    WalkScope scope(*this);
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (Behaviour* b = entries_[i].behaviour) f(b);
    }
  }

  size_t size() const { return entries_.size() - tombstones_ + pending_.size(); }

 private:
  static bool Less(const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  }
  struct WalkScope {
    explicit WalkScope(PhaseList& l) : list(l) { ++list.walking_; }
    ~WalkScope() {
      if (--list.walking_ == 0) list.Settle();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    PhaseList& list;
  };
  void Insert(const Entry& e);
  void Settle();

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  size_t tombstones_ = 0;
  int walking_ = 0;
};

}  // namespace engine
