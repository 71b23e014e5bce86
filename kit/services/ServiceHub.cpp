/*
 * Builds the services from one options object, moving each part into the service that uses it, and
 * keeps a single hub per engine.
 */
#include "kit/services/ServiceHub.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueueSystem.h"
#include "kit/services/EngineWebFetcher.h"

namespace kit {

// The queue is borrowed, not owned, and is set first because three of the services below take its
// poster.
ServiceHub::ServiceHub(ServiceHubOptions options) : queue_(&engine::MainThreadQueueSystem::Get()) {
  // Settings that are present but empty still count as given, so the asset is not read.
  RemoteConfigSettings settings =
      options.remoteConfig ? std::move(*options.remoteConfig) : RemoteConfigSettings::Load();
  HttpFetcher fetcher = options.fetcher ? std::move(options.fetcher) : EngineWebFetcher();
  remoteConfig_ = std::make_unique<RemoteConfigService>(std::move(settings), std::move(fetcher),
                                                        queue_->poster(), std::move(options.clock));
  analytics_ = std::make_unique<AnalyticsSink>(std::move(options.analytics));
  crashLog_ = std::make_unique<CrashLog>(std::move(options.crashLog));
  messaging_ = std::make_unique<Messaging>(queue_->poster());
  dependencies_ = std::make_unique<DependencyCheck>(queue_->poster());
}

ServiceHub::~ServiceHub() = default;

ServiceHub& ServiceHub::Install(engine::Engine& engine, ServiceHubOptions options) {
  // Looked up before constructing, so a repeat call builds no second set of services.
  if (auto* hub = engine.FindSystem<ServiceHub>()) return *hub;
  return *engine.AddOwnedSystem(std::make_unique<ServiceHub>(std::move(options)));
}

ServiceHub* ServiceHub::Find() {
  engine::Engine* engine = engine::Engine::Current();
  // Also null when no engine is current.
  return engine ? engine->FindSystem<ServiceHub>() : nullptr;
}

}  // namespace kit
