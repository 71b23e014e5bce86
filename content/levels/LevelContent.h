#pragma once
// The objects of one level: the spawner, the checkpoint chain and its arrow, coins, resetters,
// the finish line and the countdown. A mode scene holds one inactive shell per level with its plan;
// the shell builds its objects from the scene's shared meshes the first time it wakes, so a scene
// of a hundred levels costs a hundred small records until one of them is played.

#include <memory>

#include "content/levels/LevelPlan.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
class Text;
}  // namespace engine

namespace content::levels {

// What every level of a scene draws with, made once.
struct LevelKit {
  std::shared_ptr<engine::Mesh> box, post, coin, spark;
  std::shared_ptr<engine::Material> gate, gateBanner, coinGold, sparkGlow, resetter, resetterStripe,
      finishPost, finishBanner, finishDark, arrow;
  static std::shared_ptr<const LevelKit> Make();
};

class LevelContent : public engine::Behaviour {
 public:
  LevelPlan plan;
  std::shared_ptr<const LevelKit> kit;
  engine::Ref<engine::Text> timerText;

  void Awake() override;

  bool built() const { return built_; }

 private:
  void Build();
  bool built_ = false;
};

// A new inactive shell named "Level<n>" under `parent`.
engine::GameObject* MakeLevelShell(const LevelPlan& plan, std::shared_ptr<const LevelKit> kit,
                                   engine::Transform* parent);

}  // namespace content::levels
