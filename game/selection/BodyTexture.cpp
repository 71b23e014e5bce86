/*
 * Matches the body's main texture to the shirt. Custmization::Change calls in here after setting
 * currentIndex.
 */
#include "game/selection/BodyTexture.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/render/Material.h"
#include "game/selection/Custmization.h"

namespace game {

using Slot = engine::InstanceSlot<BodyTexture>;

BodyTexture* BodyTexture::Instance() { return Slot::Get(); }

void BodyTexture::Awake() { Slot::ClaimLast(this); }

void BodyTexture::ChangeBodyTexture() {
  Custmization* model = Custmization::Instance();
  if (!model) {
    engine::Log::Error("ChangeBodyTexture: there is no outfit model");
    return;
  }
  // currentIndex holds the last change of any category, so this must run straight after a shirt
  // change: glasses 5 would read as shirt 5.
  const int shirt = model->currentIndex;
  engine::Log::Info("{}", shirt);
  if (!playerMaterial) return;
  playerMaterial->SetMainTexture(shirt == 5 || shirt == 6 ? withOutVestTexture : withVestTexture);
}

}  // namespace game
