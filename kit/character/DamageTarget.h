#pragma once
// Finds what a hit collider belongs to, for weapons: the health of its object or of the nearest
// parent that has one (hit boxes sit on children of a character).

namespace engine {
class Collider;
}

namespace kit {

class Health;

Health* HealthOf(engine::Collider* collider);

}  // namespace kit
