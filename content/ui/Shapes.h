#pragma once
// Pictures the menus draw by code: a rounded rectangle for nine-sliced panels and buttons, a soft
// disc, a vertical sheen, and a set of icons. Each is white (tinted by the image's colour) with
// anti-aliased edges, made once per run and shared.

#include <memory>

namespace engine {
class Texture2D;
class Image;
}  // namespace engine

namespace content::ui {

enum class Icon {
  Coin,   // gold
  Cash,   // a banknote
  Gear,   // settings
  Back,   // arrow to the left
  Close,  // a cross
  Play,   // triangle
  Gift,   // daily reward
  Video,  // watch an ad
  Lock,
  Check,
  Star,
  SoundOn,
  SoundOff,
  Exit,   // door with an arrow
  Cart,   // store
  Heart,  // health
  Gun,
  Car,
  Shirt,   // outfit
  Globe,   // more games
  Shield,  // privacy
  Trophy,
  Plus,
  // Weapon silhouettes, barrels to the right.
  Pistol,
  Rifle,
  Sniper,
  Rocket,
  Blade,
  Fist,
  Bike,  // a motorbike from the side
};
inline constexpr int kIconCount = static_cast<int>(Icon::Bike) + 1;

// A white rounded rectangle of kRoundedSize pixels with corners of kRoundedRadius pixels; use it
// through MakeRoundedImage / SetRounded so the corners keep their size.
inline constexpr int kRoundedSize = 64;
inline constexpr int kRoundedRadius = 24;
std::shared_ptr<engine::Texture2D> RoundedSprite();
// The same shape as a 3-pixel outline only.
std::shared_ptr<engine::Texture2D> RoundedOutlineSprite();
// A disc filling its square.
std::shared_ptr<engine::Texture2D> DiscSprite();
// Fully white at the top fading to clear at the bottom: a sheen laid over buttons and cards.
std::shared_ptr<engine::Texture2D> SheenSprite();
// A white vertical gradient, bright at the top, darker at the bottom, tinted by the image.
std::shared_ptr<engine::Texture2D> GradientSprite();
std::shared_ptr<engine::Texture2D> IconSprite(Icon icon);

// Makes `image` a rounded rectangle whose corners are `radius` canvas units.
void SetRounded(engine::Image& image, float radius);
void SetRoundedOutline(engine::Image& image, float radius);

}  // namespace content::ui
