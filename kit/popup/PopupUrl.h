#pragma once
// Which addresses a pop-up may hand on, and the opener used when a dialog brings none. Only web
// addresses leave the game: a text from a download must not make the system open a local file,
// a custom scheme or a command.

#include <string_view>

#include "kit/popup/PopupRequest.h"

namespace kit {

// The opener dialogs use when they bring none of their own; set once at start-up (the game passes
// the platform's opener). Empty: addresses are refused with a warning.
void SetDefaultPopupUrlOpener(UrlOpener opener);
const UrlOpener& DefaultPopupUrlOpener();

// Checks the address with the engine's rule for web addresses (engine::IsWebUrl: http or https
// with a host, no mailto) and hands it to `opener` (or the default one). False, with a warning in the
// log, when it is refused, no opener is set or the opener declines it.
bool OpenPopupUrl(std::string_view url, const UrlOpener& opener = {});

}  // namespace kit
