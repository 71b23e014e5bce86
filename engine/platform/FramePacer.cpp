#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

PacerClock::time_point NextFrameDeadline(PacerClock::time_point previousDeadline, PacerClock::time_point now,
                                         PacerClock::duration period) {
  const PacerClock::time_point next = previousDeadline + period;
  return next + period < now ? now : next;
}

void FramePacer::Wait(int fps) {
  const PacerClock::time_point now = PacerClock::now();
  if (fps <= 0) {
    fps_ = 0;
    return;
  }
  const auto period =
      std::chrono::duration_cast<PacerClock::duration>(std::chrono::duration<double>(1.0 / fps));
  // A new goal starts counting from here rather than from an old deadline.
  deadline_ = fps != fps_ ? now + period : NextFrameDeadline(deadline_, now, period);
  fps_ = fps;
  if (deadline_ > now) std::this_thread::sleep_until(deadline_);
}

}  // namespace engine
