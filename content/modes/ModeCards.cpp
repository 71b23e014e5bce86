/*
 * Assembles the mode, environment and level cards and the highlight frame from plain UI pieces.
 * Each card starts with MakeRoot, a clear image that carries the button, and the visible parts are
 * then added beneath it in the order other code indexes them by. TintCard points the button's
 * state colours at the card image, while Quiet and QuietTree take decorative graphics out of hit
 * testing so that clicks reach the root. The builders only set the starting look; the returned
 * button is what callers attach behaviour to.
 */
#include "content/modes/ModeCards.h"

#include <string>

#include "content/ui/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace content::modes {
namespace {

namespace pal = ui::palette;

// Scales brightness and leaves alpha alone, so a shaded colour is as opaque as its source.
glm::vec4 Shaded(glm::vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Pieces of a card only show; the button on the root takes the clicks.
template <typename T>
T* Quiet(T* graphic) {
  graphic->raycastTarget = false;
  return graphic;
}

// Clears the flag on this node and on everything below it at the time of the call. Children added
// later are not covered, so call it once the subtree is complete.
void QuietTree(engine::Transform& t) {
  if (auto* g = t.gameObject().GetComponent<engine::Graphic>()) g->raycastTarget = false;
  for (int i = 0; i < t.childCount(); ++i) QuietTree(*t.GetChild(i));
}

engine::Image* Rounded(const std::string& name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                       glm::vec4 color, float radius) {
  engine::Image* img = Quiet(engine::MakeImage(name, parent, centre, size, color));
  ui::SetRounded(*img, radius);
  return img;
}

// A clear root holding the button; the card at child 0 wears its tint.
engine::Button* MakeRoot(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                         glm::vec2 size) {
  // Alpha 0 keeps the root out of sight while its full `size` still serves as the click area. It
  // is the one image here that does not go through Quiet.
  engine::Image* root = engine::MakeImage(name, parent, centre, size, {1, 1, 1, 0});
  return root->gameObject().AddComponent<engine::Button>();
}

// Makes hover and disabled colours act on the card image, since tinting the clear root would show
// nothing. It also quiets the card's subtree, so pieces parented to the card must exist before
// this runs.
void TintCard(engine::Button* button, engine::Image* card) {
  button->targetGraphic = engine::Ref<engine::Graphic>(card);
  button->colors.highlightedColor = {1.08f, 1.08f, 1.08f, 1};
  button->colors.disabledColor = {0.62f, 0.62f, 0.68f, 1};
  QuietTree(card->transform());
}

// A dark veil over the whole card with a padlock badge: the locked look.
engine::GameObject* MakeLockVeil(const std::string& name, engine::Transform* parent, glm::vec2 size,
                                 float radius, float badge, float badgeY = 8) {
  // The veil is quiet, so it does not itself stop clicks on a locked card; refusing the choice is
  // up to the button or its listener. `badgeY` moves the padlock up from the card's centre.
  engine::Image* veil = Rounded(name, parent, {0, 0}, size, {0.02f, 0.03f, 0.08f, 0.62f}, radius);
  engine::Image* disc = Quiet(ui::MakeBadge("Padlock", &veil->transform(), ui::Icon::Lock, {0, badgeY}, badge,
                                            pal::kCardRaised, pal::kGold));
  QuietTree(disc->transform());
  return &veil->gameObject();
}

}  // namespace

engine::Button* MakeModeCard(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                             glm::vec2 size, const CardArt& art) {
  engine::Button* b = MakeRoot(name, parent, centre, size);
  engine::Transform* t = &b->transform();
  engine::Image* card = ui::MakeCard("Card", t, {0, 0}, size, pal::kCard, 26);
  TintCard(b, card);
  // For a 310 high card the band is centred at 155 - 70 = 85 and spans 23 to 147, which leaves 8
  // units below the card's top edge. The badge shares that centre.
  engine::Image* band =
      Rounded("Band", t, {0, size.y * 0.5f - 70}, {size.x - 16, 124}, Shaded(art.color, 0.85f), 20);
  band->sprite = ui::GradientSprite();
  ui::SetRounded(*band, 20);
  Quiet(
      ui::MakeBadge("Badge", t, art.icon, {0, size.y * 0.5f - 70}, 92, Shaded(art.color, 0.55f), pal::kText));
  // Child 2 is the badge just added, after Card and Band. Quiet above reached only the graphic
  // MakeBadge returned; this also covers whatever lies inside it. A child inserted earlier would
  // shift the index.
  QuietTree(*t->GetChild(2));
  ui::FitOnOneLine(ui::MakeLabel("Name", t, art.title, ui::TextStyle::Heading, {0, -8}, {size.x - 20, 40}),
                   size.x - 28);
  ui::MakeLabel("Levels", t, art.subtitle, ui::TextStyle::Caption, {0, -44}, {size.x - 20, 28},
                pal::kTextDim);
  engine::Image* chip = Rounded("Progress", t, {0, -size.y * 0.5f + 42}, {size.x - 44, 44}, pal::kTrack, 22);
  ui::MakeLabel("Text", &chip->transform(), "Level 0/0", ui::TextStyle::Body, {0, 0}, {size.x - 50, 40},
                pal::kAccentText)
      ->fontStyle = engine::FontStyle::Bold;
  // The veil and the LOCKED label are siblings, not parent and child, so showing or hiding the
  // lock means switching both objects.
  MakeLockVeil("Lock", t, size, 26, 72, size.y * 0.5f - 62)->SetActive(false);
  engine::Text* lockLabel =
      ui::MakeLabel("LockLabel", t, "LOCKED", ui::TextStyle::Heading, {0, 40}, {size.x - 20, 40}, pal::kGold);
  lockLabel->gameObject().SetActive(false);
  return b;
}

engine::Button* MakeEnvoCard(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                             glm::vec2 size, const CardArt& art, bool snow) {
  engine::Button* b = MakeRoot(name, parent, centre, size);
  engine::Transform* t = &b->transform();
  engine::Image* card = ui::MakeCard("Card", t, {0, 0}, size, pal::kCard, 28);
  engine::Transform* ct = &card->transform();
  // The scene picture: sky, a skyline, the ground, drawn inside the card's top.
  const glm::vec2 pic{size.x - 24, size.y - 120};
  // Puts the picture 12 units below the card's top. A 400 x 300 card gives a 376 x 180 picture
  // centred at 150 - 12 - 90 = 48, spanning -42 to 138; the space below it holds the name and the
  // hint.
  const float picY = size.y * 0.5f - 12 - pic.y * 0.5f;
  engine::Image* sky =
      Rounded("Sky", ct, {0, picY}, pic, snow ? glm::vec4{0.62f, 0.72f, 0.84f, 1} : art.color, 20);
  sky->sprite = ui::GradientSprite();
  ui::SetRounded(*sky, 20);
  const glm::vec4 towers = snow ? glm::vec4{0.42f, 0.48f, 0.58f, 1} : glm::vec4{0.10f, 0.14f, 0.26f, 1};
  const float heights[] = {0.55f, 0.8f, 0.42f, 0.95f, 0.62f, 0.48f, 0.72f};
  const float w = pic.x / 7.0f;
  // Seven equal columns fill the picture's width, each tower 6 units narrower than its column to
  // leave gaps. `h * 0.5f` in the centre gives the towers a common base 24 units above the
  // picture's bottom, whatever their height. The tallest takes 0.6 * 0.95 = 57% of the picture, so
  // it stays inside the sky.
  for (int i = 0; i < 7; ++i) {
    const float h = pic.y * 0.6f * heights[i];
    Quiet(engine::MakeImage(
        "Tower" + std::to_string(i), ct,
        {-pic.x * 0.5f + w * (static_cast<float>(i) + 0.5f), picY - pic.y * 0.5f + 24 + h * 0.5f}, {w - 6, h},
        towers));
  }
  // Added after the towers so that it covers their feet: the strip rises 28 units from the
  // picture's bottom and the towers start at 24, an overlap of 4.
  Rounded("Ground", ct, {0, picY - pic.y * 0.5f + 14}, {pic.x, 28},
          snow ? glm::vec4{0.94f, 0.96f, 1.0f, 1} : glm::vec4{0.24f, 0.62f, 0.30f, 1}, 12);
  Quiet(ui::MakeIcon("Emblem", ct, snow ? ui::Icon::Star : ui::Icon::Car,
                     {pic.x * 0.5f - 40, picY + pic.y * 0.5f - 40}, 44, snow ? pal::kText : pal::kGold));
  // Comes after the scene is built because the sky, towers, ground and emblem are children of the
  // card and have to be quieted with it.
  TintCard(b, card);
  MakeLockVeil("LockShade", t, size, 28, 96, 50)->SetActive(false);
  engine::Text* hintLock =
      ui::MakeLabel("LockIcon", t, "LOCKED", ui::TextStyle::Heading, {0, -22}, {size.x - 20, 40}, pal::kGold);
  hintLock->gameObject().SetActive(false);
  ui::MakeLabel("Name", t, art.title, ui::TextStyle::Heading, {0, -size.y * 0.5f + 70}, {size.x - 20, 40});
  ui::MakeLabel("Hint", t, art.subtitle, ui::TextStyle::Caption, {0, -size.y * 0.5f + 34}, {size.x - 20, 28},
                pal::kTextDim);
  return b;
}

engine::Button* MakeLevelCard(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                              glm::vec2 size, int level, glm::vec4 color) {
  engine::Button* b = MakeRoot(name, parent, centre, size);
  engine::Transform* t = &b->transform();
  engine::Image* card = ui::MakeCard("Card", t, {0, 0}, size, pal::kCardRaised, 24);
  TintCard(b, card);
  engine::Image* band =
      Rounded("Band", t, {0, size.y * 0.5f - 34}, {size.x - 14, 54}, Shaded(color, 0.9f), 18);
  band->sprite = ui::GradientSprite();
  ui::SetRounded(*band, 18);
  ui::MakeLabel("Caption", t, "LEVEL", ui::TextStyle::Caption, {0, size.y * 0.5f - 34}, {size.x, 30},
                pal::kTextDark)
      ->fontStyle = engine::FontStyle::Bold;
  ui::MakeLabel("Number", t, std::to_string(level), ui::TextStyle::Display, {0, 4}, {size.x, 90})->fontSize =
      64;
  engine::RectTransform* stars = engine::MakeRect("Stars", t, {0, -50}, {size.x, 30});
  for (int i = 0; i < 3; ++i) {
    // `i - 1` centres the row, giving x of -34, 0 and 34. The stars start at quarter opacity, as
    // unearned ones.
    Quiet(ui::MakeIcon("Star" + std::to_string(i), &stars->transform(), ui::Icon::Star,
                       {static_cast<float>(i - 1) * 34, 0}, 28, {1, 1, 1, 0.25f}));
  }
  Quiet(ui::MakeBadge("PlayIcon", t, ui::Icon::Play, {0, -size.y * 0.5f + 30}, 40, pal::kSuccess));
  // Child 5 is PlayIcon: the three stars hang under the "Stars" rect and so take up a single
  // index.
  QuietTree(*t->GetChild(5));
  // Left active, unlike in the other two cards, so a level looks locked until its panel hides the
  // veil.
  MakeLockVeil("Lock", t, size, 24, 70);
  return b;
}

// Returns the glow object, with the ring as its child, so one SetActive switches both. The glow
// reaches 11 units past the card on each side and the ring 6. The level strip's kFrameGrow repeats
// the 22 used here, so change them together.
engine::GameObject* MakeHighlightFrame(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                                       glm::vec2 size, bool shown) {
  engine::Image* glow = Rounded(name, parent, centre, size + glm::vec2{22, 22},
                                {pal::kPrimary.r, pal::kPrimary.g, pal::kPrimary.b, 0.35f}, 34);
  engine::Image* ring =
      Quiet(engine::MakeImage("Ring", &glow->transform(), {0, 0}, size + glm::vec2{12, 12}, pal::kPrimary));
  ui::SetRoundedOutline(*ring, 30);
  glow->gameObject().SetActive(shown);
  return &glow->gameObject();
}

}  // namespace content::modes
