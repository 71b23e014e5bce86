/*
 * Plans ad loads and plays full-screen shows for a simulated network. A load is decided at the
 * call, from a queued script or the seeded fill stream, and delivered later through the
 * main-thread queue. A show becomes a ShowSession held in active_, which works through a queue of
 * steps, each raised through the request's callback. A player's close or the end of the creative's
 * countdown feeds back into that same queue. Closing or failing clears active_, which lets the
 * next show start.
 */
#include "kit/ads_sdk/SimulatedNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "kit/ads_sdk/AdCreative.h"

namespace kit::ads {

// One full-screen show, from open to close. Steps run one per drain (one per frame), so a game
// handler sees each event on its own and the order is exactly the script's.
class SimulatedNetwork::ShowSession : public std::enable_shared_from_this<ShowSession> {
 public:
  ShowSession(SimulatedNetwork& net, ShowRequest request) : net_(net), request_(std::move(request)) {}

  // An empty script means an interactive show: three opening steps are queued and the rest waits
  // for the player. A scripted show plays its own list instead.
  void Start() {
    interactive_ = request_.script.empty();
    if (interactive_) {
      pending_ = {AdStep::Open, AdStep::Impression, AdStep::Paid};
    } else {
      pending_.assign(request_.script.begin(), request_.script.end());
    }
    ScheduleNext();
  }

  bool onScreen() const { return !closed_; }
  AdCreative* creative() const { return creative_.get(); }

  // A step injected from outside the script (the worker-thread test path) runs at once.
  void Inject(AdStep step) {
    // Reward is the one step that may follow the close, since the settings can order it that way.
    if (closed_ && step != AdStep::Reward) return;
    Execute(step);
  }

 private:
  void ScheduleNext() {
    // While waiting for the countdown nothing is posted; onCountdownDone or the player's close
    // restarts the chain.
    if (pending_.empty() || waitingCountdown_) return;
    // The task holds a strong reference, so a session that has already left active_ can still
    // deliver its remaining steps, such as a reward after the close.
    net_.Post([self = shared_from_this()] { self->RunNext(); });
  }

  void RunNext() {
    // A close by the player replaces the queue while an earlier task may still be posted, so a
    // task can arrive and find nothing left.
    if (pending_.empty()) return;
    const AdStep step = pending_.front();
    pending_.pop_front();
    Execute(step);
    ScheduleNext();
  }

  void Execute(AdStep step) {
    switch (step) {
      case AdStep::Open:
        if (closed_ || opened_) return;
        opened_ = true;
        // The creative is up and the game paused before the event goes out, so a handler for the
        // opening sees both.
        OpenCreative();
        Raise(step);
        return;
      case AdStep::Impression:
      case AdStep::Click:
      case AdStep::Paid: Raise(step); return;
      case AdStep::Reward:
        if (!IsRewardedFormat(request_.format)) {
          engine::Log::Warning("{}: a {} ad pays no reward", net_.settings().name,
                               FormatKey(request_.format));
          return;
        }
        Raise(step);
        return;
      case AdStep::WaitCountdown:
        // If the countdown has already run out, or there is no creative, the script moves straight
        // on.
        if (creative_ && !creative_->countdownDone()) waitingCountdown_ = true;
        return;
      case AdStep::Close:
        if (closed_) return;
        // Cleaning up before raising means the close handler finds showing() false and the time
        // scale restored, and may start another show at once.
        CloseCreative();
        Raise(step);
        return;
      case AdStep::FailToShow: {
        if (closed_) return;
        CloseCreative();
        // Drops the rest of the script, so no later step follows the failure.
        pending_.clear();
        const AdError error{AdErrorCode::Internal, "The ad failed to show."};
        request_.raise(step, &error);
        return;
      }
    }
  }

  void Raise(AdStep step) {
    if (request_.raise) request_.raise(step, nullptr);
  }

  void OpenCreative() {
    const FormatSettings& fs = net_.settings().format(request_.format);
    AdCreative* c = AdCreative::Create(
        CreativeInfo{net_.settings().name, request_.format, request_.unitId, fs.countdownSeconds});
    creative_ = engine::Ref<AdCreative>(c);
    // The callbacks hold the session weakly, so the creative does not keep it alive; a late call
    // finds nothing to lock and does nothing.
    std::weak_ptr<ShowSession> weak = weak_from_this();
    c->onClose = [weak] {
      if (auto s = weak.lock()) s->OnUserClose();
    };
    c->onBodyClick = [weak] {
      // Posted rather than raised here, so the game's click handler runs from the queue and not
      // inside the creative's callback.
      if (auto s = weak.lock()) s->net_.Post([s] { s->Raise(AdStep::Click); });
    };
    c->onCountdownDone = [weak] {
      // When no step is waiting there is nothing to resume; a later WaitCountdown checks the
      // creative itself.
      if (auto s = weak.lock(); s && s->waitingCountdown_) {
        s->waitingCountdown_ = false;
        s->ScheduleNext();
      }
    };
    if (net_.pauseGame_) {
      // Remembers the game's own speed: a game running at 0.5 goes back to 0.5, not to 1. paused_
      // records that this session did it, so switching the option off mid-show still restores the
      // speed.
      savedTimeScale_ = engine::Time::timeScale();
      paused_ = true;
      engine::Time::SetTimeScale(0);
    }
  }

  void CloseCreative() {
    closed_ = true;
    if (creative_) creative_->Remove();
    creative_.reset();
    if (paused_) {
      paused_ = false;
      engine::Time::SetTimeScale(savedTimeScale_);
    }
    // Clears only its own entry. This can drop the network's last reference, so whoever runs a
    // step must hold the session meanwhile.
    if (net_.active_.get() == this) net_.active_.reset();
  }

