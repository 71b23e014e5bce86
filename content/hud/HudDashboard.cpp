// The dashboard at the bottom centre: a round revolution dial with its needle, the speed in big
// figures, the gear in its colour and the boost (shift) bar underneath.
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/hud/GameHud.h"
#include "content/ui/Palette.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Shapes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/GameUI.h"

namespace content {

namespace {

using engine::Transform;
namespace pal = ui::palette;

constexpr float kDialRadius = 84;
constexpr int kNeedleDots = 5;

// Degrees run counter-clockwise from the right: 0 gives (radius, 0) and 90 gives (0, radius).
glm::vec2 OnDial(float screenDegrees, float radius) {
  const float a = glm::radians(screenDegrees);
  return {std::cos(a) * radius, std::sin(a) * radius};
}

// The UI draws no rotated pictures, so the needle is a row of dots laid along the angle the
// needle's transform is turned to.
class NeedleDots : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> needle;
  std::vector<engine::Ref<engine::RectTransform>> dots;

  // Runs after the ordinary updates, so a turn given to the needle in Update shows in the same
  // frame.
  void LateUpdate() override {
    if (!needle) return;
    // The angle only feeds sine and cosine, so 270 and -90 place the dots alike.
    const float degrees = needle->localEulerAngles().z;
    for (size_t i = 0; i < dots.size(); ++i) {
      if (!dots[i]) continue;
      // Spreads the dots evenly from 0.2 to 0.88 of the radius: with five dots, 16.8, 31.08 and so
      // on to 73.92, short of the ticks at 84. It needs at least two dots, as the divisor is the
      // count less one.
      const float along =
          kDialRadius * 0.2f + kDialRadius * 0.68f * static_cast<float>(i) / (dots.size() - 1);
      dots[i]->anchoredPosition = OnDial(degrees, along);
    }
  }
};

// `size` is the diameter. Raycasts are off so that the disc does not take touches meant for
// controls.
engine::Image* Disc(const char* name, Transform* parent, glm::vec2 at, float size, glm::vec4 colour) {
  engine::Image* img = engine::MakeImage(name, parent, at, {size, size}, colour);
  img->sprite = ui::DiscSprite();
  img->raycastTarget = false;
  return img;
}

}  // namespace

void BuildDashboard(game::GameUI& ui, Transform* screen) {
  engine::RectTransform* panel = engine::MakeRect("Tachometer", screen, {0, 0}, {300, 250});
  ui::Pin(panel, {0.5f, 0}, {0, 12});
  Transform* t = &panel->transform();
  ui.panels.tachometer = &panel->gameObject();

  // 192 across, so the face reaches 12 past the ring of tick centres and the largest tick, 11
  // wide, stays inside it.
  Disc("Dial", t, {0, 30}, 2 * kDialRadius + 24, {0.04f, 0.05f, 0.11f, 0.82f});
  // Ticks from the needle's rest (-175) to the red line: the last quarter glows red.
  for (int i = 0; i <= 14; ++i) {
    // Fifteen ticks split 265 degrees into 14 steps: tick 0 is at -175, tick 11, the first red
    // one, at about 33, and tick 14 at 90.
    const float needleAngle = -175.0f + 265.0f * static_cast<float>(i) / 14.0f;
    const glm::vec4 colour = i >= 11 ? pal::kDanger : glm::vec4{0.75f, 0.8f, 0.95f, 0.9f};
    // The sign is flipped so the scale runs clockwise: -175 is drawn at 175, just above the left
    // end, and 90 at -90, straight down. NeedleDots does not flip, so the dots meet the first tick
    // when the transform's z is 175. Even ticks are larger.
    Disc("Tick", t, glm::vec2(0, 30) + OnDial(-needleAngle, kDialRadius), i % 2 == 0 ? 11.0f : 7.0f, colour);
  }
  // Fully transparent: it only carries the rotation that NeedleDots reads, while the dots are what
  // is seen.
  engine::Image* pivot = engine::MakeImage("TachometerNeedle", t, {0, 30}, {2, 2}, {0, 0, 0, 0});
  pivot->raycastTarget = false;
  ui.vehicleUI.tachometerNeedle = pivot;
  auto* dots = panel->gameObject().AddComponent<NeedleDots>();
  dots->needle = &pivot->transform();
  // Sizes fall from 12 at the hub to 8 at the tip, so the row tapers like a needle.
  for (int i = 0; i < kNeedleDots; ++i) {
    engine::Image* dot =
        Disc("NeedleDot", &pivot->transform(), {0, 0}, 12.0f - static_cast<float>(i), pal::kPrimary);
    dots->dots.emplace_back(dot->gameObject().GetComponent<engine::RectTransform>());
  }

  engine::Text* speed = ui::MakeLabel("SpeedText", t, "0", ui::TextStyle::Display, {0, 24}, {120, 64});
  speed->fontStyle = engine::FontStyle::Bold;
  ui.vehicleUI.speedText = speed;
  ui::MakeLabel("Unit", t, "KM/H", ui::TextStyle::Caption, {0, -10}, {90, 26}, pal::kTextDim);

  engine::Image* chip = engine::MakeImage("GearChip", t, {0, 74}, {50, 40}, {0.02f, 0.03f, 0.07f, 0.9f});
  ui::SetRounded(*chip, 12);
  chip->raycastTarget = false;
  engine::Text* gear =
      ui::MakeLabel("GearText", &chip->transform(), "N", ui::TextStyle::Heading, {0, 0}, {50, 40});
  gear->fontStyle = engine::FontStyle::Bold;
  ui.vehicleUI.gearText = gear;

  engine::Image* track = engine::MakeImage("ShiftTrack", t, {20, -82}, {200, 12}, pal::kTrack);
  ui::SetRounded(*track, 7);
  track->raycastTarget = false;
  // The bar's position, -100, is the left edge of the 200 wide track. With the pivot moved to the
  // left edge below, the full bar covers the track exactly and a change of width keeps that end
  // fixed; a centred pivot would put half of it outside.
  engine::Image* bar =
      engine::MakeImage("BarShiftGUI", &track->transform(), {-100, 0}, {200, 12}, pal::kSecondary);
  ui::SetRounded(*bar, 7);
  bar->raycastTarget = false;
  if (auto* rect = bar->gameObject().GetComponent<engine::RectTransform>()) rect->pivot = {0, 0.5f};
  ui.vehicleUI.barShiftGUI = bar;
  ui::MakeLabel("Boost", t, "BOOST", ui::TextStyle::Caption, {-122, -82}, {80, 24}, pal::kTextDim);
  // Starts hidden; `ui.panels.tachometer` is the handle for showing it.
  panel->gameObject().SetActive(false);
}

}  // namespace content
