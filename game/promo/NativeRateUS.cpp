/*
 * Keeps the texts and the link until init passes them to a temporary dialog, which ends with that
 * statement.
 */
#include "game/promo/NativeRateUS.h"

#include "kit/popup/YesNoDialog.h"

namespace game {

NativeRateUS::NativeRateUS(std::string t, std::string m) : title(std::move(t)), message(std::move(m)) {}

NativeRateUS::NativeRateUS(std::string t, std::string m, std::string yes, std::string no)
    : title(std::move(t)), message(std::move(m)), yesButton(std::move(yes)), noButton(std::move(no)) {}

void NativeRateUS::init() const {
  // The link is passed on even when empty, unlike in NativeDialog, so call SetUrlString before
  // init.
  kit::YesNoDialog(title, message, yesButton, noButton).SetUrl(appLink).Show();
}

}  // namespace game
