#pragma once
// Holds the windowed loop to its frame rate by sleeping between frames. Headless runs are never
// paced: they run on the virtual clock as fast as they can.

#include <chrono>
#include <functional>

namespace engine {

using PacerClock = std::chrono::steady_clock;

// The rate a windowed run keeps when the game sets none and the display does not pace the swap.
inline constexpr int kDefaultFrameRate = 60;

// When the next frame may start: one period after the previous deadline, so short sleeps do not
// add up to a slower rate; a loop that fell more than a period behind restarts from `now` instead
// of racing to catch up.
PacerClock::time_point NextFrameDeadline(PacerClock::time_point previousDeadline, PacerClock::time_point now,
                                         PacerClock::duration period);

// Frames per second to sleep to: 0 (no sleeping) when the swap already waits for the display,
// else the game's target, or kDefaultFrameRate when it asked for none (<= 0). With vsync the
// display's rate wins over the target, as a swap cannot be hurried.
int PacedFrameRate(bool swapWaitsForDisplay, int targetFrameRate);

// The windowed loop's rate now: PacedFrameRate for the installed window and
// Application::targetFrameRate; 0 without a window.
int WindowedFrameRate();

// What the pacer reads and how it waits; tests drive it with a clock of their own.
struct PacerTime {
  std::function<PacerClock::time_point()> now;
  std::function<void(PacerClock::time_point)> sleepUntil;
  static PacerTime Real();
};

class FramePacer {
 public:
  explicit FramePacer(PacerTime time = PacerTime::Real()) : time_(std::move(time)) {}

  // Sleeps until the next frame is due at `fps`; returns at once for fps <= 0 (unlimited).
  void Wait(int fps);

 private:
  PacerTime time_;
  PacerClock::time_point deadline_{};
  int fps_ = 0;
};

}  // namespace engine
