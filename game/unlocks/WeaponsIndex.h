#pragma once
// The name of the weapon last chosen on the HUD, for whoever wants to know it.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class WeaponsIndex : public engine::Behaviour {
 public:
  // The last one created; empty once it is gone.
  static WeaponsIndex* instance();

  std::string weaponName;
  bool bWeapon = false;

  void Index(std::string_view name);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
