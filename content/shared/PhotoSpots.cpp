/*
 * Polls the function keys and turns the viewpoint ones into Show calls, which pass control of the
 * camera between a fixed viewpoint and the follow behaviour.
 */
#include "content/shared/PhotoSpots.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityNight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"

namespace content {

void PhotoSpots::Show(int spot) {
  engine::Behaviour* f = follow.get();
  engine::Transform* t = camera.get();
  // F5's -1, an index past the list and a missing camera all end up here: with three spots,
  // Show(3) resumes following.
  if (spot < 0 || static_cast<size_t>(spot) >= spots.size() || !t) {
    shown_ = -1;
    if (f) f->SetEnabled(true);
    return;
  }
  shown_ = spot;
  // Left on, the follow behaviour would pull the camera back to the car.
  if (f) f->SetEnabled(false);
  const PhotoSpot& s = spots[static_cast<size_t>(spot)];
  t->SetPosition(s.from);
  t->LookAt(s.at);
}

void PhotoSpots::Update() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::F5)) Show(-1);
  if (Input::GetKeyDown(Key::F6)) Show(0);
  if (Input::GetKeyDown(Key::F7)) Show(1);
  if (Input::GetKeyDown(Key::F8)) Show(2);
  if (Input::GetKeyDown(Key::F9)) {
    const city::CityMap* map = engine::GameObject::FindObjectOfType<city::CityMap>();
    // With no city map the expression is true, so night is requested.
    city::SetCityNight(!(map && map->night));
  }
  if (Input::GetKeyDown(Key::F10))
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

}  // namespace content