  // The player pressed close. A rewarded ad watched to the end pays, in the configured order
  // around the close; one closed early pays nothing.
  void OnUserClose() {
    if (closed_ || userClosed_) return;
    userClosed_ = true;
    // Read now, because the Close step destroys the creative. For a rewarded ad with a 5 second
    // countdown, closing at 3 seconds queues only Close; closing after 5 queues Reward and Close.
    const bool watched = creative_ && creative_->countdownDone();
    pending_.clear();
    waitingCountdown_ = false;
    // A scripted show closed by the player gets only Close: its remaining steps are dropped and no
    // reward is added.
    if (interactive_ && watched && IsRewardedFormat(request_.format)) {
      if (net_.settings().rewardBeforeClose) {
        pending_ = {AdStep::Reward, AdStep::Close};
      } else {
        pending_ = {AdStep::Close, AdStep::Reward};
      }
    } else {
      pending_ = {AdStep::Close};
    }
    ScheduleNext();
  }

  SimulatedNetwork& net_;
  ShowRequest request_;
  std::deque<AdStep> pending_;
  bool interactive_ = true;
  bool opened_ = false;
  bool closed_ = false;
  bool userClosed_ = false;
  bool waitingCountdown_ = false;
  bool paused_ = false;
  float savedTimeScale_ = 1;
  engine::Ref<AdCreative> creative_;
};

SimulatedNetwork::SimulatedNetwork(NetworkSettings settings, engine::MainThreadQueue::Poster mainThread)
    : settings_(std::move(settings)), mainThread_(std::move(mainThread)), fill_(settings_.seed) {}

SimulatedNetwork::~SimulatedNetwork() = default;

// Queued scripts and loads already planned are kept. A show on screen reads the new settings from
// here on, including the order of reward and close.
void SimulatedNetwork::Configure(NetworkSettings settings) {
  settings_ = std::move(settings);
  fill_.Seed(settings_.seed);
}

void SimulatedNetwork::ScriptNext(AdFormat format, Script script) {
  scripts_[IndexOf(format)].push_back(std::move(script));
}

// Uses up one queued script per call, even when the unit id turns out to be empty. An empty id
// wins over a scripted error, and a scripted error wins over the fill draw.
LoadPlan SimulatedNetwork::Plan(AdFormat format, std::string_view unitId) {
  std::optional<Script> script;
  auto& queue = scripts_[IndexOf(format)];
  if (!queue.empty()) {
    script = std::move(queue.front());
    queue.pop_front();
  }
  LoadPlan plan;
  // A script's latency of 2 replaces a configured 0.5; a script without one uses the 0.5.
  plan.latency = script && script->latency ? *script->latency : settings_.latencySeconds;
  if (script) {
    plan.show = script->show;
    plan.noResult = script->noResult && !unitId.empty();
  }
  if (unitId.empty()) {
    plan.error = AdError{AdErrorCode::InvalidRequest, "Invalid request: the ad unit id is empty."};
    plan.latency = 0;
  } else if (script && script->loadError) {
    plan.error = script->loadError;
  } else {
    const double fillRate = settings_.format(format).fillRate;
    // Only loads that get this far draw from the stream, so adding a scripted error shifts which
    // later loads are filled. A script without a load error still draws.
    if (!fill_.Chance(fillRate)) plan.error = AdError{AdErrorCode::NoFill, "No fill."};
  }
  return plan;
}

void SimulatedNetwork::Load(AdFormat format, std::string_view unitId, std::function<void(LoadPlan)> done) {
  // Decided now rather than at delivery, so fill results follow the order of the calls, and a
  // later Configure does not change them.
  LoadPlan plan = Plan(format, unitId);
  const double latency = plan.latency;
  After(latency, [done = std::move(done), plan = std::move(plan)]() mutable { done(std::move(plan)); });
}

void SimulatedNetwork::Show(ShowRequest request) {
  if (showing()) {
    // The refused show hears of its failure from the queue, after Show has returned; the session
    // on screen is not touched.
    auto raise = std::move(request.raise);
    Post([raise = std::move(raise)] {
      const AdError error{AdErrorCode::AnotherAdShowing, "Another full-screen ad is already showing."};
      if (raise) raise(AdStep::FailToShow, &error);
    });
    return;
  }
  active_ = std::make_shared<ShowSession>(*this, std::move(request));
  // Start may finish the session (a script of only a failure) and drop active_: keep it alive.
  std::shared_ptr<ShowSession> keep = active_;
  keep->Start();
}

// True from Show() on, even before the Open step has run, so two shows started in the same frame
// cannot both go ahead.
bool SimulatedNetwork::showing() const { return active_ && active_->onScreen(); }

AdCreative* SimulatedNetwork::creative() const { return active_ ? active_->creative() : nullptr; }

void SimulatedNetwork::RaiseFromAnyThread(AdStep step) {
  // The network may be gone by the time the queue drains. It must be owned by a shared_ptr:
  // without one the weak pointer is empty and the step is dropped.
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  Post([weak, step] {
    auto net = weak.lock();
    if (!net) return;
    if (!net->active_) {
      engine::Log::Warning("{}: no ad on screen to raise {} on", net->settings().name, StepName(step));
      return;
    }
    // An injected Close resets active_, which could otherwise destroy the session while its own
    // step is still running.
    std::shared_ptr<ShowSession> keep = net->active_;
    keep->Inject(step);
  });
}

}  // namespace kit::ads
