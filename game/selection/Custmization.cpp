/*
 * Dresses the character model and remembers the choice. Every operation goes through Change, which
 * marks the category on the outfit panel, records currentIndex, stores some choices at once, shows
 * the item and then applies the layering rules. currentIndex is shared by all eight categories, so
 * it means something only together with the category marked last. Start replays the stored outfit
 * through the same path. Caps and hair exclude each other both on the model and in the store.
 */
#include "game/selection/Custmization.h"

#include <cstddef>

#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "game/selection/BodyTexture.h"
#include "game/selection/PlayerSelection.h"
#include "game/state/PrefKeys.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<Custmization>;
using engine::Prefs;

// Which indexes a change writes at once while the outfit panel is open; the rest are written by
// the panel's own per-frame store, and only for unlocked items.
bool StoredAtOnce(OutfitCategory category, int i) {
  switch (category) {
    case OutfitCategory::Shirts: return i == 2;
    case OutfitCategory::Pents: return i == 0 || i == 1;
    case OutfitCategory::Caps: return i == 1 || i == 2;
    case OutfitCategory::Glasses: return i == 1;
    case OutfitCategory::Shoes: return i == 1 || i == 2;
    case OutfitCategory::Gloves: return i == 1;
    case OutfitCategory::Bags: return i == 1 || i == 2;
    case OutfitCategory::Hairs: return i == 1 || i == 7;
  }
  return false;
}

}  // namespace

const char* OutfitKey(OutfitCategory category) {
  switch (category) {
    case OutfitCategory::Shirts: return keys::Shirt;
    case OutfitCategory::Pents: return keys::Pents;
    case OutfitCategory::Caps: return keys::Caps;
    case OutfitCategory::Glasses: return keys::Glasses;
    case OutfitCategory::Shoes: return keys::Shoes;
    case OutfitCategory::Gloves: return keys::Gloves;
    case OutfitCategory::Bags: return keys::Bags;
    case OutfitCategory::Hairs: return keys::Hairs;
  }
  // Reached only by a value outside the enum, since each category returns above.
  return keys::Shirt;
}

Custmization* Custmization::Instance() { return Slot::Get(); }

void Custmization::Awake() { Slot::ClaimLast(this); }

void Custmization::Start() {
  // A stored 0 leaves the category as the model was built; caps and hair exclude each other, so
  // a store holding both applies neither.
  auto stored = [](const char* key) { return Prefs::GetInt(key, 0); };
  if (int v = stored(keys::Shirt); v > 0) ChangeShirts(v);
  if (int v = stored(keys::Pents); v > 0) ChangePents(v);
  // Caps 2 with Hairs 0 puts on cap 2, and Caps 0 with Hairs 7 puts on hair 7.
  if (int v = stored(keys::Caps); v > 0 && stored(keys::Hairs) <= 0) ChangeCaps(v);
  if (int v = stored(keys::Glasses); v > 0) ChangeGlasses(v);
  if (int v = stored(keys::Shoes); v > 0) ChangeShoes(v);
  if (int v = stored(keys::Gloves); v > 0) ChangeGloves(v);
  if (int v = stored(keys::Bags); v > 0) ChangeBags(v);
  if (int v = stored(keys::Hairs); v > 0 && stored(keys::Caps) <= 0) ChangeHair(v);
}

Custmization::ItemList& Custmization::List(OutfitCategory category) {
  switch (category) {
    case OutfitCategory::Shirts: return Shirts;
    case OutfitCategory::Pents: return Pents;
    case OutfitCategory::Caps: return Caps;
    case OutfitCategory::Glasses: return Glasses;
    case OutfitCategory::Shoes: return Shoes;
    case OutfitCategory::Gloves: return Gloves;
    case OutfitCategory::Bags: return Bags;
    case OutfitCategory::Hairs: return Hairs;
  }
  return Shirts;
}

// Layered outfits count as several items: shirt 5 is worn with items 0 and 1, so the result is -1,
// while shirt 2 is worn alone and gives 2.
int Custmization::ShownIndex(OutfitCategory category) {
  int shown = -1;
  const ItemList& list = List(category);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // activeSelf looks at the item's own switch, so a hidden parent does not change the answer.
    if (!list[i] || !list[i]->activeSelf()) continue;
    if (shown >= 0) return -1;
    shown = static_cast<int>(i);
  }
  return shown;
}

