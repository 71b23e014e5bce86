#pragma once
// A car's body shell. Every car of a shape draws the one shared mesh until it is first dented;
// then it gets a copy of its own, so a crash marks that car alone and a street of undamaged cars
// still draws as one batch.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace content::vehicles {

class CarBodyMesh : public engine::Behaviour {
 public:
  // Pushes the shell inwards around `worldPoint`: full `depth` (metres) at the point, nothing at
  // `radius`. Returns how many vertices moved; a point that misses the shell copies nothing.
  int Dent(const glm::vec3& worldPoint, float radius, float depth);
  // True until the first dent that moved something.
  bool sharesMesh() const { return !ownsMesh_; }
  // What this car draws now (null without a MeshRenderer beside it).
  std::shared_ptr<engine::Mesh> mesh() const;

 private:
  engine::MeshRenderer* renderer() const;
  bool ownsMesh_ = false;
};

}  // namespace content::vehicles
