/*
 * Builds the parts that menu panels are put together from: canvas roots, backdrops, cards, labels,
 * buttons, sliders and ready-made overlays. The larger makers are composed of the smaller ones, so
 * a change to RoundedImage, MakeLabel or MakeIcon reaches nearly every widget. Each maker creates
 * its objects under the given parent and returns the part a caller goes on to change or listen to.
 * Decorative parts have raycastTarget switched off, which leaves the pointer to the one element
 * meant to receive it. Layout is worked out once, while building, and does not follow later
 * changes of text or size.
 */
#include "content/ui/PanelKit.h"

#include <algorithm>

#include "content/ui/LoadingProgress.h"
#include "content/ui/ScreenFit.h"
#include "content/ui/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace content::ui {
namespace {

glm::vec4 Shaded(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

engine::Image* RoundedImage(std::string name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                            glm::vec4 color, float radius) {
  engine::Image* img = engine::MakeImage(std::move(name), parent, centre, size, color);
  SetRounded(*img, radius);
  return img;
}

// Decoration that must never take a click meant for what is under it.
engine::Image* Decor(engine::Image* img) {
  img->raycastTarget = false;
  return img;
}

// The light sheen on the upper half of a rounded shape.
void AddSheen(engine::Transform* parent, glm::vec2 size, float radius) {
  // For a 200 by 80 shape the sheen is 194 by 37, centred 20 above the middle, so its top edge
  // stays 1.5 inside the shape. The corner radius shrinks by the same 3 units as the inset on each
  // side, but not below 2.
  engine::Image* sheen =
      Decor(RoundedImage("Sheen", parent, {0, size.y * 0.25f}, {size.x - 6, size.y * 0.5f - 3},
                         {1, 1, 1, 0.12f}, std::max(radius - 3, 2.0f)));
  // Clears only the y border; the other three keep what RoundedImage gave them, so this has to
  // follow that call.
  sheen->border = {sheen->border.x, 0, sheen->border.z, sheen->border.w};
}

}  // namespace

int FontSizeOf(TextStyle style) {
  switch (style) {
    case TextStyle::Display: return 72;
    case TextStyle::Title: return 50;
    case TextStyle::Heading: return 32;
    case TextStyle::Body: return 26;
    case TextStyle::Caption: return 20;
    case TextStyle::Number: return 30;
  }
  // Reached only by a value outside the enum, which then gets the Body size.
  return 26;
}

// Sizes and positions given to the other makers are in units of kDesignSize, because the canvas
// takes it as its reference resolution. A root made without this function would lay the same
// numbers out at another scale.
engine::GameObject* MakePanelRoot(std::string name, int sortingOrder) {
  engine::Canvas* canvas = engine::MakeCanvas(std::move(name), sortingOrder);
  canvas->referenceResolution = kDesignSize;
  canvas->gameObject().AddComponent<ScreenFit>();
  return &canvas->gameObject();
}

engine::Transform* MakeScreenBody(engine::GameObject* root) {
  return &engine::MakeFullRect("Screen", &root->transform())->transform();
}

engine::Image* MakeBackdrop(engine::Transform* parent) {
  engine::RectTransform* rt = engine::MakeFullRect("Backdrop", parent);
  auto* sky = rt->gameObject().AddComponent<engine::Image>();
  sky->sprite = GradientSprite();
  sky->color = palette::kSkyTop;
  sky->raycastTarget = false;
  // A quiet skyline along the bottom: the city the menus lead into.
  constexpr struct {
    // All three are fractions of the backdrop: x is the block's centre measured from the middle, w
    // its width and h its height from the bottom edge.
    float x, w, h;
  } kBlocks[] = {{-0.46f, 0.09f, 0.30f}, {-0.36f, 0.07f, 0.46f}, {-0.27f, 0.10f, 0.24f},
                 {-0.16f, 0.06f, 0.38f}, {-0.07f, 0.11f, 0.20f}, {0.05f, 0.07f, 0.34f},
                 {0.14f, 0.09f, 0.52f},  {0.25f, 0.06f, 0.28f},  {0.34f, 0.10f, 0.42f},
                 {0.45f, 0.08f, 0.26f}};
  for (const auto& b : kBlocks) {
    // The block is placed by anchors alone, with zero offsets, so it stretches with the backdrop.
    // The block {0.14, 0.09, 0.52} runs from 0.595 to 0.685 across and up to 0.52; the first one
    // starts at -0.005, just past the left edge.
    engine::RectTransform* block = engine::MakeRect("Skyline", &rt->transform(), {0.5f + b.x - b.w / 2, 0},
                                                    {0.5f + b.x + b.w / 2, b.h}, {0, 0}, {0, 0});
    auto* img = block->gameObject().AddComponent<engine::Image>();
    img->color = {0.05f, 0.07f, 0.16f, 0.85f};
    img->raycastTarget = false;
  }
  // Covers the lower 55 percent, a little above the tallest block at 0.52.
  engine::RectTransform* glow =
      engine::MakeRect("Horizon", &rt->transform(), {0, 0}, {1, 0.55f}, {0, 0}, {0, 0});
  auto* glowImg = glow->gameObject().AddComponent<engine::Image>();
  glowImg->sprite = SheenSprite();
  glowImg->color = {0.55f, 0.30f, 0.85f, 0.0f};
  glowImg->raycastTarget = false;
  // The sheen fades downwards; flipped, it lights the horizon from below.
  glow->transform().SetLocalScale({1, -1, 1});
  // This is the alpha that counts; it replaces the 0 set with the colour above.
  glowImg->color.a = 0.9f;
  return sky;
}

// Unlike the backdrop, the shade leaves raycastTarget as the image has it. A caller that wants the
// pointer to pass through wraps the result in Decor, as MakeRewardFlash does.
engine::Image* MakeShade(engine::Transform* parent, std::string name) {
  engine::RectTransform* rt = engine::MakeFullRect(std::move(name), parent);
  auto* img = rt->gameObject().AddComponent<engine::Image>();
  img->color = palette::kShade;
  return img;
}

// Returns the card's own image; the edge and glow are its children and move and hide with it. Both
// are sized here from `size`, so resizing the card afterwards means resizing them too.
engine::Image* MakeCard(std::string name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                        glm::vec4 color, float radius) {
  engine::Image* card = RoundedImage(std::move(name), parent, centre, size, color, radius);
  engine::Transform* t = &card->transform();
  engine::Image* edge = Decor(engine::MakeImage("Edge", t, {0, 0}, size, palette::kCardEdge));
  edge->color.a = 0.55f;
  SetRoundedOutline(*edge, radius);
  // A faint light on the upper part, following the rounded corners.
  engine::Image* glow = Decor(RoundedImage("Glow", t, {0, size.y * 0.25f}, {size.x - 8, size.y * 0.5f - 4},
                                           {1, 1, 1, 0.05f}, std::max(radius - 4, 2.0f)));
  // As with the button's sheen, only the y border goes, after RoundedImage has set up the sprite.
  glow->border.y = 0;
  return card;
}

engine::Text* MakeLabel(std::string name, engine::Transform* parent, std::string text, TextStyle style,
                        glm::vec2 centre, glm::vec2 size, glm::vec4 color) {
  engine::Text* t =
      engine::MakeText(std::move(name), parent, std::move(text), FontSizeOf(style), centre, size);
  t->color = color;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  // Display, Title, Heading and Number come out bold. Callers that want bold Body text, such as
  // MakeDropdown and MakeMessageBox, set it afterwards.
  if (style != TextStyle::Body && style != TextStyle::Caption) t->fontStyle = engine::FontStyle::Bold;
  return t;
}

// Only ever shrinks the type, one size at a time, and measures again after each step. It stops at
// minSize even if the text is still wider than `width`, so a very long text can run over.
void FitOnOneLine(engine::Text* text, float width, int minSize) {
  text->wrap = false;
  while (text->fontSize > minSize && text->preferredWidth() > width) --text->fontSize;
}

engine::Text* MakeTitle(engine::Transform* parent, std::string text, Icon icon) {
  // Below the banner strip, centred, with its medallion just left of the words.
  constexpr float kY = 360 - kBannerClear.y - 46;
  engine::Text* title = MakeLabel("Title", parent, std::move(text), TextStyle::Title, {0, kY}, {900, 70});
  // Half the width of the words, capped at the label's 900. A title 400 wide gives 200: the
  // 64-wide medallion is centred at -246, leaving 14 between it and the words, and the rule is 400
  // long. A title under 160 wide still gets a rule of 160. Changing the returned text later moves
  // neither.
  const float half = std::min(title->preferredWidth(), 900.0f) * 0.5f;
  MakeBadge("TitleIcon", parent, icon, {-half - 46, kY}, 64, palette::kPrimary);
  engine::Image* rule = Decor(
      RoundedImage("TitleRule", parent, {0, kY - 44}, {std::max(2 * half, 160.0f), 6}, palette::kPrimary, 3));
  rule->color.a = 0.85f;
  return title;
}

engine::Image* MakeIcon(std::string name, engine::Transform* parent, Icon icon, glm::vec2 centre, float size,
                        glm::vec4 color) {
  engine::Image* img = Decor(engine::MakeImage(std::move(name), parent, centre, {size, size}, color));
  img->sprite = IconSprite(icon);
  return img;
}

// Three layers: the disc, a lighter disc at 0.86 of its size that leaves the base colour as a
// ring, and the icon at 0.56. At size 64 these are about 55 and 36 across. The inner two are
// children of the returned disc, so moving or tweening it carries the whole badge.
engine::Image* MakeBadge(std::string name, engine::Transform* parent, Icon icon, glm::vec2 centre, float size,
                         glm::vec4 discColor, glm::vec4 iconColor) {
  engine::Image* disc = Decor(engine::MakeImage(std::move(name), parent, centre, {size, size}, discColor));
  disc->sprite = DiscSprite();
  engine::Image* rim = Decor(engine::MakeImage("Rim", &disc->transform(), {0, 0},
                                               {size * 0.86f, size * 0.86f}, Shaded(discColor, 1.18f)));
  rim->sprite = DiscSprite();
  MakeIcon("Icon", &disc->transform(), icon, {0, 0}, size * 0.56f, iconColor);
  return disc;
}

// The closing 0 in each of these looks is the font size, and 0 tells MakeButton to derive one from
// the button's height.
ButtonLook ButtonLook::Primary(Icon icon) { return {palette::kPrimary, palette::kText, true, icon, 0}; }
ButtonLook ButtonLook::Secondary(Icon icon) { return {palette::kSecondary, palette::kText, true, icon, 0}; }
ButtonLook ButtonLook::Video() { return {palette::kVideo, palette::kText, true, Icon::Video, 0}; }
ButtonLook ButtonLook::Danger(Icon icon) { return {palette::kDanger, palette::kText, true, icon, 0}; }
ButtonLook ButtonLook::Back() { return {palette::kNeutral, palette::kText, true, Icon::Back, 0}; }

// The face is both the returned button's object and the parent of its lip, sheen, icon and text.
// MakeIconButton finds "Lip" and "Sheen" again by name, so renaming them here or in AddSheen has
// to be matched there.
engine::Button* MakeButton(std::string name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                           std::string label, const ButtonLook& look) {
  // Up to a height of 52 the ends are full half circles; taller buttons keep a corner of 26.
  const float radius = std::min(size.y * 0.5f, 26.0f);
  // A darker lip under the face gives the button its depth.
  engine::Image* face = RoundedImage(std::move(name), parent, centre, size, look.color, radius);
  engine::Transform* t = &face->transform();
  engine::Image* lip = Decor(RoundedImage("Lip", t, {0, -5}, size, Shaded(look.color, 0.6f), radius));
  // Keeps the lip ahead of the sheen, icon and text, which are added after it.
  lip->transform().SetAsFirstSibling();
  AddSheen(t, size, radius);
  auto* button = face->gameObject().AddComponent<engine::Button>();
  button->colors.highlightedColor = {1.08f, 1.08f, 1.08f, 1};
  button->colors.disabledColor = {0.55f, 0.55f, 0.6f, 0.8f};
  // A size given by the look wins. Otherwise it is 0.38 of the height within 16 to 34: a height of
  // 60 gives 22, 30 gives 16 and 100 gives 34.
  int fontSize =
      look.fontSize > 0 ? look.fontSize : static_cast<int>(std::clamp(size.y * 0.38f, 16.0f, 34.0f));
  // Without a label the icon, if there is one, sits alone in the middle at 0.55 of the shorter
  // side, and no text object is made.
  if (label.empty()) {
    if (look.hasIcon)
      MakeIcon("Icon", t, look.icon, {0, 0}, std::min(size.x, size.y) * 0.55f, look.textColor);
    return button;
  }
  // Icon and label are centred together; a label too long for the button gets smaller type.
  engine::Text* text = MakeLabel("Text", t, std::move(label), TextStyle::Heading, {0, 1},
                                 {size.x - 24, size.y}, look.textColor);
  text->wrap = false;
  const float room = size.x - 32;
  // The icon scales with the type, so its width is worked out again for every size tried. The
  // search ends when both fit or at 14, and a look that asks for less than 14 keeps its size.
  for (;;) {
    text->fontSize = fontSize;
    const float iconW = look.hasIcon ? static_cast<float>(fontSize) * 1.2f + 10 : 0;
    if (iconW + text->preferredWidth() <= room || fontSize <= 14) break;
    --fontSize;
  }
  const float iconSize = static_cast<float>(fontSize) * 1.2f;
  const float iconW = look.hasIcon ? iconSize + 10 : 0;
  // Caps the width for a label that is still too long at the smallest size, so the pair never
  // takes more than the room.
  const float textW = std::min(text->preferredWidth(), room - iconW);
  // The pair's left end, which centres icon and words as one. With type 20 and words 100 wide, the
  // icon is 24 plus a gap of 10, so left is -67: the icon is centred at -55 and the words at 17,
  // filling -67 to 67.
  const float left = -(iconW + textW) * 0.5f;
  auto* textRect = text->GetComponent<engine::RectTransform>();
  textRect->anchoredPosition = {left + iconW + textW * 0.5f, 1};
  textRect->sizeDelta = {textW + 4, size.y};
  if (look.hasIcon) MakeIcon("Icon", t, look.icon, {left + iconSize * 0.5f, 0}, iconSize, look.textColor);
  return button;
}

// Builds an ordinary button with no label, then swaps its rounded sprites for discs. The swap is
// needed because MakeButton stops rounding at a radius of 26, which would leave anything wider
// than 52 a rounded square.
engine::Button* MakeIconButton(std::string name, engine::Transform* parent, glm::vec2 centre, float diameter,
                               Icon icon, glm::vec4 color) {
  ButtonLook look{color, palette::kText, true, icon, 0};
  engine::Button* b = MakeButton(std::move(name), parent, centre, {diameter, diameter}, {}, look);
  auto* face = b->GetComponent<engine::Image>();
  face->sprite = DiscSprite();
  face->border = glm::vec4(0);
  for (const char* part : {"Lip", "Sheen"}) {
    // A part that is not found is passed over without a message and would keep its rounded shape.
    if (auto* go = b->transform().Find(part)) {
      if (auto* img = go->gameObject().GetComponent<engine::Image>()) {
        img->sprite = DiscSprite();
        img->border = glm::vec4(0);
        if (std::string_view(part) == "Sheen") {
          // The sheen was sized for a rounded rectangle, so it is narrowed to stay within the
          // circle: at diameter 100 it is 80 by 45, centred 20 above the middle.
          img->GetComponent<engine::RectTransform>()->sizeDelta = {diameter * 0.8f, diameter * 0.45f};
          img->GetComponent<engine::RectTransform>()->anchoredPosition = {0, diameter * 0.2f};
        }
      }
    }
  }
  return b;
}

engine::Slider* MakeSlider(std::string name, engine::Transform* parent, glm::vec2 centre, float width,
                           glm::vec4 color) {
  constexpr float kHeight = 44;
  engine::RectTransform* rt = engine::MakeRect(std::move(name), parent, centre, {width, kHeight});
  engine::Transform* t = &rt->transform();
  // The whole strip takes the pointer; the track is drawn thinner inside it.
  auto* hit = rt->gameObject().AddComponent<engine::Image>();
  // Fully transparent, but the image has to stay: the track, fill and knob all refuse the pointer,
  // so this is the only thing in the slider that can be hit.
  hit->color = {0, 0, 0, 0};
  Decor(RoundedImage("Track", t, {0, 0}, {width, 16}, palette::kTrack, 8));
  // Anchored across the full width at mid-height and 16 tall, so the fill lies exactly over the
  // track.
  engine::RectTransform* fillArea = engine::MakeRect("Fill Area", t, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 16});
  engine::RectTransform* fill = engine::MakeFullRect("Fill", &fillArea->transform());
  auto* fillImg = fill->gameObject().AddComponent<engine::Image>();
  fillImg->color = color;
  SetRounded(*fillImg, 8);
  fillImg->raycastTarget = false;
  engine::RectTransform* handleArea = engine::MakeRect("Handle Area", t, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Both anchors share one x, so the knob's width comes from the 40 given here while its height
  // follows the strip.
  engine::RectTransform* handle =
      engine::MakeRect("Handle", &handleArea->transform(), {0, 0}, {0, 1}, {0, 0}, {40, 0});
  auto* knob = handle->gameObject().AddComponent<engine::Image>();
  knob->sprite = DiscSprite();
  knob->color = palette::kText;
  knob->raycastTarget = false;
  auto* slider = rt->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->targetGraphic = knob;
  // Starts full without telling any listener, once the fill and handle have been assigned.
  slider->SetValueWithoutNotify(1);
  return slider;
}

engine::Dropdown* MakeDropdown(std::string name, engine::Transform* parent, glm::vec2 centre,
                               glm::vec2 size) {
  engine::Image* field = RoundedImage(std::move(name), parent, centre, size, palette::kCardRaised, 14);
  engine::Transform* t = &field->transform();
  auto* dd = field->gameObject().AddComponent<engine::Dropdown>();
  // The caption is shifted left and cut by 60 to make room for the arrow: it ends 44 from the
  // right edge, while the arrow takes up 38 to 14 from that edge.
  engine::Text* caption = MakeLabel("Label", t, "", TextStyle::Body, {-14, 0}, {size.x - 60, size.y});
  caption->fontStyle = engine::FontStyle::Bold;
  dd->captionText = caption;
  engine::Image* arrow = MakeIcon("Arrow", t, Icon::Play, {size.x * 0.5f - 26, 0}, 24, palette::kTextDim);
  // A quarter turn clockwise, which makes a right-pointing icon point down.
  arrow->transform().SetLocalEulerAngles({0, 0, -90});
  return dd;
}

// Using one point for anchors and pivot puts that point of the rect on the same point of its
// parent. Anchor {1, 1} with offset {-20, -20} sets the top right corner 20 in from the parent's.
// sizeDelta is left untouched.
engine::RectTransform* Pin(engine::RectTransform* rect, glm::vec2 anchor, glm::vec2 offset) {
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->anchoredPosition = offset;
  return rect;
}

// Comes back hidden and with an empty "Text" child; the caller fills that in and activates the
// box.
engine::GameObject* MakeMessageBox(engine::Transform* parent, std::string name) {
  engine::Image* card = MakeCard(std::move(name), parent, {0, -20}, {760, 200}, palette::kCardRaised, 26);
  engine::Transform* t = &card->transform();
  MakeBadge("InfoIcon", t, Icon::Star, {-320, 0}, 72, palette::kPrimary);
  engine::Text* text = MakeLabel("Text", t, "", TextStyle::Body, {40, 0}, {600, 170});
  text->fontStyle = engine::FontStyle::Bold;
  card->gameObject().SetActive(false);
  return &card->gameObject();
}

// Comes back hidden. Every image and label in it refuses the pointer, so the panel underneath can
// still be used while the flash is shown.
engine::GameObject* MakeRewardFlash(engine::Transform* parent, std::string name) {
  engine::RectTransform* rt = engine::MakeFullRect(std::move(name), parent);
  engine::Transform* t = &rt->transform();
  Decor(MakeShade(t, "FlashShade"))->color.a = 0.55f;
  engine::Image* burst = Decor(engine::MakeImage("Burst", t, {0, 10}, {440, 440}, palette::kGold));
  burst->sprite = DiscSprite();
  burst->color.a = 0.22f;
  auto* pulse = burst->gameObject().AddComponent<Tween>();
  pulse->kind = TweenKind::Pulse;
  pulse->duration = 0.8f;
  pulse->amplitude = 0.12f;
  // The pop-in goes on the badge's outer disc so that the rim and icon, its children, take part in
  // it.
  engine::Image* badge = MakeBadge("RewardIcon", t, Icon::Gift, {0, 40}, 170, palette::kPrimary);
  auto* pop = badge->gameObject().AddComponent<Tween>();
  pop->kind = TweenKind::PopIn;
  pop->duration = 0.35f;
  MakeLabel("RewardText", t, "REWARD COLLECTED!", TextStyle::Title, {0, -110}, {900, 70},
            palette::kAccentText);
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

engine::GameObject* MakeLoadingOverlay(engine::Transform* parent, std::string name) {
  engine::Canvas* canvas = engine::MakeCanvas(std::move(name), engine::CanvasOrder::LoadingOverlay, parent);
  // The overlay's canvas sits under another parent, so it must override sorting for its own
  // LoadingOverlay order to count.
  canvas->overrideSorting = true;
  canvas->referenceResolution = kDesignSize;
  canvas->gameObject().AddComponent<ScreenFit>();
  engine::GameObject& go = canvas->gameObject();
  auto* rt = go.GetComponent<engine::RectTransform>();
  rt->Stretch();
  engine::Transform* t = &go.transform();
  // The one image here not passed through Decor, so it alone is left able to catch the pointer
  // over what lies beneath.
  engine::Image* cover = MakeShade(t, "Cover");
  cover->color = {palette::kSkyBottom.r, palette::kSkyBottom.g, palette::kSkyBottom.b, 0.94f};
  engine::Image* ring = Decor(engine::MakeImage("Spinner", t, {0, 40}, {120, 120}, palette::kPrimary));
  ring->sprite = IconSprite(Icon::Gear);
  MakeLabel("LoadingText", t, "LOADING", TextStyle::Heading, {0, -60}, {600, 50});
  Decor(RoundedImage("BarTrack", t, {0, -120}, {640, 26}, palette::kCardRaised, 13));
  // Same place and size as the track, so the part not yet filled shows the track.
  engine::Image* bar = Decor(RoundedImage("Bar", t, {0, -120}, {640, 26}, palette::kPrimary, 13));
  bar->SetFillAmount(0);
  engine::Text* percent =
      MakeLabel("Percent", t, "0%", TextStyle::Caption, {0, -160}, {200, 30}, palette::kTextDim);
  // LoadingProgress checks each reference before using it, so it does no harm if it is enabled
  // before the three below are set.
  auto* progress = go.AddComponent<LoadingProgress>();
  progress->bar = bar;
  progress->percent = percent;
  progress->spinner = &ring->transform();
  // Hidden until needed; activating it runs LoadingProgress::OnEnable, which starts the bar over.
  go.SetActive(false);
  return &go;
}

}  // namespace content::ui
