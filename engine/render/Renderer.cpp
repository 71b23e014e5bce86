/*
 * Keeps a renderer's entry in the render system in step with its enabled state, and manages its
 * material list. A negative registryIndex_ stands for not being listed. The material calls share
 * ownsFirstMaterial_: material() sets it after cloning, and both setters clear it.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A renderer freed without OnDisable (its engine went first) must not stay listed.
Renderer::~Renderer() {
  if (registryIndex_ >= 0) {
    if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(*this);
  }
}

void Renderer::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->Add(*this);
}

void Renderer::OnDisable() {
  visible_ = false;
  if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(*this);
}

void Renderer::SetStatic(bool on) {
  static_ = on;
  if (registryIndex_ < 0) return;
  if (RenderSystem* rs = RenderSystem::Find()) rs->Recache(*this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty())
    materials_.push_back(std::move(m));
  else
    materials_.front() = std::move(m);
  ownsFirstMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty() || !materials_.front()) return nullptr;
  // Clones once, so later calls return the same copy and edits to it last. After a setter has
  // cleared the flag, the next call clones the new material.
  if (!ownsFirstMaterial_) {
    materials_.front() = materials_.front()->Clone();
    ownsFirstMaterial_ = true;
  }
  return materials_.front();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  ownsFirstMaterial_ = false;
}

}  // namespace engine
