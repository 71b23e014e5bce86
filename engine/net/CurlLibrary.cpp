#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// The soname the headers were built against.
constexpr const char* kLibrary = "libcurl.so.4";

template <typename Fn>
bool Bind(void* lib, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(dlsym(lib, name));
  if (!out) Log::Error("{} has no {}; the game makes no web requests", kLibrary, name);
  return out != nullptr;
}

const CurlApi* Load() {
  void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    Log::Error("{} could not be loaded ({}); the game makes no web requests", kLibrary, dlerror());
    return nullptr;
  }
  static CurlApi api{};
  const bool ok =
      Bind(lib, "curl_global_init", api.global_init) && Bind(lib, "curl_easy_init", api.easy_init) &&
      Bind(lib, "curl_easy_cleanup", api.easy_cleanup) && Bind(lib, "curl_easy_setopt", api.easy_setopt) &&
      Bind(lib, "curl_easy_getinfo", api.easy_getinfo) &&
      Bind(lib, "curl_easy_strerror", api.easy_strerror) && Bind(lib, "curl_multi_init", api.multi_init) &&
      Bind(lib, "curl_multi_cleanup", api.multi_cleanup) &&
      Bind(lib, "curl_multi_add_handle", api.multi_add_handle) &&
      Bind(lib, "curl_multi_remove_handle", api.multi_remove_handle) &&
      Bind(lib, "curl_multi_perform", api.multi_perform) &&
      Bind(lib, "curl_multi_info_read", api.multi_info_read) &&
      Bind(lib, "curl_multi_poll", api.multi_poll) && Bind(lib, "curl_multi_wakeup", api.multi_wakeup);
  if (!ok) return nullptr;
  if (const CURLcode rc = api.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
    Log::Error("libcurl could not start ({}); the game makes no web requests", api.easy_strerror(rc));
    return nullptr;
  }
  return &api;
}

}  // namespace

const CurlApi* Curl() {
  static const CurlApi* const api = Load();
  return api;
}

}  // namespace engine::detail
