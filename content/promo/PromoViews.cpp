/*
 * Assembles the object trees of the in-house views and hands their parts to the InHouseManager on
 * each view's root. MakeView gives every view under the shared canvas the same skeleton, and the
 * builder for each kind fills the window with a card, labels and buttons and returns the manager.
 * BuildInHouseViews runs these builders under a switched-off container and activates the roots
 * last. The list entry repeats the pattern on its own under a parent it is given. In both cases
 * the manager's fields have to be set before its object becomes active in the scene.
 */
#include "content/promo/PromoViews.h"

#include "content/promo/PromoIntro.h"
#include "content/promo/PromoLook.h"
#include "content/ui/ScreenFit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/inhouse/InHouseAppOpen.h"
#include "game/inhouse/InHouseManager.h"
#include "game/inhouse/InhouseAd.h"
#include "game/inhouse/ScrollViewAdsController.h"

namespace content::promo {
namespace {

using engine::TextAnchor;
using game::InHouse;
using game::InHouseImageType;
using game::InHouseManager;

// The part of game/links.json that the views need.
struct LinksFile {
  std::string crossPromoDescriptor;
  std::string crossPromoRenderDescriptor;
};
// The JSON keys are the member names, so renaming a member changes which key is read. An absent
// key leaves the member at its default, an empty string.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LinksFile, crossPromoDescriptor, crossPromoRenderDescriptor)

// The view's root (a full-screen rectangle carrying the manager) and its window, both configured
// while the root is inactive, so the manager starts only once everything is set.
struct ViewParts {
  InHouseManager* manager = nullptr;
  engine::RectTransform* window = nullptr;
};

ViewParts MakeView(const std::string& name, engine::Transform* parent, InHouse kind, InHouseImageType type,
                   const std::string& url) {
  engine::RectTransform* root = engine::MakeFullRect(name, parent);
  root->gameObject().SetActive(false);
  ViewParts v;
  v.manager = root->gameObject().AddComponent<InHouseManager>();
  v.manager->inHouse = kind;
  v.manager->ImageType = type;
  v.manager->DescriptorUrl = url;
  v.window = engine::MakeFullRect("PromoWindow", &root->transform());
  // The window has a switch of its own, so the root can be active with its manager running while
  // nothing is on screen.
  v.window->gameObject().SetActive(false);
  v.manager->PromoWindow = &v.window->gameObject();
  return v;
}

// Seconds before the full-screen view can be closed.
constexpr float kCloseDelay = 3;

void CloseWith(engine::Button* button, InHouseManager* view) {
  // The listener holds a Ref and tests it on each press, so an empty one makes the press do
  // nothing.
  button->onClick.AddListener([v = engine::Ref<InHouseManager>(view)] {
    if (v) v->HideInhouseAd();
  });
}

// A card with the picture at the left, title and description beside it and the install button at
// the right: the banners and the list entry.
void FillStrip(ViewParts& v, engine::RectTransform* card, glm::vec2 size, float picture, int titleSize,
               int bodySize, glm::vec2 install) {
  // All positions are measured from the card's centre. For the 540 x 84 banner with a picture of
  // 64 and a button 130 wide, pad is 10, the picture is centred at -228, the text runs from -186
  // to 120 and the button from 130 to 260. The card must be wider than picture, button and four
  // pads together, here 234, or no width is left for the text.
  const float pad = (size.y - picture) * 0.5f;
  const float left = -size.x * 0.5f;
  v.manager->PromoImage =
      MakeRoundedPicture("PromoImage", &card->transform(), {left + pad + picture * 0.5f, 0},
                         glm::vec2(picture), picture * 0.22f);
  const float textLeft = left + pad * 2 + picture;
  const float textWidth = size.x * 0.5f - install.x - pad * 2 - textLeft;
  const float textCentre = textLeft + textWidth * 0.5f;
  v.manager->AppName =
      MakeLabel("AppName", &card->transform(), "", titleSize, {textCentre, size.y * 0.18f},
                {textWidth, titleSize * 1.4f}, palette::kTitle, true, TextAnchor::MiddleLeft);
  // The box is 1.4 times the font size high, room for one line, so a long name must not wrap into
  // the description below it.
  v.manager->AppName->wrap = false;
  v.manager->AppDescription =
      MakeLabel("AppDescription", &card->transform(), "", bodySize, {textCentre, -size.y * 0.16f},
                {textWidth, size.y * 0.42f}, palette::kBody, false, TextAnchor::UpperLeft);
  // The label's size follows the button's height: 46 gives 18.4, cut to 18.
  v.manager->PlayBtn =
      MakePillButton("PlayBtn", &card->transform(), {size.x * 0.5f - pad - install.x * 0.5f, 0}, install,
                     "INSTALL", palette::kInstall, static_cast<int>(install.y * 0.4f));
  MakeAdBadge(&card->transform(), {size.x * 0.5f - 28, size.y * 0.5f - 4});
}

game::InHouseManager* MakeBanner(engine::Transform* parent, const std::string& name, glm::vec2 size,
                                 float picture, int titleSize, int bodySize, glm::vec2 install,
                                 const std::string& url, bool atTop) {
  ViewParts v = MakeView(name, parent, InHouse::Banner, InHouseImageType::Icon, url);
  // The whole strip is a button too: a banner is pressed anywhere.
  const glm::vec2 anchor{0.5f, atTop ? 1.0f : 0.0f};
  // The anchor is the middle of the top or bottom edge, and the offset leads inwards from it. A
  // height of 84 gives 42 + 6 = 48, which leaves a gap of 6 between strip and screen edge.
  engine::RectTransform* slot = engine::MakeRect("OkBtn", &v.window->transform(), anchor, anchor,
                                                 {0, (size.y * 0.5f + 6) * (atTop ? -1.0f : 1.0f)}, size);
  auto* hit = slot->gameObject().AddComponent<engine::Image>();
  // Fully transparent, since this image only gives the button an area to be pressed; what is seen
  // is the card on top of it.
  hit->color = {0, 0, 0, 0};
  v.manager->OkBtn = slot->gameObject().AddComponent<engine::Button>();
  engine::RectTransform* card = MakeCard("Card", &slot->transform(), {0, 0}, size, 18, palette::kCard);
  // The card covers the whole slot, so its face is taken out of raycasts to let presses through to
  // the slot's image. The install button stays a target of its own.
  card->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  FillStrip(v, card, size, picture, titleSize, bodySize, install);
  return v.manager;
}

game::InHouseManager* MakeNative(engine::Transform* parent, const std::string& url) {
  // The size of the network's native box on a phone, in its corner: it stays clear of the buttons
  // of the screens that ask for it (the exit screen's card ends just beside it).
  const glm::vec2 size{300, 260};
  ViewParts v = MakeView("NativeInHouse", parent, InHouse::Native, InHouseImageType::Render, url);
  // Anchored to the bottom left corner. The centre lies at (160, 140) for a box of 300 x 260,
  // which leaves 10 units to both edges.
  engine::RectTransform* slot = engine::MakeRect("OkBtn", &v.window->transform(), {0, 0}, {0, 0},
                                                 {size.x * 0.5f + 10, size.y * 0.5f + 10}, size);
  auto* hit = slot->gameObject().AddComponent<engine::Image>();
  hit->color = {0, 0, 0, 0};
  v.manager->OkBtn = slot->gameObject().AddComponent<engine::Button>();
  engine::RectTransform* card = MakeCard("Card", &slot->transform(), {0, 0}, size, 20, palette::kCard);
  card->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  engine::Transform* c = &card->transform();
  // The parts are stacked by hand from the card's centre, with its edges at 130 and -130: picture
  // 120 to 0, name -2 to -26, description -28 to -60, button -81 to -119. Making one taller means
  // moving its neighbours.
  v.manager->PromoImage = MakeRoundedPicture("PromoImage", c, {0, 60}, {280, 120}, 14);
  v.manager->AppName =
      MakeLabel("AppName", c, "", 18, {0, -14}, {280, 24}, palette::kTitle, true, TextAnchor::MiddleLeft);
  v.manager->AppName->wrap = false;
  v.manager->AppDescription = MakeLabel("AppDescription", c, "", 12, {0, -44}, {280, 32}, palette::kBody,
                                        false, TextAnchor::UpperLeft);
  v.manager->PlayBtn = MakePillButton("PlayBtn", c, {0, -100}, {280, 38}, "INSTALL", palette::kInstall, 16);
  MakeAdBadge(c, {-size.x * 0.5f + 30, size.y * 0.5f - 20});
  return v.manager;
}

game::InHouseManager* MakeInterstitial(engine::Transform* parent, const std::string& url) {
  const glm::vec2 size{960, 560};
  ViewParts v = MakeView("InHouseAd", parent, InHouse::InhouseAd, InHouseImageType::Render, url);
  engine::Image* backdrop =
      engine::MakeImage("Backdrop", &v.window->transform(), {0, 0}, {0, 0}, palette::kBackdrop);
  // Stretching replaces the zero size given above, so the backdrop follows the window at any
  // screen shape.
  backdrop->gameObject().GetComponent<engine::RectTransform>()->Stretch();
  engine::RectTransform* card = MakeCard("Card", &v.window->transform(), {0, 0}, size, 28, palette::kCard);
  engine::Transform* c = &card->transform();
  // The picture is a button as well: pressing the art opens the store like the install button.
  v.manager->PromoImage = MakeRoundedPicture("PromoImage", c, {0, 64}, {920, 392}, 20);
  // MakeRoundedPicture turns raycasts off, and the button added next needs them to receive
  // presses.
  v.manager->PromoImage->raycastTarget = true;
  v.manager->OkBtn = v.manager->PromoImage->gameObject().AddComponent<engine::Button>();
  // Name and description end at x = 200 and the install button begins at 210, so widening either
  // label runs it into the button.
  v.manager->AppName =
      MakeLabel("AppName", c, "", 36, {-130, -176}, {660, 46}, palette::kTitle, true, TextAnchor::MiddleLeft);
  v.manager->AppName->wrap = false;
  v.manager->AppDescription = MakeLabel("AppDescription", c, "", 19, {-130, -236}, {660, 50}, palette::kBody,
                                        false, TextAnchor::UpperLeft);
  v.manager->PlayBtn = MakePillButton("PlayBtn", c, {330, -204}, {240, 72}, "INSTALL", palette::kInstall, 28);
  MakeAdBadge(c, {-size.x * 0.5f + 40, size.y * 0.5f - 26});
  engine::Button* close = MakeCloseButton("HideInhouseAd", c, {size.x * 0.5f - 6, size.y * 0.5f - 6}, 56);
  close->gameObject().SetActive(false);  // revealed after the view's delay
  // This component sits on the window rather than the root, so it is enabled when the window is
  // shown, not when the manager starts.
  auto* ad = v.window->gameObject().AddComponent<game::InhouseAd>();
  ad->delay = kCloseDelay;
  // Hiding the button again on enable makes a repeated showing wait out the delay too; otherwise
  // it would still be visible from the time before.
  ad->OnEnableEvents.AddListener([b = engine::Ref<engine::Button>(close)] {
    if (b) b->gameObject().SetActive(false);
  });
  ad->DelayEvents.AddListener([b = engine::Ref<engine::Button>(close)] {
    if (b) b->gameObject().SetActive(true);
  });
  CloseWith(close, v.manager);
  return v.manager;
}

// Unlike the other views this one has an entrance animation and shows the game's own icon and name
// above the promoted app.
game::InHouseManager* MakeAppOpen(engine::Transform* parent, const std::string& url) {
  ViewParts v = MakeView("AppOpen", parent, InHouse::AppOpen, InHouseImageType::Icon, url);
  engine::Image* backdrop = engine::MakeImage("Backdrop", &v.window->transform(), {0, 0}, {0, 0});
  backdrop->gameObject().GetComponent<engine::RectTransform>()->Stretch();
  backdrop->sprite = VerticalGradient({0.16f, 0.10f, 0.32f, 1}, {0.05f, 0.06f, 0.12f, 1});
  engine::RectTransform* content = engine::MakeRect("Content", &v.window->transform(), {0, 0}, {900, 640});
  engine::Transform* c = &content->transform();
  // The group sits on the window, so the fade takes in the backdrop as well. The scaling is given
  // only Content, so the backdrop keeps filling the screen while the content grows.
  auto* group = v.window->gameObject().AddComponent<engine::CanvasGroup>();
  auto* animator = v.window->gameObject().AddComponent<engine::Animator>();
  animator->SetController(PromoIntro::Controller());
  animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  auto* intro = v.window->gameObject().AddComponent<PromoIntro>();
  // PromoIntro acts only on the references it is given: without the animator it shows the view
  // complete at once, and without the group or content it skips the fade or the scaling.
  intro->anim = animator;
  intro->group = group;
  intro->content = c;

  // The game's own splash above, the promoted app below.
  engine::RectTransform* icon = engine::MakeRect("GameIcon", c, {0, 190}, {150, 150});
  // The icon has no texture and the product label no text at this point; both are handed to
  // InHouseAppOpen further down.
  auto* iconImage = icon->gameObject().AddComponent<engine::RawImage>();
  iconImage->raycastTarget = false;
  engine::Text* product = MakeLabel("ProductName", c, "", 44, {0, 80}, {800, 56}, palette::kTitle, true,
                                    TextAnchor::MiddleCenter);
  MakeLabel("Welcome", c, "Welcome back! Your city is waiting.", 20, {0, 38}, {800, 30}, palette::kBody,
            false, TextAnchor::MiddleCenter);

  const glm::vec2 size{760, 190};
  engine::RectTransform* card = MakeCard("Card", c, {0, -110}, size, 22, palette::kCard);
  FillStrip(v, card, size, 150, 28, 17, {190, 60});
  // Here OkBtn is a visible button under the card instead of a transparent area behind it, so
  // within the card only the install button can be pressed.
  v.manager->OkBtn =
      MakePillButton("OkBtn", c, {0, -262}, {300, 54}, "GET IT FREE", {0.24f, 0.42f, 0.95f, 1}, 20);
  CloseWith(
      MakePillButton("HideInhouseAd", c, {0, -318}, {300, 40}, "Continue to game  >", {1, 1, 1, 0.12f}, 17),
      v.manager);
  // Added after the animator and the labels exist, because it takes pointers to all of them.
  auto* splash = v.window->gameObject().AddComponent<game::InHouseAppOpen>();
  splash->AppIcon = iconImage;
  splash->AppName = product;
  splash->anim = animator;
  return v.manager;
}

}  // namespace

// A file that is missing, does not parse or holds something other than an object gives two empty
// addresses, without an error to the caller.
DescriptorUrls DescriptorUrl() {
  const auto text = engine::Assets::ReadText("game/links.json");
  if (!text) return {};
  std::string error;
  const auto doc = engine::ParseJson(*text, error);
  if (!doc || !doc->is_object()) return {};
  LinksFile links = engine::ReadFields<LinksFile>(*doc, "game/links.json");
  DescriptorUrls urls{std::move(links.crossPromoDescriptor), std::move(links.crossPromoRenderDescriptor)};
  // Views that show the large render fall back to the icon descriptor when no separate one is set.
  // Nothing fills in the other direction, so an empty icon address stays empty.
  if (urls.renders.empty()) urls.renders = urls.icons;
  return urls;
}

InHouseViews BuildInHouseViews(engine::Transform* parent, const DescriptorUrls& urls, bool bannersAtTop) {
  InHouseViews views;
  engine::Canvas* canvas = engine::MakeCanvas("InHouse", engine::CanvasOrder::InHouseAds, parent);
  // The menus' fit: the 1280x720 frame stays whole on wide and tall screens alike.
  canvas->gameObject().AddComponent<ui::ScreenFit>();
  views.container = &canvas->gameObject();
  // Switched off before any view is made, so that activating the roots at the end does not start
  // their managers yet.
  views.container->SetActive(false);
  engine::Transform* t = &canvas->transform();
  // Both banners fit the strip the menus keep free for a banner (600 x 120 at the top centre).
  views.banner = MakeBanner(t, "BannerInHouse", {540, 84}, 64, 22, 14, {130, 46}, urls.icons, bannersAtTop);
  // With its gap of 6 to the edge this banner takes 112 + 6 = 118 of the 120 units kept free. Both
  // banners use the same place, so they overlap if shown together.
  views.largeBanner =
      MakeBanner(t, "LargeBannerInHouse", {600, 112}, 90, 26, 15, {150, 54}, urls.icons, bannersAtTop);
  // The address has to match the image type the builder sets: `renders` for the native and
  // interstitial views, `icons` for the banners and the app-open view.
  views.native = MakeNative(t, urls.renders);
  views.interstitial = MakeInterstitial(t, urls.renders);
  views.appOpen = MakeAppOpen(t, urls.icons);
  for (InHouseManager* m : {views.banner, views.largeBanner, views.native, views.interstitial, views.appOpen})
    m->gameObject().SetActive(true);  // each starts once the container is switched on
  return views;
}

// The root stays inactive while it is filled, as in MakeView, but the window is left active inside
// it.
game::InHouseManager* BuildListEntry(engine::Transform* content, const std::string& descriptorUrl,
                                     float width, float height) {
  engine::RectTransform* root = engine::MakeRect("InHouseListEntry", content, {0, 0}, {width, height});
  root->gameObject().SetActive(false);
  auto* m = root->gameObject().AddComponent<InHouseManager>();
  m->inHouse = InHouse::Icon;
  m->ImageType = InHouseImageType::Icon;
  m->DescriptorUrl = descriptorUrl;
  // The list decides at once whether to hold the entry, before a download could arrive.
  m->UseOldFile = true;
  // Set here and not by MakeView, whose views leave it at the manager's default.
  m->ShowAdOnStart = true;
  engine::RectTransform* window = engine::MakeFullRect("PromoWindow", &root->transform());
  m->PromoWindow = &window->gameObject();
  // Wraps the two pointers only so that FillStrip can be shared with the banners.
  ViewParts v{m, window};
  auto* hit = window->gameObject().AddComponent<engine::Image>();
  hit->color = {0, 0, 0, 0};
  m->OkBtn = window->gameObject().AddComponent<engine::Button>();
  const glm::vec2 size{width, height};
  engine::RectTransform* card = MakeCard("Card", &window->transform(), {0, 0}, size, 18, palette::kCard);
  card->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  // A picture 28 units lower than the entry makes the padding 14 at any height. The height must
  // therefore be above 28.
  FillStrip(v, card, size, height - 28, 24, 15, {150, 50});
  root->gameObject().AddComponent<game::ScrollViewAdsController>();
  // Activation comes last, so the manager and the list controller find all references in place if
  // `content` is already active.
  root->gameObject().SetActive(true);
  return m;
}

}  // namespace content::promo
