/*
 * Builds the player's character: a bare person, the wardrobe items fitted to its skeleton, and a
 * body material that can switch between a vest and a bare-chest picture. BuildDressedCharacter
 * creates the person first, since the items need its rig, then hands the items to Custmization by
 * category and the pictures to BodyTexture. The two pictures are painted in code once and shared
 * between characters, while the material is made anew for each.
 */
#include "content/people/DressedCharacter.h"

#include <cstdint>

#include "content/people/OutfitItems.h"
#include "content/people/PersonBuilder.h"
#include "content/people/PersonLook.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/selection/BodyTexture.h"
#include "game/selection/Custmization.h"

namespace content::people {

namespace {

constexpr glm::vec3 kSkin{0.86f, 0.64f, 0.5f};

// Rows from the top; a vest leaves the shoulders bare above its straps.
std::shared_ptr<engine::Texture2D> BodyPicture(bool vest) {
  constexpr int kSize = 32;
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, vest ? "WithVest" : "WithOutVest");
  std::vector<uint8_t>& px = texture->mutablePixels();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Darkens the skin slightly down the picture, from full brightness at row 0 to about 95% at
      // row 31.
      glm::vec3 c = kSkin * (1.0f - 0.05f * static_cast<float>(y) / kSize);
      if (vest) {
        const bool strapRow = y < kSize / 4;
        // Two straps of five columns, 6 to 10 and 21 to 25, mirror each other across the 32 wide
        // picture. They matter only in the top 8 rows; below those the vest covers the full width,
        // with every fourth column darker as ribbing.
        const bool strap = (x >= 6 && x < 11) || (x >= 21 && x < 26);
        if (!strapRow || strap) c = (x % 4 == 0) ? glm::vec3(0.86f) : glm::vec3(0.95f);
      }
      // Four bytes per pixel, row by row: x = 2, y = 1 starts at (32 + 2) * 4 = 136.
      const auto at = static_cast<size_t>(y * kSize + x) * 4;
      uint8_t* p = &px[at];
      p[0] = static_cast<uint8_t>(c.r * 255.0f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f);
      p[3] = 255;
    }
  }
  return texture;
}

}  // namespace

// Shirt and trousers take the skin colour, so the body looks bare wherever no outfit item covers
// it.
PersonLook PlayerLook() {
  PersonLook look;
  look.skin = kSkin;
  look.hair = HairStyle::Bald;  // hair is a wardrobe item
  look.shirt = kSkin;
  look.trousers = kSkin;  // the legs show below shorts
  look.shoes = {0.2f, 0.2f, 0.2f};
  return look;
}

std::shared_ptr<engine::Texture2D> WithVestTexture() {
  // Painted on the first call and kept, so each later call returns the same texture.
  static const auto texture = BodyPicture(true);
  return texture;
}

std::shared_ptr<engine::Texture2D> WithOutVestTexture() {
  static const auto texture = BodyPicture(false);
  return texture;
}

engine::GameObject* BuildDressedCharacter(const std::string& name, engine::Transform* parent) {
  engine::GameObject* root = BuildPerson(PlayerLook(), name, parent);
  // BuildPerson has to supply a "Model" child with a Skeleton on it, as both are used directly
  // below.
  engine::Transform* model = root->transform().Find("Model");
  const auto* rig = model->gameObject().GetComponent<engine::Skeleton>();
  const OutfitLists lists = BuildOutfitItems(*rig);

  auto* outfit = root->AddComponent<game::Custmization>();
  for (int c = 0; c < game::kOutfitCategoryCount; ++c) {
    auto& list = outfit->List(static_cast<game::OutfitCategory>(c));
    // Keeps BuildOutfitItems' order, so an item's position in its category list is the same in
    // both.
    for (engine::GameObject* item : lists[static_cast<size_t>(c)]) list.emplace_back(item);
  }

  // The character's own material, so changing its body picture changes no passer-by.
  auto body = root->AddComponent<game::BodyTexture>();
  body->withVestTexture = WithVestTexture();
  body->withOutVestTexture = WithOutVestTexture();
  body->playerMaterial = engine::Material::CreateLit(glm::vec4(1.0f), "PlayerBody");
  // The character starts with the vest picture.
  body->playerMaterial->SetMainTexture(body->withVestTexture);
  for (auto* renderer : model->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const std::string& part = renderer->gameObject().name();
    // Parts are picked by object name, so these must match the names the person's meshes are
    // given; a renamed part would keep its shared colour material and ignore picture changes.
    if (part == "ChestMesh" || part == "SpineMesh" || part == "ShoulderMesh")
      renderer->SetMaterial(body->playerMaterial);
  }
  return root;
}

void RegisterDressedCharacter() {
  engine::Resources::Register(std::string(kDressedCharacterTemplate), [] { return BuildDressedCharacter(); });
}

}  // namespace content::people
