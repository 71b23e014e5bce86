/*
 * Checks how the stored environment index dresses a scene: the material of the plaza, the grass,
 * the lights and the list of unlocked looks. The handlers read their choice from the prefs, so a
 * test writes the index first, then loads EnvironmentFixture, steps twice and looks at what the
 * handlers left behind. Every case in those tests gets its own GameFixture, which keeps prefs and
 * scenes of one case out of the next. The splat map test needs no scene and calls ModeHandler
 * directly on terrains it builds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Texture2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTesting.h"
#include "game/environment/Grass_Handler.h"
#include "game/environment/LightHandler.h"
#include "game/environment/ModeHandler.h"
#include "game/modes/ModeSelection.h"
#include "tests/support/GameFixture.h"

using testing_support::GameFixture;
using testing_support::GameFixtureOptions;

namespace {

// The tests that need a scene load it themselves, after any prefs it depends on are in place.
GameFixtureOptions InFixture() {
  GameFixtureOptions o;
  o.startScene = "-";
  return o;
}

// A reference that holds nothing counts as off, so a missing light fails an expected "on" without
// being dereferenced.
bool Active(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

// The summer palette names its materials plainly, the snow one "<name>Snow".
bool IsSnow(const std::shared_ptr<engine::Material>& m) {
  return m && m->name().find("Snow") != std::string::npos;
}

// The fixture scene for each stored index: the plaza's material, the grass, the lit rigs, the log.
TEST(EnvironmentDressing, TheStoredIndexPicksMaterialGrassAndLights) {
  struct Case {
    int index;
    int lampPick;  // "SelectedLevelIndex1"; -1 leaves it unset
    bool snow;
    bool forest;
    bool snowLight;
    int spot;  // the one lit lamp, -1 none changed
    const char* log;
  };
  // Indices 0 and 1 have their own light rig and log line; from 2 on a single lamp burns instead.
  // Index 2 has no lamp stored and falls back to lamp 0, while index 5 with a stored 2 lights lamp
  // 2.
  const Case cases[] = {
      {0, -1, false, true, false, -1, "Night_material"},
      {1, -1, true, false, true, -1, "Snow_material"},
      {2, -1, false, false, false, 0, nullptr},
      {5, 2, false, false, false, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    GameFixture game(InFixture());
    engine::Prefs::SetInt("SelectedEnvIndex", c.index);
    if (c.lampPick >= 0) engine::Prefs::SetInt("SelectedLevelIndex1", c.lampPick);
    ASSERT_TRUE(game.h().LoadScene("EnvironmentFixture"));
    game.h().Step(2);
    auto* mode = engine::GameObject::FindObjectOfType<game::ModeHandler>();
    auto* grass = engine::GameObject::FindObjectOfType<game::Grass_Handler>();
    auto* lights = engine::GameObject::FindObjectOfType<game::LightHandler>();
    ASSERT_TRUE(mode && grass && lights);
    EXPECT_EQ(mode->renderer->sharedMaterial(), c.snow ? mode->Snow_material : mode->Night_material);
    // The line above compares with the handler's own fields, which would still agree if the scene
    // had them swapped; the material's name settles which palette it is.
    EXPECT_EQ(IsSnow(mode->renderer->sharedMaterial()), c.snow);
    for (const auto& g : grass->Grass)
      EXPECT_EQ(g->sharedMaterial(), c.snow ? grass->Snow_grass : grass->Green_Grass);
    EXPECT_EQ(Active(lights->Forest_Light), c.forest);
    EXPECT_EQ(Active(lights->Forest_Light1), c.forest);
    EXPECT_EQ(Active(lights->Snow_Light), c.snowLight);
    // With `spot` at -1 no lamp number matches, so every lamp has to be off.
    for (size_t i = 0; i < lights->Spot_Light.size(); ++i) {
      EXPECT_EQ(Active(lights->Spot_Light[i]), static_cast<int>(i) == c.spot) << "lamp " << i;
    }
    // The null check comes first because building a std::string from a null pointer is undefined.
    // Where no log is expected, both lines must be absent.
    EXPECT_EQ(game.log().Has("Night_material"), c.log && std::string(c.log) == "Night_material");
    EXPECT_EQ(game.log().Has("Snow_material"), c.log && std::string(c.log) == "Snow_material");
  }
}

// Environments 1 and snow dress only grass that already wears a material; other indices dress
// bare patches too.
TEST(EnvironmentDressing, BareGrassIsDressedOnlyForIndicesPastSnow) {
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    GameFixture game(InFixture());
    engine::Prefs::SetInt("SelectedEnvIndex", index);
    ASSERT_TRUE(game.h().LoadScene("EnvironmentFixture"));
    engine::GameObject* go = engine::GameObject::Create("Probe");
    // The probe is created after the load and gets its fields before the next step, so it starts
    // up with its own materials and grass list.
    auto* handler = go->AddComponent<game::Grass_Handler>();
    handler->Green_Grass = engine::Material::CreateLit({0, 1, 0, 1});
    handler->Snow_grass = engine::Material::CreateLit({1, 1, 1, 1});
    auto* bare =
        engine::GameObject::Create("Bare")->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), nullptr);
    // The second entry is empty on purpose: the handler has to get past a missing patch.
    handler->Grass = {engine::Ref<engine::Renderer>(bare), engine::Ref<engine::Renderer>()};
    game.h().Step(2);
    // The patch began with no material, so at indices 0 and 1 it must still have none.
    EXPECT_EQ(bare->sharedMaterial(), index == 2 ? handler->Green_Grass : nullptr);
  }
}

TEST(EnvironmentDressing, SplatMapTakesOneTexturePerLayerOrRefusesAShortList) {
  GameFixture game(InFixture());
  // Makes a new texture on each call, so comparing pointers tells every layer and list entry
  // apart.
  auto tex = [] { return std::make_shared<engine::Texture2D>(2, 2); };
  struct Case {
    int layers;
    int textures;
    bool taken;
  };
  // Only a list shorter than the layers is refused. Spare textures are ignored, and a terrain
  // without layers accepts the list and stays without layers.
  const Case cases[] = {{2, 2, true}, {2, 4, true}, {3, 2, false}, {0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.layers) + " layers, " + std::to_string(c.textures) + " textures");
    auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::TerrainRenderer>(20.0f, 4);
    engine::TerrainLayers old;
    // Tile sizes run 4, 5, 6, so a layer that lost its tiling or took a neighbour's would show.
    for (int i = 0; i < c.layers; ++i) old.push_back({tex(), 4.0f + static_cast<float>(i)});
    ground->SetLayers(old);
    std::vector<std::shared_ptr<engine::Texture2D>> list;
    for (int i = 0; i < c.textures; ++i) list.push_back(tex());
    EXPECT_EQ(game::ModeHandler::SetTerrainSplatMap(*ground, list), c.taken);
    ASSERT_EQ(ground->layers().size(), static_cast<size_t>(c.layers));
    for (int i = 0; i < c.layers; ++i) {
      const auto& layer = ground->layers()[static_cast<size_t>(i)];
      // A refusal must leave nothing half done: with three layers and two textures, the first two
      // layers keep their old textures as well.
      EXPECT_EQ(layer.texture, c.taken ? list[static_cast<size_t>(i)] : old[static_cast<size_t>(i)].texture);
      EXPECT_EQ(layer.tileSize, 4.0f + static_cast<float>(i)) << "tiling kept";
    }
  }
}

// The fixture's unlock list: the first index + 1 looks open, a watch-ad marker on the next
// locked one while the index is at most 1.
TEST(EnvironmentDressing, UnlockListOpensOneMoreLookPerUnlock) {
  struct Case {
    int index;
    int open;
    int marker;  // -1: none
  };
  // Index 1 opens two looks and puts the marker on the third, number 2. Index 9 lies past the end
  // of the list and simply opens all three.
  const Case cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, -1}, {9, 3, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    GameFixture game(InFixture());
    engine::Prefs::SetInt("SelectedEnvIndex", c.index);
    ASSERT_TRUE(game.h().LoadScene("EnvironmentFixture"));
    game.h().Step(2);
    auto* list = engine::GameObject::FindObjectOfType<game::ModeSelection>();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(list->Modes[static_cast<size_t>(i)]->interactable, i < c.open) << i;
      EXPECT_EQ(list->locks[static_cast<size_t>(i)]->activeSelf(), i >= c.open) << i;
      EXPECT_EQ(list->Video[static_cast<size_t>(i)]->activeSelf(), i == c.marker) << i;
    }
  }
  // UnlockMode counts on from the stored index.
  GameFixture game(InFixture());
  ASSERT_TRUE(game.h().LoadScene("EnvironmentFixture"));
  game.h().Step(2);
  ASSERT_TRUE(engine::uitest::ClickButton("UnlockMode"));
  // This new fixture has no index stored, although the loop last wrote 9, so one unlock counts
  // from 0 to 1.
  EXPECT_EQ(engine::Prefs::GetInt("SelectedEnvIndex"), 1);
  auto* list = engine::GameObject::FindObjectOfType<game::ModeSelection>();
  // The list must follow the click without a scene reload and reach the state the loop found for
  // index 1.
  EXPECT_TRUE(list->Modes[1]->interactable);
  EXPECT_TRUE(list->Video[2]->activeSelf());
}

}  // namespace
