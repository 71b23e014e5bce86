/*
 * Works out how fast the windowed loop should run and sleeps until each frame is due. The pacer
 * keeps one running deadline that moves on by whole periods, so lateness in one frame is taken
 * from the next sleep.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {

PacerClock::time_point NextFrameDeadline(PacerClock::time_point previousDeadline, PacerClock::time_point now,
                                         PacerClock::duration period) {
  const PacerClock::time_point next = previousDeadline + period;
  // With a 16 ms period and a previous deadline of 100, a loop at 130 keeps 116 and does not
  // sleep; at 140 it restarts from 140.
  return next + period < now ? now : next;
}

int PacedFrameRate(bool swapWaitsForDisplay, int targetFrameRate) {
  if (swapWaitsForDisplay) return 0;
  return targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
}

int WindowedFrameRate() {
  const PlatformSystem* p = PlatformSystem::Current();
  if (!p || !p->window()) return 0;
  return PacedFrameRate(p->window()->swapWaitsForDisplay(), Application::targetFrameRate());
}

PacerTime PacerTime::Real() {
  return {[] { return PacerClock::now(); },
          [](PacerClock::time_point t) { std::this_thread::sleep_until(t); }};
}

void FramePacer::Wait(int fps) {
  const PacerClock::time_point now = time_.now();
  if (fps <= 0) {
    // Forgetting the rate makes the next positive goal start a fresh deadline.
    fps_ = 0;
    return;
  }
  const auto period =
      std::chrono::duration_cast<PacerClock::duration>(std::chrono::duration<double>(1.0 / fps));
  // A new goal starts counting from here rather than from an old deadline.
  deadline_ = fps != fps_ ? now + period : NextFrameDeadline(deadline_, now, period);
  fps_ = fps;
  if (deadline_ > now) time_.sleepUntil(deadline_);
}

}  // namespace engine