void Custmization::SetShown(ItemList& list, int index, bool shown) {
  // Indexes off the list and empty slots are ignored, so the layering rules can name items 0 and 1
  // even when a list is shorter.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  if (engine::GameObject* item = list[static_cast<std::size_t>(index)].get()) item->SetActive(shown);
}

// An index outside the list hides every item.
void Custmization::ShowOnly(ItemList& list, int index) {
  for (std::size_t i = 0; i < list.size(); ++i)
    SetShown(list, static_cast<int>(i), static_cast<int>(i) == index);
}

void Custmization::Change(OutfitCategory category, int i) {
  PlayerSelection* panel = PlayerSelection::Instance();
  if (panel) panel->MarkChanged(category);
  // Must be set before ChangeBodyTexture below, which reads the shirt number from here.
  currentIndex = i;
  // Without an open panel nothing is stored, so replaying the outfit in Start leaves the store as
  // it was.
  if (panel && panel->bPPref && StoredAtOnce(category, i)) {
    Prefs::SetInt(OutfitKey(category), i);
    // Clears the rival category, since Start applies neither when both are above 0. Choosing cap 2
    // stores Caps 2 and Hairs 0.
    if (category == OutfitCategory::Caps) Prefs::SetInt(keys::Hairs, 0);
    if (category == OutfitCategory::Hairs) Prefs::SetInt(keys::Caps, 0);
  }
  if (category == OutfitCategory::Shirts) {
    if (BodyTexture* body = BodyTexture::Instance()) body->ChangeBodyTexture();
  }
  // Clears the whole list first; the rules below then add layers, so they must come after it.
  ShowOnly(List(category), i);

  switch (category) {
    case OutfitCategory::Shirts:
      // Items 0 and 1 are the layers the other shirts are worn with.
      if (i == 1) SetShown(Shirts, 0, true);
      // Shirt 4 goes over layer 0 alone, 5 and 6 over both layers, and 2 and 3 over neither.
      // Shirts from 7 on match no rule and stay as ShowOnly left them.
      if (i == 4) {
        SetShown(Shirts, 0, true);
        SetShown(Shirts, 1, false);
      }
      if (i == 5 || i == 6) {
        SetShown(Shirts, 0, true);
        SetShown(Shirts, 1, true);
      }
      if (i == 2 || i == 3) {
        SetShown(Shirts, 0, false);
        SetShown(Shirts, 1, false);
      }
      break;
    // Item 0 doubles as the layer under items from 7 on: 7 shows 0 and 7, while 3 shows only 3.
    // The i == 0 test keeps item 0 visible when it is the choice itself.
    case OutfitCategory::Pents: SetShown(Pents, 0, i == 0 || i >= 7); break;
    case OutfitCategory::Caps:
      // Any cap takes off all hair, whatever the index; the Hairs case does the same to caps.
      for (std::size_t h = 0; h < Hairs.size(); ++h) SetShown(Hairs, static_cast<int>(h), false);
      break;
    case OutfitCategory::Hairs:
      for (std::size_t c = 0; c < Caps.size(); ++c) SetShown(Caps, static_cast<int>(c), false);
      break;
    default: break;
  }
}

void Custmization::ChangeShirts(int index) { Change(OutfitCategory::Shirts, index); }
void Custmization::ChangePents(int index) { Change(OutfitCategory::Pents, index); }
void Custmization::ChangeCaps(int index) { Change(OutfitCategory::Caps, index); }
void Custmization::ChangeGlasses(int index) { Change(OutfitCategory::Glasses, index); }
void Custmization::ChangeShoes(int index) { Change(OutfitCategory::Shoes, index); }
void Custmization::ChangeGloves(int index) { Change(OutfitCategory::Gloves, index); }
void Custmization::ChangeBags(int index) { Change(OutfitCategory::Bags, index); }
void Custmization::ChangeHair(int index) { Change(OutfitCategory::Hairs, index); }

}  // namespace game
