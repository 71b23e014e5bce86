/*
 * Builds a second body with its own wardrobe and, on request, makes it look like another dressed
 * character. BuildDressedDouble fills the item lists in the order BuildOutfitItems returns them,
 * and Mirror matches items purely by category and index, so both characters' lists need the same
 * order. Mirror is a one-time copy: a later outfit change shows here only after another call.
 */
#include "content/people/DressedDouble.h"

#include "content/people/DressedCharacter.h"
#include "content/people/OutfitItems.h"
#include "content/people/PersonBuilder.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/selection/BodyTexture.h"

namespace content::people {

namespace {

// The parts the dressed character draws with its own body material.
bool BodyPart(const std::string& name) {
  return name == "ChestMesh" || name == "SpineMesh" || name == "ShoulderMesh";
}

}  // namespace

void OutfitDouble::Mirror(engine::GameObject& dressed) {
  auto* outfit = dressed.GetComponent<game::Custmization>();
  if (!outfit) {
    engine::Log::Warning("OutfitDouble: {} wears no outfit to copy", dressed.name());
    return;
  }
  for (int c = 0; c < game::kOutfitCategoryCount; ++c) {
    const auto& theirs = outfit->List(static_cast<game::OutfitCategory>(c));
    auto& mine = items[static_cast<size_t>(c)];
    // Stops at the shorter list and skips empty refs, so an unmatched item keeps the state it had.
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
      if (mine[i] && theirs[i]) mine[i]->SetActive(theirs[i]->activeSelf());
    }
  }
  const auto* body = dressed.GetComponent<game::BodyTexture>();
  engine::Transform* model = transform().Find("Model");
  // Clothes are already copied by now; without a body material only the skin step is left out.
  if (!body || !body->playerMaterial || !model) return;
  for (auto* renderer : model->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (BodyPart(renderer->gameObject().name())) renderer->SetMaterial(body->playerMaterial);
  }
}

engine::GameObject* BuildDressedDouble(const std::string& name, engine::Transform* parent) {
  engine::GameObject* root = BuildPerson(PlayerLook(), name, parent);
  engine::Transform* model = root->transform().Find("Model");
  // The items are built on this rig, so BuildPerson has to supply "Model" with a Skeleton first.
  const auto* rig = model->gameObject().GetComponent<engine::Skeleton>();
  const OutfitLists lists = BuildOutfitItems(*rig);
  auto* twin = root->AddComponent<OutfitDouble>();
  for (size_t c = 0; c < lists.size(); ++c) {
    for (engine::GameObject* item : lists[c]) twin->items[c].emplace_back(item);
  }
  return root;
}

}  // namespace content::people
