#pragma once
// The services of one engine, installed together: remote configuration, the analytics sink, the
// crash breadcrumb log, messaging and the dependency check. They deliver through the engine's
// main-thread queue, which drains in the input phase of every frame, so completions reach the
// game before Update. Find it with ServiceHub::Find().

#include <memory>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "kit/services/AnalyticsSink.h"
#include "kit/services/CrashLog.h"
#include "kit/services/DependencyCheck.h"
#include "kit/services/HttpFetch.h"
#include "kit/services/Messaging.h"
#include "kit/services/RemoteConfigService.h"
#include "kit/services/RemoteConfigSettings.h"

namespace engine {
class Engine;
}

namespace kit {

struct ServiceHubOptions {
  // nullopt: read from assets/services/remote_config.json.
  std::optional<RemoteConfigSettings> remoteConfig;
  // Empty: the engine's web requests.
  HttpFetcher fetcher;
  RemoteConfigService::Clock clock;
  AnalyticsSinkOptions analytics;
  CrashLogOptions crashLog;
};

class ServiceHub : public engine::EngineSystem {
 public:
  explicit ServiceHub(ServiceHubOptions options = {});
  ~ServiceHub() override;

  // Adds the hub to the engine, or returns the one already there (then `options` are unused).
  static ServiceHub& Install(engine::Engine& engine, ServiceHubOptions options = {});
  // The running engine's hub; null when none is installed.
  static ServiceHub* Find();

  // The engine's queue the services deliver through.
  engine::MainThreadQueue& mainThread() { return *queue_; }
  RemoteConfigService& remoteConfig() { return *remoteConfig_; }
  AnalyticsSink& analytics() { return *analytics_; }
  CrashLog& crashLog() { return *crashLog_; }
  Messaging& messaging() { return *messaging_; }
  DependencyCheck& dependencies() { return *dependencies_; }

 private:
  // Declared in the order they may rely on each other; they go in reverse, so the dependency
  // check's workers (which may subscribe to messaging) are joined before messaging goes.
  engine::MainThreadQueue* queue_;
  std::unique_ptr<RemoteConfigService> remoteConfig_;
  std::unique_ptr<AnalyticsSink> analytics_;
  std::unique_ptr<CrashLog> crashLog_;
  std::unique_ptr<Messaging> messaging_;
  std::unique_ptr<DependencyCheck> dependencies_;
};

}  // namespace kit
