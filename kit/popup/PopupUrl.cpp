#include "kit/popup/PopupUrl.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace kit {
namespace {

UrlOpener& DefaultOpener() {
  static UrlOpener opener;
  return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool AddressChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u == 0x7f) return false;
  return c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
}

}  // namespace

bool IsOpenableWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  return std::all_of(url.begin(), url.end(), AddressChar);
}

void SetDefaultPopupUrlOpener(UrlOpener opener) { DefaultOpener() = std::move(opener); }

const UrlOpener& DefaultPopupUrlOpener() { return DefaultOpener(); }

bool OpenPopupUrl(std::string_view url, const UrlOpener& opener) {
  if (!IsOpenableWebAddress(url)) {
    engine::Log::Warning("popup: address '{}' refused: only http and https addresses are opened", url);
    return false;
  }
  const UrlOpener& use = opener ? opener : DefaultOpener();
  if (!use) {
    engine::Log::Warning("popup: no address opener is set, '{}' not opened", url);
    return false;
  }
  if (!use(url)) {
    engine::Log::Warning("popup: the opener declined '{}'", url);
    return false;
  }
  return true;
}

}  // namespace kit
