#pragma once
// What both simulated networks share: their settings, the fill decisions (a seeded stream, so a
// run repeats), the scripts tests queue per format, load latency on real time, and the one
// full-screen show that may be on screen per network. The network-specific classes turn the steps
// of a show into their own events.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/RandomStream.h"
#include "kit/ads_sdk/AdTypes.h"
#include "kit/ads_sdk/NetworkSettings.h"

namespace kit::ads {

class AdCreative;

struct LoadPlan {
  std::optional<AdError> error;  // set: the load fails with it
  double latency = 0;
  std::vector<AdStep> show;  // the show script the loaded ad carries (empty: interactive)
  bool noResult = false;     // set: the load answers with neither an ad nor an error
};

struct ShowRequest {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  std::vector<AdStep> script;  // empty: the interactive show
  // Raises the network's own event for one step; `error` is set only for FailToShow.
  std::function<void(AdStep step, const AdError* error)> raise;
};

class SimulatedNetwork : public std::enable_shared_from_this<SimulatedNetwork> {
 public:
  SimulatedNetwork(NetworkSettings settings, engine::MainThreadQueue::Poster mainThread);
  virtual ~SimulatedNetwork();
  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

  const NetworkSettings& settings() const { return settings_; }
  // Replaces the settings and restarts the fill stream from their seed.
  void Configure(NetworkSettings settings);
  // The next load of `format` follows `script` (scripts of a format are used in the order queued).
  void ScriptNext(AdFormat format, Script script);
  std::size_t scriptsQueued(AdFormat format) const { return scripts_[IndexOf(format)].size(); }

  // Decides a load of `format` for `unitId` and hands the plan to `done` on the main thread: after
  // the latency, or at the next drain when the request is invalid (empty unit id or key).
  void Load(AdFormat format, std::string_view unitId, std::function<void(LoadPlan)> done);

  // Starts a full-screen show; while another is on screen this one fails to show instead.
  void Show(ShowRequest request);
  bool showing() const;
  // The creative on screen, or null.
  AdCreative* creative() const;
  // Test path from any thread: the step is raised on the show on screen, on the main thread.
  void RaiseFromAnyThread(AdStep step);
  // While set, game speed is 0 during full-screen shows and restored when they close.
  void SetPauseGameDuringShows(bool pause) { pauseGame_ = pause; }
  bool pausesGameDuringShows() const { return pauseGame_; }

  // Main-thread delivery, for the network-specific classes.
  void Post(engine::MainThreadQueue::Task task) { mainThread_.Post(std::move(task), "simulated ad network"); }
  // After `seconds` of real time, so loads finish while the game is paused.
  void After(double seconds, engine::MainThreadQueue::Task task) {
    mainThread_.PostAfter(seconds, std::move(task), "simulated ad network");
  }

 private:
  class ShowSession;
  friend class ShowSession;
  LoadPlan Plan(AdFormat format, std::string_view unitId);

  NetworkSettings settings_;
  engine::MainThreadQueue::Poster mainThread_;
  engine::RandomStream fill_;
  std::array<std::deque<Script>, kAdFormatCount> scripts_;
  std::shared_ptr<ShowSession> active_;
  bool pauseGame_ = false;
};

}  // namespace kit::ads
