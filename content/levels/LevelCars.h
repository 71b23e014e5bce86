#pragma once
// The level cars: one template per row of the car table, the car the player drives through a
// level with its contact handler and traffic record; and the finish stage's display models.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::levels {

std::string LevelCarPath(int car);
void RegisterLevelCars();

// The podium the clear sequence shows: every car of the table on it, hidden until the finish
// stage picks the one the level was played with (each model is built when first shown). Inactive.
engine::GameObject* MakeFinishStage();

}  // namespace content::levels
