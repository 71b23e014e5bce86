/*
 * Builds the daily reward panel: a row of slots, one for each reward day, with a message line, a
 * video button, a back button and two pop-ups. The buttons call methods on the DailyReward
 * component, which is given references to the parts it works with. Each slot adds one entry to
 * five lists in the same pass, so one index means the same day in all of them. Which day is due is
 * not decided here; every slot starts locked, with its button and pulse off.
 */
#include <string>

#include "content/menus/MenuTemplates.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/DailyReward.h"

namespace content {
namespace {

using game::DailyReward;
using game::RewardWrite;

// A day's wait between claims.
constexpr int kSecondsBetweenClaims = 24 * 60 * 60;

// What a slot shows: the day's cash, or its items when it pays none.
struct SlotFace {
  ui::Icon icon;
  glm::vec4 color;
  std::string amount;
  // Stays empty unless the day pays both cash and items, and then no label is made for it.
  std::string extra;
};

// Adds up the cash and counts the other rewards, one per entry whatever its value. Cash of 500
// with two other entries gives "500" and "+2 ITEMS"; the two entries alone give "2 ITEMS" with the
// gift icon.
SlotFace FaceOf(int day) {
  int cash = 0, items = 0;
  for (const RewardWrite& w : game::DailyRewardOf(day)) {
    if (w.kind == RewardWrite::Kind::Cash) {
      cash += w.value;
    } else {
      ++items;
    }
  }
  SlotFace face{ui::Icon::Cash, ui::palette::kCash, std::to_string(cash), {}};
  if (cash == 0) face = {ui::Icon::Gift, ui::palette::kPrimary, std::to_string(items) + " ITEMS", {}};
  if (cash > 0 && items > 0) face.extra = "+" + std::to_string(items) + " ITEMS";
  return face;
}

// An empty holder covering the slot, so that switching this one object shows or hides everything
// placed in it.
engine::GameObject* Look(const char* name, engine::Transform* slot) {
  engine::GameObject* go = &engine::MakeFullRect(name, slot)->gameObject();
  return go;
}

}  // namespace

engine::GameObject* BuildDailyRewardMenu() {
  engine::GameObject* root = ui::MakePanelRoot("DailyRewardMenu", engine::CanvasOrder::Overlays);
  auto* panel = root->AddComponent<DailyReward>();
  panel->secondsToWait = kSecondsBetweenClaims;
  engine::Transform* body = ui::MakeScreenBody(root);
  ui::MakeBackdrop(body);
  ui::MakeTitle(body, "DAILY REWARD", ui::Icon::Gift);

  constexpr float kSlotW = 160, kGap = 12;
  for (int day = 0; day < game::kDailyRewardDays; ++day) {
    // Slots are 172 apart, so day 0 lands at -516 and day 3 at 0. The 3 is fixed, so the row is
    // centred only for seven days.
    const float x = (static_cast<float>(day) - 3.0f) * (kSlotW + kGap);
    const bool last = day == game::kDailyRewardDays - 1;
    const glm::vec2 size{kSlotW, last ? 250.0f : 230.0f};
    const SlotFace face = FaceOf(day);
    engine::Button* slot = ui::MakeButton("GetReward", body, {x, 24}, size, {},
                                          {last ? ui::palette::kCardEdge : ui::palette::kCardRaised,
                                           ui::palette::kText, false, ui::Icon::Gift, 0});
    // No day is passed along: every slot calls the same method, so which slots can be pressed
    // matters.
    ui::OnClick(slot, panel, &DailyReward::GetReward);
    // Only the day that is due takes a press; the panel opens it.
    slot->interactable = false;
    engine::Transform* t = &slot->transform();
    ui::MakeLabel("DayLabel", t, "DAY " + std::to_string(day + 1), ui::TextStyle::Heading,
                  {0, size.y * 0.5f - 28}, {150, 36}, ui::palette::kAccentText)
        ->fontSize = 26;
    ui::MakeBadge("RewardIcon", t, face.icon, {0, 10}, 78, face.color);
    ui::MakeLabel("Amount", t, face.amount, ui::TextStyle::Number, {0, -50}, {150, 34})->fontSize = 26;
    if (!face.extra.empty())
      ui::MakeLabel("Extra", t, face.extra, ui::TextStyle::Caption, {0, -80}, {156, 26},
                    ui::palette::kTextDim);

    // The three looks; the template starts every slot as not ready.
    engine::GameObject* toBe = Look("ToBeClaim", t);
    // Ten larger than the slot in both directions, so the outline shows 5 beyond each edge.
    engine::Image* glow = engine::MakeImage("Glow", &toBe->transform(), {0, 0}, size + glm::vec2(10, 10),
                                            ui::palette::kPrimary);
    ui::SetRoundedOutline(*glow, 28);
    glow->raycastTarget = false;
    engine::Button* pill =
        ui::MakeButton("ClaimTag", &toBe->transform(), {0, -size.y * 0.5f}, {130, 44}, "CLAIM",
                       {ui::palette::kPrimary, ui::palette::kText, false, ui::Icon::Play, 22});
    // The tag is a button in looks only. It must not take the pointer, or it would cover part of
    // the slot that does the claiming.
    pill->interactable = false;
    pill->GetComponent<engine::Image>()->raycastTarget = false;
    pill->SetEnabled(false);
    toBe->SetActive(false);

    engine::GameObject* notReady = Look("NotReady", t);
    engine::Image* dim =
        engine::MakeImage("Dim", &notReady->transform(), {0, 0}, size, {0.02f, 0.03f, 0.08f, 0.45f});
    ui::SetRounded(*dim, 26);
    dim->raycastTarget = false;
    ui::MakeBadge("LockIcon", &notReady->transform(), ui::Icon::Lock,
                  {size.x * 0.5f - 10, size.y * 0.5f - 10}, 34, ui::palette::kNeutral);

    engine::GameObject* claimed = Look("Claimed", t);
    engine::Image* veil =
        engine::MakeImage("Veil", &claimed->transform(), {0, 0}, size, {0.02f, 0.05f, 0.04f, 0.55f});
    ui::SetRounded(*veil, 26);
    veil->raycastTarget = false;
    ui::MakeBadge("CheckIcon", &claimed->transform(), ui::Icon::Check, {0, 10}, 84, ui::palette::kSuccess);
    claimed->SetActive(false);

    // The pulse sits on the slot itself and not on one of the looks, so the label, icon and
    // overlays move together.
    auto* pulse = slot->gameObject().AddComponent<ui::Tween>();
    pulse->kind = ui::TweenKind::Pulse;
    pulse->duration = 1.2f;
    pulse->amplitude = 0.05f;
    pulse->SetEnabled(false);

    panel->rewardButton.emplace_back(slot);
    panel->toBeClaim.emplace_back(toBe);
    panel->notReady.emplace_back(notReady);
    panel->claimed.emplace_back(claimed);
    panel->slotAnimation.emplace_back(pulse);
  }

  // Starts blank, as the text depends on the state of the claim and not on the layout.
  panel->displayText = ui::MakeLabel("DisplayText", body, "", ui::TextStyle::Heading, {0, -150}, {900, 44},
                                     ui::palette::kText);
  engine::Button* skip = ui::MakeButton("WatchVideoUnlockNextRewardOnAdBtn", body, {0, -232}, {380, 70},
                                        "SKIP THE WAIT", ui::ButtonLook::Video());
  ui::OnClick(skip, panel, &DailyReward::WatchVideoUnlockNextRewardOnAdBtn);
  engine::Button* back =
      ui::MakeButton("Back", body, {-500, -292}, {200, 70}, "BACK", ui::ButtonLook::Back());
  ui::OnClick(back, panel, &DailyReward::Back);

  // The pop-ups are made last, which puts them after the slots and buttons in the body and lets
  // them cover both.
  panel->dialoguePanel = ui::MakeMessageBox(body);
  panel->adRewardPanel = ui::MakeRewardFlash(body);
  return root;
}

}  // namespace content
