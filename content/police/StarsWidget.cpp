#include "content/police/StarsWidget.h"

#include <string>

#include "content/ui/Palette.h"
#include "content/ui/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/police/GameController.h"

namespace content::police {

namespace {
constexpr float kSize = 46;
constexpr float kGap = 6;
constexpr float kTop = 305;
}  // namespace

std::array<engine::GameObject*, 5> BuildStarsWidget(engine::Transform& hud) {
  std::array<engine::GameObject*, 5> stars{};
  engine::GameObject* row =
      &engine::MakeRect("WantedStars", &hud, {0, kTop}, {5 * (kSize + kGap), kSize})->gameObject();
  for (size_t i = 0; i < stars.size(); ++i) {
    const float x = (static_cast<float>(i) - 2.0f) * (kSize + kGap);
    // A dark star a little larger behind each one, so gold reads over a bright sky too.
    // The icon the wanted level switches is this shade; the star inside goes with it.
    engine::Image* shade = engine::MakeImage("Star" + std::to_string(i + 1), &row->transform(), {x, -2},
                                             {kSize + 6, kSize + 6}, {0.02f, 0.03f, 0.08f, 0.6f});
    shade->sprite = ui::IconSprite(ui::Icon::Star);
    engine::Image* star =
        engine::MakeImage("Gold", &shade->transform(), {0, 2}, {kSize, kSize}, ui::palette::kGold);
    star->sprite = ui::IconSprite(ui::Icon::Star);
    stars[i] = &shade->gameObject();
    shade->gameObject().SetActive(false);
  }
  // Built with the scene, before anything woke: the controller is found, not asked for.
  game::GameController* wanted = game::GameController::Instance();
  if (!wanted) wanted = engine::GameObject::FindObjectOfType<game::GameController>();
  if (wanted) {
    for (size_t i = 0; i < stars.size(); ++i) wanted->Star[i] = stars[i];
  }
  return stars;
}

}  // namespace content::police
