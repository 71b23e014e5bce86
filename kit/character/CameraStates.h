#pragma once
// Named framings of the follow camera: how far behind and how high it sits and how wide it sees.
// The character's input owns the current one; follow cameras read it. "Default" always exists and
// is where Reset goes; flight modes switch to "JetPack".

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct CameraState {
  std::string name;
  glm::vec3 pivotOffset{0.0f, 1.6f, 0.0f};  // from the character's feet, in its frame
  float distance = 3.5f;                    // behind the pivot
  float fieldOfView = 60.0f;                // degrees
};

class CameraStates {
 public:
  static constexpr std::string_view kDefault = "Default";

  // "Default", "Aiming", "Sprint" and "JetPack".
  CameraStates();

  // Adds the state, or replaces the one of the same name.
  void Set(CameraState state);
  const CameraState* Find(std::string_view name) const;
  const std::vector<CameraState>& all() const { return states_; }

 private:
  std::vector<CameraState> states_;
};

}  // namespace kit
