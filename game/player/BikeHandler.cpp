#include "game/player/BikeHandler.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

void Pin(engine::GameObject* handle, engine::GameObject* hand) {
  if (!handle || !hand) return;
  engine::Transform& grip = handle->transform();
  engine::Transform& h = hand->transform();
  const glm::vec3 gripAt = grip.position();
  const glm::quat gripTurn = grip.rotation();
  const glm::vec3 handAt = h.position();
  const glm::quat handTurn = h.rotation();
  h.SetPosition(handAt + (gripAt - handAt));
  // The turn that takes the hand's rotation onto the grip's, applied on top of the hand's own.
  h.SetRotation((gripTurn * glm::inverse(handTurn)) * handTurn);
}

}  // namespace

void BikeHandler::Update() {
  Pin(leftHandle.get(), leftHand.get());
  Pin(rightHandle.get(), rightHand.get());
}

}  // namespace game
