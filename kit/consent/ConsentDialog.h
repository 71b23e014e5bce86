#pragma once
// A consent dialog package: sections with a title, a text and an on/off toggle, privacy-policy
// links, and an accept button. Drawn in-game above everything else (kConsentSortingOrder), modal
// to input, never holding up the frame.
//
//   kit::ConsentDialog dialog;
//   dialog.AddSectionWithToggle("Ads", "Ads Personalization", "...", true)
//       .AddPrivacyPolicy("https://example.org/privacy");
//   dialog.Show();
//   co_await dialog.WaitUntilClosed();
//   if (dialog.GetConsentState("Ads") == kit::ConsentAnswer::Yes) ...
//
// Object names (stable, for tests): root "ConsentDialog", shade "ConsentDialogBlocker", panel
// "ConsentDialogPanel", title "ConsentDialogTitle", per section "ConsentSectionTitle_<n>" and
// "ConsentSectionText_<n>" (n from 0), toggles "ConsentToggle_<id>" (label "On"/"Off"), links
// "ConsentPrivacyLink_<n>", the accept button "ConsentAccept".
//
// Links open only http and https addresses, through the dialog's opener or the default one set
// at start-up. The dialog is closed only by accepting; destroying this object closes an open
// dialog without answers (and without its closed callback), as does destroying its objects.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "kit/consent/ConsentDialogContent.h"

namespace kit {

class ConsentDialog {
 public:
  ConsentDialog();
  ~ConsentDialog();
  ConsentDialog(ConsentDialog&&) noexcept;
  ConsentDialog& operator=(ConsentDialog&&) noexcept;
  ConsentDialog(const ConsentDialog&) = delete;
  ConsentDialog& operator=(const ConsentDialog&) = delete;

  // The address opener of every dialog without one of its own; empty refuses every link.
  static void SetDefaultUrlOpener(ConsentUrlOpener opener);
  // http:// or https:// with a host, no spaces, quotes, angle brackets, backslashes or controls.
  static bool IsOpenableAddress(std::string_view url);

  // Changes made while the dialog is open apply the next time it is shown.
  ConsentDialog& SetTitle(std::string title);
  ConsentDialog& SetAcceptText(std::string text);
  // `id` names the answer (GetConsentState) and the toggle's object; ids are unique.
  ConsentDialog& AddSectionWithToggle(std::string id, std::string title, std::string text,
                                      bool initiallyOn = true);
  ConsentDialog& AddSection(std::string title, std::string text);
  // The label defaults to the address's host.
  ConsentDialog& AddPrivacyPolicy(std::string url, std::string label = {});
  ConsentDialog& SetUrlOpener(ConsentUrlOpener opener);

  // Shows the dialog; false (nothing happens) when it is already open. Answers of an earlier
  // showing are cleared. `onClosed` runs once it is accepted.
  bool Show(std::function<void()> onClosed = {});
  bool isOpen() const;
  // Resolves on the first frame the dialog is not open (at once if it was never shown).
  engine::WaitUntil WaitUntilClosed() const;
  ConsentAnswer GetConsentState(std::string_view id) const;
  // What link n does; false when there is no such link or the address was not opened.
  bool OpenPrivacyPolicy(std::size_t index) const;

  const ConsentDialogContent& content() const;

 private:
  ConsentDialogState& State();  // a moved-from dialog starts afresh

  std::shared_ptr<ConsentDialogState> state_;
};

}  // namespace kit
