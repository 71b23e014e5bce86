/*
 * Runs the consent dialog as a coroutine that holds game time at 0, waits for the dialog to close,
 * stores the answer in the preferences and then starts the ads facade.
 */
#include "game/ads/GDPRManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/state/PrefKeys.h"
#include "kit/consent/ConsentDialog.h"

namespace game {

using Slot = engine::InstanceSlot<GDPRManager>;

GDPRManager* GDPRManager::Instance() { return Slot::GetOrFind(); }

void GDPRManager::Awake() { Slot::ClaimFirst(this); }

void GDPRManager::ShowGDPR() {
  StartCoroutine(ConsentDialogSequence());
  engine::Time::SetTimeScale(0);
}

void GDPRManager::TermsOfServiceDialogClosed() { engine::Log::Info("Accepted Terms of Service"); }

engine::Coroutine GDPRManager::ConsentDialogSequence() {
  kit::ConsentDialog dialog;
  dialog.AddSectionWithToggle(
      std::string(ADS_PERSONALIZATION_CONSENT), "Ads Personalization",
      "When enabled, you'll see ads that are more relevant to you. Otherwise, you will "
      "still receive ads, but they will no longer be tailored toward you.",
      true);
  for (const std::string& link : privacyLinks)
    if (!link.empty()) dialog.AddPrivacyPolicy(link);
  dialog.Show();
  engine::Time::SetTimeScale(0);
  co_await dialog.WaitUntilClosed();
  const bool yes = dialog.GetConsentState(ADS_PERSONALIZATION_CONSENT) == kit::ConsentAnswer::Yes;
  engine::Prefs::SetInt(keys::NPA, yes ? 1 : 0);
  // The scale is set to 1 whatever it was before the dialog, so a slowed or paused game resumes at
  // normal speed.
  engine::Time::SetTimeScale(1);
  engine::Prefs::SetInt(keys::GDPR, 1);
  // Init comes after both preferences are written, so anything it reads from them is the new
  // answer.
  if (AdsManager* facade = AdsManager::Instance()) facade->Init();
}

}  // namespace game
