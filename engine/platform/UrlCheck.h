#pragma once
// The game's one rule for addresses that come from data (settings, downloads, remote config)
// before anything opens or fetches them. An address is handed on as one argument of its own (never
// through a shell); the rule makes sure a text from a download cannot make the system open a local
// file, another scheme or something an opener would take for an option.

#include <cstddef>
#include <string_view>

namespace engine {

// Longer than any real store or privacy page; a longer text is not an address we mean to open.
inline constexpr std::size_t kMaxUrlLength = 8192;

// http:// or https:// (scheme in any case) with a host ("user@host:port" allowed, the port all
// digits), then only characters an address may hold: letters, digits, -._~:/?#[]@!$&()*+,;=
// and %XX escapes. No spaces, quotes, backslashes, control characters or NUL; at most
// kMaxUrlLength bytes.
bool IsWebUrl(std::string_view url);

// A web address as above, or a mailto: address with a recipient and the same characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
