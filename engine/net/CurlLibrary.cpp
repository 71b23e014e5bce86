/*
 * Opens libcurl with dlopen, fills a table of function pointers from it and hands that table out
 * through Curl(). LoadCurl only opens and binds; Curl() calls it once, then runs libcurl's global
 * set-up through the fresh table. A failure at either stage is logged and ends in a null pointer.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// Fn is deduced from the table field passed as `out`, so the cast gives dlsym's untyped pointer
// that field's exact signature.
template <typename Fn>
bool BindFunction(void* lib, const char* library, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(dlsym(lib, name));
  if (!out) Log::Error("{} has no {}; the game makes no web requests", library, name);
  return out != nullptr;
}

}  // namespace

std::optional<CurlApi> LoadCurl(const char* library) {
  // RTLD_NOW resolves symbols here, so an unresolved one fails the load instead of a later call.
  void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    Log::Error("{} could not be loaded ({}); the game makes no web requests", library, dlerror());
    return std::nullopt;
  }
  CurlApi api{};
  const auto Bind = [&](const char* name, auto& out) { return BindFunction(lib, library, name, out); };
  // && stops at the first missing function, so one error line is logged, not fourteen.
  const bool ok =
      Bind("curl_global_init", api.global_init) && Bind("curl_easy_init", api.easy_init) &&
      Bind("curl_easy_cleanup", api.easy_cleanup) && Bind("curl_easy_setopt", api.easy_setopt) &&
      Bind("curl_easy_getinfo", api.easy_getinfo) && Bind("curl_easy_strerror", api.easy_strerror) &&
      Bind("curl_multi_init", api.multi_init) && Bind("curl_multi_cleanup", api.multi_cleanup) &&
      Bind("curl_multi_add_handle", api.multi_add_handle) &&
      Bind("curl_multi_remove_handle", api.multi_remove_handle) &&
      Bind("curl_multi_perform", api.multi_perform) && Bind("curl_multi_info_read", api.multi_info_read) &&
      Bind("curl_multi_poll", api.multi_poll) && Bind("curl_multi_wakeup", api.multi_wakeup);
  if (!ok) {
    dlclose(lib);
    return std::nullopt;
  }
  return api;
}

const CurlApi* Curl() {
  // The static keeps a failure too: later calls return null without trying or logging again.
  static const std::optional<CurlApi> api = [] {
    std::optional<CurlApi> loaded = LoadCurl(kCurlLibrary);
    if (!loaded) return loaded;
    if (const CURLcode rc = loaded->global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
      Log::Error("libcurl could not start ({}); the game makes no web requests", loaded->easy_strerror(rc));
      return std::optional<CurlApi>{};
    }
    return loaded;
  }();
  return api ? &*api : nullptr;
}

}  // namespace engine::detail
