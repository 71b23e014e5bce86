#include "engine/platform/UrlCheck.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Unreserved and reserved characters of an address, plus '%' for escapes.
bool IsAddressChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
  return kAllowed.find(c) != std::string_view::npos;
}

bool EscapesWellFormed(std::string_view url) {
  for (size_t i = 0; i < url.size(); ++i) {
    if (url[i] != '%') continue;
    if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
      return false;
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > 8192) return false;
  if (!std::all_of(url.begin(), url.end(), IsAddressChar) || !EscapesWellFormed(url)) return false;
  static constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
  for (std::string_view scheme : kSchemes) {
    if (!StartsWithNoCase(url, scheme)) continue;
    std::string_view rest = url.substr(scheme.size());
    // A web address needs a host: "https:///etc/passwd" names a local path on some openers.
    if (scheme != "mailto:" && (rest.empty() || rest.front() == '/')) return false;
    return !rest.empty();
  }
  return false;
}

}  // namespace engine
