/*
 * Gates a pop-up's address before it leaves the game: the web-address check comes first, then the
 * caller's opener is used or, when that is empty, one shared default. A false result at each stage
 * leaves its own warning.
 */
#include "kit/popup/PopupUrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UrlCheck.h"

namespace kit {
namespace {

// Function-local static: built on first use, so static initialisers elsewhere may set it.
UrlOpener& DefaultOpener() {
  static UrlOpener opener;
  return opener;
}

}  // namespace

void SetDefaultPopupUrlOpener(UrlOpener opener) { DefaultOpener() = std::move(opener); }

const UrlOpener& DefaultPopupUrlOpener() { return DefaultOpener(); }

bool OpenPopupUrl(std::string_view url, const UrlOpener& opener) {
  if (!engine::IsWebUrl(url)) {
    engine::Log::Warning("popup: address '{}' refused: only http and https addresses are opened",
                         engine::Log::Printable(url, 200));
    return false;
  }
  const UrlOpener& use = opener ? opener : DefaultOpener();
  if (!use) {
    engine::Log::Warning("popup: no address opener is set, '{}' not opened",
                         engine::Log::Printable(url, 200));
    return false;
  }
  if (!use(url)) {
    engine::Log::Warning("popup: the opener declined '{}'", engine::Log::Printable(url, 200));
    return false;
  }
  return true;
}

}  // namespace kit
