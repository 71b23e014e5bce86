/*
 * Decides from the text alone whether an address is acceptable; nothing is looked up or unescaped.
 * Length, characters and escapes of the whole text are checked first, so the scheme and host
 * checks run on text already limited to address characters. Web addresses must also name a host,
 * and mailto is the one further form that IsOpenableUrl accepts.
 */
#include "engine/platform/UrlCheck.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts are needed because tolower is undefined for a negative char.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Unreserved and reserved characters of an address, and '%' for escapes. The single quote, though
// reserved, is left out: no page we link needs it unescaped, and it is what breaks out of quoting.
bool IsAddressChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&()*+,;=%";
  return kAllowed.find(c) != std::string_view::npos;
}

bool IsAddressText(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  if (!std::all_of(url.begin(), url.end(), IsAddressChar)) return false;
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] != '%') continue;
    // The length test comes first, so a text ending in "%2" is refused before anything past its
    // end is read.
    if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
      return false;
  }
  return true;
}

// The part between "//" and the path, query or fragment: [user@]host[:port].
bool HasHost(std::string_view rest) {
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // User information may hold a colon, so it is cut off before the port is looked for:
  // "user:x@host:80" leaves "host:80".
  const std::size_t at = authority.rfind('@');
  const std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view host = hostPort;
  std::string_view port;
  // A bracketed IPv6 address has colons of its own, so in "[::1]:80" the port is sought after the
  // closing bracket. A bracket closing at position 1 is the empty "[]".
  if (!hostPort.empty() && hostPort.front() == '[') {
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    host = hostPort.substr(0, close + 1);
    port = hostPort.substr(close + 1);
    if (!port.empty() && port.front() != ':') return false;
  } else if (const std::size_t colon = hostPort.find(':'); colon != std::string_view::npos) {
    host = hostPort.substr(0, colon);
    port = hostPort.substr(colon);
  }
  if (host.empty()) return false;
  if (!port.empty()) {
    // The port still carries its colon here; "host:" leaves nothing behind it and is refused.
    port.remove_prefix(1);
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return false;
  }
  return true;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
  if (!IsAddressText(url)) return false;
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithNoCase(url, scheme)) return HasHost(url.substr(scheme.size()));
  }
  return false;
}

bool IsOpenableUrl(std::string_view url) {
  if (IsWebUrl(url)) return true;
  static constexpr std::string_view kMailto = "mailto:";
  return IsAddressText(url) && StartsWithNoCase(url, kMailto) && url.size() > kMailto.size() &&
         url[kMailto.size()] != '/';
}

}  // namespace engine
