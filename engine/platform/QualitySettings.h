#pragma once
// Graphics quality levels: Low = 0, Medium = 1, High = 2. The renderer listens for changes; the
// game's settings remember the player's choice themselves.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static constexpr int Low = 0;
  static constexpr int Medium = 1;
  static constexpr int High = 2;

  using Listener = std::function<void(int level, bool applyExpensiveChanges)>;

  // Removes its listener when it goes; move it into whatever lives as long as the listening does.
  class Subscription {
   public:
    Subscription() = default;
    explicit Subscription(uint64_t id) : id_(id) {}
    Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset();
    bool active() const { return id_ != 0; }

   private:
    uint64_t id_ = 0;
  };

  // "Low", "Medium", "High", in level order.
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Out-of-range levels are clamped. Listeners hear of a change of level only.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  [[nodiscard]] static Subscription AddListener(Listener listener);
};

}  // namespace engine
