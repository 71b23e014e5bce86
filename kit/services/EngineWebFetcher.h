#pragma once
// Remote configuration over the engine's web requests (engine/net): the fetcher ServiceHub uses
// unless told otherwise. Must be called on the main thread of a running engine.

#include "kit/services/HttpFetch.h"

namespace kit {

HttpFetcher EngineWebFetcher();

}  // namespace kit
