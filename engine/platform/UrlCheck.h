#pragma once
// Which addresses the game may hand to the system opener. The opener gets the address as one
// argument of its own (never through a shell), and only web and mail addresses are accepted, so a
// text from a download cannot make it open a local file or run anything.

#include <string_view>

namespace engine {

// True for http://, https:// and mailto: addresses made only of the characters an address may hold
// (no spaces, quotes, control characters or backslashes) with something after the scheme.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
