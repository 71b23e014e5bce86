#pragma once
// The character's body picture: a vest under the shirts, bare for the two open shirts (5 and 6)
// that show the chest. The material is the character's own, so no passer-by changes with it.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace game {

class BodyTexture : public engine::Behaviour {
 public:
  // The most recently created character's; empty once it is gone.
  static BodyTexture* Instance();

  std::shared_ptr<engine::Material> playerMaterial;
  std::shared_ptr<engine::Texture2D> withVestTexture;
  std::shared_ptr<engine::Texture2D> withOutVestTexture;
  int temp = 0;
  int index = 4;
  int index1 = 5;

  void Awake() override;
  // Picks the picture from the shirt the outfit model was last changed to.
  void ChangeBodyTexture();
};

}  // namespace game
