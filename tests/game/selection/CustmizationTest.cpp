/*
 * Tests how a character model shows its outfit and which choices are stored. Each category is a
 * list of objects, and a change switches them on or off, with special rules for layered shirts,
 * trousers, and caps against hair. The tests call the change methods and compare the set of active
 * indexes. With a selection panel present, some changes are also written to the preferences at
 * once; on its first frame a model reads the preferences to dress itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Texture2D.h"
#include "engine/harness/Harness.h"
#include "engine/render/Material.h"
#include "engine/store/Prefs.h"
#include "game/selection/BodyTexture.h"
#include "game/selection/Custmization.h"
#include "game/selection/PlayerSelection.h"
#include "game/state/PrefKeys.h"

using engine::Prefs;
using game::Custmization;
using game::OutfitCategory;

namespace {

// A model with eight plain objects per category, item 0 of each shown as built.
class Outfit : public ::testing::Test {
 protected:
  Custmization* MakeModel() {
    engine::GameObject* go = engine::GameObject::Create("Model");
    auto* m = go->AddComponent<Custmization>();
    // The cast relies on the categories being numbered from 0 without gaps. Having item 0 active
    // in every list matters later, because several rules differ only in whether that item stays
    // on.
    for (int c = 0; c < game::kOutfitCategoryCount; ++c) {
      for (int i = 0; i < 8; ++i) {
        engine::GameObject* item = engine::GameObject::Create("Item", &go->transform());
        item->SetActive(i == 0);
        m->List(static_cast<OutfitCategory>(c)).emplace_back(item);
      }
    }
    return m;
  }
  game::PlayerSelection* MakePanel() {
    return engine::GameObject::Create("Panel")->AddComponent<game::PlayerSelection>();
  }
  // Returns a set because more than one item of a category can be visible at the same time, as
  // with layered shirts.
  static std::set<int> Shown(Custmization& m, OutfitCategory c) {
    std::set<int> out;
    const auto& list = m.List(c);
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->activeSelf()) out.insert(static_cast<int>(i));
    return out;
  }
  engine::Harness h;
};

TEST_F(Outfit, ShirtsLayerOverItemsZeroAndOne) {
  struct Case {
    int shirt;
    std::set<int> shown;
  };
  // Shirts 1 and 4 keep item 0 underneath, 5 and 6 keep both 0 and 1, and the others stand alone.
  // The cases run on one model, so each change must also clear what the one before it left on.
  const Case cases[] = {{0, {0}},    {1, {0, 1}},    {2, {2}},       {3, {3}},
                        {4, {0, 4}}, {5, {0, 1, 5}}, {6, {0, 1, 6}}, {7, {7}}};
  Custmization* m = MakeModel();
  h.Step();
  for (const Case& c : cases) {
    m->ChangeShirts(c.shirt);
    EXPECT_EQ(Shown(*m, OutfitCategory::Shirts), c.shown) << "shirt " << c.shirt;
    EXPECT_EQ(m->currentIndex, c.shirt);
  }
}

TEST_F(Outfit, TrousersKeepItemZeroOnlyForZeroAndFromSevenOn) {
  Custmization* m = MakeModel();
  h.Step();
  for (int i = 0; i < 8; ++i) {
    m->ChangePents(i);
    std::set<int> expected{i};
    // Trousers 3 show {3} alone, while trousers 7 show {0, 7}.
    if (i == 0 || i >= 7) expected.insert(0);
    EXPECT_EQ(Shown(*m, OutfitCategory::Pents), expected) << i;
  }
}

TEST_F(Outfit, CapsAndHairHideEachOther) {
  Custmization* m = MakeModel();
  h.Step();
  // Item 0 of the hair is visible as built, so an empty set means that a cap removes even that
  // default. The hair change below does the same to the caps.
  m->ChangeCaps(3);
  EXPECT_TRUE(Shown(*m, OutfitCategory::Hairs).empty());
  EXPECT_EQ(Shown(*m, OutfitCategory::Caps), std::set<int>{3});
  m->ChangeHair(2);
  EXPECT_TRUE(Shown(*m, OutfitCategory::Caps).empty());
  EXPECT_EQ(Shown(*m, OutfitCategory::Hairs), std::set<int>{2});
}

// While an outfit panel is open, only some indexes are written at once; without one, none.
TEST_F(Outfit, ChangesStoreAtOnceOnlyTheirOwnIndexesAndOnlyWithAnOpenPanel) {
  // The atOnce list holds the indexes that Change itself writes to the key; for the others the key
  // must stay untouched.
  struct Case {
    OutfitCategory category;
    const char* key;
    std::vector<int> atOnce;
  };
  const Case cases[] = {
      {OutfitCategory::Shirts, game::keys::Shirt, {2}},   {OutfitCategory::Pents, game::keys::Pents, {0, 1}},
      {OutfitCategory::Caps, game::keys::Caps, {1, 2}},   {OutfitCategory::Glasses, game::keys::Glasses, {1}},
      {OutfitCategory::Shoes, game::keys::Shoes, {1, 2}}, {OutfitCategory::Gloves, game::keys::Gloves, {1}},
      {OutfitCategory::Bags, game::keys::Bags, {1, 2}},   {OutfitCategory::Hairs, game::keys::Hairs, {1, 7}},
  };
  Custmization* m = MakeModel();
  game::PlayerSelection* panel = MakePanel();
  h.Step();
  ASSERT_TRUE(panel->bPPref);
  panel->playerCustmizationIndex = 60;  // not an unlocked item: the per-frame store stays out of it
  for (const Case& c : cases) {
    for (int i = 0; i < 8; ++i) {
      // -1 lies outside the tested indexes 0 to 7, so finding it afterwards proves that nothing
      // was written.
      Prefs::SetInt(c.key, -1);
      m->Change(c.category, i);
      const bool atOnce = std::find(c.atOnce.begin(), c.atOnce.end(), i) != c.atOnce.end();
      EXPECT_EQ(Prefs::GetInt(c.key, -1), atOnce ? i : -1) << c.key << " " << i;
    }
  }
  // A cap written at once clears the hair, and the reverse.
  Prefs::SetInt(game::keys::Hairs, 4);
  m->ChangeCaps(1);
  EXPECT_EQ(Prefs::GetInt(game::keys::Hairs, -1), 0);
  Prefs::SetInt(game::keys::Caps, 4);
  m->ChangeHair(7);
  EXPECT_EQ(Prefs::GetInt(game::keys::Caps, -1), 0);
  // The last change was to hair, so only the hair flag may be on. Every other flag raised in the
  // loop must have been cleared by later changes.
  EXPECT_TRUE(panel->bCHairs);
  EXPECT_FALSE(panel->bCCaps || panel->bCShirt || panel->bCPent || panel->bCGlasses || panel->bCShoes ||
               panel->bCGloves || panel->bCBags);

  // Removing the panel turns immediate storing off. Shirt 2, which was written at once above, must
  // now leave the key at -1 although the model still changes.
  engine::Destroy(&panel->gameObject());
  h.Step();
  EXPECT_TRUE(h.log().Has("bPPref is off"));
  Prefs::SetInt(game::keys::Shirt, -1);
  m->ChangeShirts(2);
  EXPECT_EQ(Prefs::GetInt(game::keys::Shirt, -1), -1);
}

TEST_F(Outfit, StoredOutfitDressesTheModelOnItsFirstFrameButNotBothCapAndHair) {
  struct Case {
    int caps, hairs;
    std::set<int> capsShown, hairsShown;
  };
  // A stored 0 means no choice. With only a cap or only hair stored, that item is shown and the
  // other category is empty. With both stored, as in 3 and 4, neither is applied and each category
  // keeps its item 0.
  const Case cases[] = {{2, 0, {2}, {}}, {0, 5, {}, {5}}, {3, 4, {0}, {0}}};
  for (const Case& c : cases) {
    Prefs::SetInt(game::keys::Shirt, 3);
    Prefs::SetInt(game::keys::Pents, 0);  // 0: as built
    Prefs::SetInt(game::keys::Glasses, 2);
    Prefs::SetInt(game::keys::Bags, 1);
    Prefs::SetInt(game::keys::Caps, c.caps);
    Prefs::SetInt(game::keys::Hairs, c.hairs);
    Custmization* m = MakeModel();
    // Dressing happens in this first frame, so the preferences have to be in place before the
    // model is stepped.
    h.Step();
    EXPECT_EQ(Custmization::Instance(), m);
    EXPECT_EQ(Shown(*m, OutfitCategory::Shirts), std::set<int>{3});
    EXPECT_EQ(Shown(*m, OutfitCategory::Pents), std::set<int>{0});
    EXPECT_EQ(Shown(*m, OutfitCategory::Glasses), std::set<int>{2});
    EXPECT_EQ(Shown(*m, OutfitCategory::Bags), std::set<int>{1});
    EXPECT_EQ(Shown(*m, OutfitCategory::Caps), c.capsShown) << c.caps << "/" << c.hairs;
    EXPECT_EQ(Shown(*m, OutfitCategory::Hairs), c.hairsShown) << c.caps << "/" << c.hairs;
    // Dressing without a panel writes nothing back.
    EXPECT_EQ(Prefs::GetInt(game::keys::Caps, -1), c.caps);
    EXPECT_EQ(Prefs::GetInt(game::keys::Hairs, -1), c.hairs);
    // The next case needs a new model, because the stored outfit is applied on a model's first
    // frame and Instance must then refer to the new one.
    engine::Destroy(&m->gameObject());
    h.Step();
  }
}

TEST_F(Outfit, BodyTextureIsBareOnlyForShirtsFiveAndSix) {
  Custmization* m = MakeModel();
  auto* body = m->gameObject().AddComponent<game::BodyTexture>();
  body->playerMaterial = engine::Material::CreateLit(glm::vec4(1.0f));
  body->withVestTexture = std::make_shared<engine::Texture2D>(2, 2, "vest");
  body->withOutVestTexture = std::make_shared<engine::Texture2D>(2, 2, "bare");
  h.Step();
  for (int shirt = 0; shirt < 8; ++shirt) {
    // No step follows before the check, so the texture has to be switched within the change
    // itself.
    m->ChangeShirts(shirt);
    const bool bare = shirt == 5 || shirt == 6;
    EXPECT_EQ(body->playerMaterial->mainTexture(), bare ? body->withOutVestTexture : body->withVestTexture)
        << shirt;
  }
}

TEST_F(Outfit, AnIndexBeyondTheListHidesTheCategory) {
  Custmization* m = MakeModel();
  h.Step();
  // The lists hold eight items, so 12 matches none of them: everything is hidden, item 0 included,
  // and ShownIndex reports -1 for no visible item.
  m->ChangeGloves(12);
  EXPECT_TRUE(Shown(*m, OutfitCategory::Gloves).empty());
  EXPECT_EQ(m->ShownIndex(OutfitCategory::Gloves), -1);
  m->ChangeGloves(-1);
  EXPECT_TRUE(Shown(*m, OutfitCategory::Gloves).empty());
}

}  // namespace
