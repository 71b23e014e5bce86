/*
 * Holds the texts of a question until init builds the pop-up from them; init changes nothing here,
 * so it can be called again.
 */
#include "game/promo/NativeDialog.h"

#include "kit/popup/YesNoDialog.h"

namespace game {

NativeDialog::NativeDialog(std::string t, std::string m) : title(std::move(t)), message(std::move(m)) {}

NativeDialog::NativeDialog(std::string t, std::string m, std::string yes, std::string no)
    : title(std::move(t)), message(std::move(m)), yesButton(std::move(yes)), noButton(std::move(no)) {}

void NativeDialog::init() const {
  kit::YesNoDialog dialog(title, message, yesButton, noButton);
  // The address has to be handed over before Show.
  if (!urlString.empty()) dialog.SetUrl(urlString);
  dialog.Show();
}

}  // namespace game
