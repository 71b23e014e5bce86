#pragma once
// libcurl, loaded when the first web request is made instead of at process start. Its TLS,
// Kerberos and LDAP dependencies cost ~10 ms of library loading before main (and make every
// later library load slower), while the game's first request comes after its first frame.
// Internal to engine/net; include only where <curl/curl.h> is wanted anyway.

#include <curl/curl.h>

#include <optional>

namespace engine::detail {

struct CurlApi {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
};

// The soname the headers were built against.
inline constexpr const char* kCurlLibrary = "libcurl.so.4";

// Opens `library` and finds every function above; empty, with one error line, when the library
// or one of its functions is missing. Runs no set-up of its own.
std::optional<CurlApi> LoadCurl(const char* library);

// libcurl, loaded and globally set up once per process (safe from any thread); null when that
// failed (logged). Stays loaded for good.
const CurlApi* Curl();

}  // namespace engine::detail
