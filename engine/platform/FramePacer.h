#pragma once
// Holds the windowed loop to Application::targetFrameRate by sleeping between frames.

#include <chrono>

namespace engine {

using PacerClock = std::chrono::steady_clock;

// When the next frame may start: one period after the previous deadline, so short sleeps do not
// add up to a slower rate; a loop that fell more than a period behind restarts from `now` instead
// of racing to catch up.
PacerClock::time_point NextFrameDeadline(PacerClock::time_point previousDeadline, PacerClock::time_point now,
                                         PacerClock::duration period);

class FramePacer {
 public:
  // Sleeps until the next frame is due at `fps`; returns at once for fps <= 0 (unlimited).
  void Wait(int fps);

 private:
  PacerClock::time_point deadline_{};
  int fps_ = 0;
};

}  // namespace engine
