/*
 * Reparents to the scene root on enabling, keeping the world pose.
 */
#include "kit/character/DetachFromParent.h"

#include "engine/core/Transform.h"

namespace kit {

void DetachFromParent::OnEnable() {
  if (transform().parent()) transform().SetParent(nullptr, true);
}

}  // namespace kit
