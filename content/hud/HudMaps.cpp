// The mini map in the top-right corner and the big map behind it: two orthographic cameras looking
// down on the city into render textures, and the player's arrow on a layer only they draw.
#include <memory>
#include <vector>

#include "content/hud/GameHud.h"
#include "content/ui/Palette.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Shapes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/GameUI.h"
#include "game/hud/MoveMap.h"
#include "game/phone/CellPhoneHandler.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/vehicles/VehicleFollowCamera.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
namespace pal = ui::palette;

// Builds two overhead cameras, the panels that show their textures and the player's arrow. Each
// frame the arrow moves to the player or the driven vehicle, and the mini map's camera moves over
// the arrow. ShowBigMap switches between the two maps, leaving one camera of the pair enabled.
// BuildMaps makes the arrow first because both cameras start above it. PrepareViewCameras hides
// the arrow's layer from the game's own views, so it has to run once those cameras exist.
constexpr float kIconHeight = 40;   // above the street, below the map cameras
constexpr float kMiniHeight = 300;  // map cameras look down from here
// At 70 the square view spans 140 metres, so 256 pixels give about 1.8 pixels per metre.
constexpr float kMiniSize = 70;     // half the mini map's height, metres
// The minus sign flips both axes, which amounts to a half turn. The height shown is 640 metres
// and, at 1024 by 576, the width is about 1138.
constexpr float kBigSize = -320;    // the big map's half turn: a negative size
constexpr glm::vec4 kMapBackground{0.05f, 0.07f, 0.12f, 1};

// Keeps the player's map arrow over whatever the player is: on foot, or the vehicle they drive.
class MapIconFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> player;

  // An active player wins. Otherwise the vehicle camera's target is used, but only while that
  // camera is active and enabled, so a stale target is ignored. With neither, the arrow stays
  // where it last was. LateUpdate runs after the frame's Update calls, so it reads where they left
  // the player.
  void LateUpdate() override {
    const Transform* at = player && player->gameObject().activeInHierarchy() ? player.get() : nullptr;
    if (!at) {
      auto* traffic = kit::TrafficSystem::Instance();
      auto* follow = traffic ? traffic->vehicleCameraAs<kit::VehicleFollowCamera>() : nullptr;
      if (follow && follow->isActiveAndEnabled() && follow->target) at = follow->target.get();
    }
    if (!at) return;
    const glm::vec3 p = at->position();
    // Height is fixed, so climbing a roof cannot lift the arrow towards the camera, and only the
    // yaw is copied, so a vehicle's pitch or roll does not tip it.
    transform().SetPosition({p.x, kIconHeight, p.z});
    transform().SetEulerAngles({0, at->eulerAngles().y, 0});
  }
};

// The mini map's camera stays over the arrow, north up.
class MapCameraFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> icon;
  void LateUpdate() override {
    if (!icon) return;
    const glm::vec3 p = icon->position();
    // Rotation is left alone: turning with the player would lose north up.
    transform().SetPosition({p.x, kMiniHeight, p.z});
  }
};

GameObject* MakeIcon(GameObject* player) {
  GameObject* icon = GameObject::Create("PlayerIcon");
  icon->SetLayer(kMapLayer);
  auto arrow = engine::Material::CreateUnlit(pal::kPrimary);
  icon->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({12, 1, 12}), arrow);
  GameObject* nose = GameObject::Create("Nose", &icon->transform());
  nose->SetLayer(kMapLayer);
  // The nose runs from 5 to 12 ahead of the centre and the body ends at 6, so they overlap. Half a
  // unit of extra height keeps the nose visible from above.
  nose->transform().SetLocalPosition({0, 0.5f, 8.5f});
  nose->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({5, 1, 7}),
                                           engine::Material::CreateUnlit(pal::kText));
  auto* follow = icon->AddComponent<MapIconFollow>();
  // BuildMaps reads this position at once, before LateUpdate has run, so it is set here as well.
  // Without a player the arrow waits for a vehicle to follow.
  if (player) {
    follow->player = &player->transform();
    const glm::vec3 p = player->transform().position();
    icon->transform().SetPosition({p.x, kIconHeight, p.z});
  }
  return icon;
}

engine::Camera* MapCamera(const char* name, float size, const std::shared_ptr<engine::RenderTexture>& target,
                          const glm::vec3& at) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition({at.x, kMiniHeight, at.z});
  go->transform().SetEulerAngles({90, 0, 0});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(size);
  // From a height of 300 this covers everything between 299 and -300.
  camera->SetClipPlanes(1, 600);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(kMapBackground);
  camera->SetTargetTexture(target);
  return camera;
}

// Panels and cameras change together, so the hidden map's camera does not go on rendering. Each
// pointer is tested in case one is unset.
void ShowBigMap(game::GameUI& ui, bool open) {
  if (ui.panels.bigMap) ui.panels.bigMap->SetActive(open);
  if (ui.panels.miniMap) ui.panels.miniMap->SetActive(!open);
  if (ui.mapUI.bigMapView) ui.mapUI.bigMapView->SetEnabled(open);
  if (ui.mapUI.miniMapView) ui.mapUI.miniMapView->SetEnabled(!open);
  // The full-screen map puts the phone away, opening or closing.
  if (auto* phone = GameObject::FindObjectOfType<game::CellPhoneHandler>(true)) phone->OffMobile();
}

engine::RawImage* MapPicture(const char* name, Transform* parent, glm::vec2 size,
                             const std::shared_ptr<engine::RenderTexture>& texture) {
  engine::RectTransform* rect = engine::MakeRect(name, parent, {0, 0}, size);
  auto* picture = rect->gameObject().AddComponent<engine::RawImage>();
  picture->texture = texture;
  return picture;
}

}  // namespace

void BuildMaps(game::GameUI& ui, Transform* screen, GameObject* player) {
  GameObject* icon = MakeIcon(player);
  game::GameUI::SetPlayerIcon(icon);
  const glm::vec3 at = icon->transform().position();

  auto miniTexture = std::make_shared<engine::RenderTexture>(256, 256, "MiniMap");
  engine::Camera* mini = MapCamera("MiniMapCamera", kMiniSize, miniTexture, at);
  mini->gameObject().AddComponent<MapCameraFollow>()->icon = &icon->transform();
  ui.mapUI.miniMapView = mini;

  auto bigTexture = std::make_shared<engine::RenderTexture>(1024, 576, "BigMap");
  // Gets no MapCameraFollow, which would pull it back over the arrow every frame; MoveMap is given
  // this camera below.
  engine::Camera* big = MapCamera("BigMapCamera", kBigSize, bigTexture, at);
  // Off to match the big panel, which starts hidden.
  big->SetEnabled(false);
  ui.mapUI.bigMapView = big;

  // Mini map: a framed square under the player's status; a tap opens the big map.
  engine::Image* frame = engine::MakeImage("MiniMap", screen, {0, 0}, {200, 200}, {0.9f, 0.92f, 1.0f, 0.85f});
  ui::SetRounded(*frame, 18);
  ui::Pin(frame->gameObject().GetComponent<engine::RectTransform>(), {0, 1}, {24, -200});
  // Taking no taps lets them reach the button on the frame behind. At 188 inside 200 it leaves a
  // border of 6.
  MapPicture("MiniMapView", &frame->transform(), {188, 188}, miniTexture)->raycastTarget = false;
  ui.panels.miniMap = &frame->gameObject();
  engine::Ref<game::GameUI> uiRef(&ui);
  engine::Button* open = frame->gameObject().AddComponent<engine::Button>();
  // This renames the frame itself, so a search for an object called MiniMap will not find it.
  open->gameObject().SetName("OpenBigMap");
  open->onClick.AddListener([uiRef] {
    if (uiRef) ShowBigMap(*uiRef, true);
  });

  // Big map: the whole screen, dragged by the finger, zoomed by two buttons.
  engine::Image* shade = ui::MakeShade(screen, "BigMap");
  engine::RawImage* view = MapPicture("BigMapView", &shade->transform(), {1280, 720}, bigTexture);
  auto* drag = view->gameObject().AddComponent<game::MoveMap>();
  drag->bigMapView = big;
  engine::Button* in =
      ui::MakeIconButton("MapSize100", &shade->transform(), {0, 0}, 84, ui::Icon::Plus, pal::kNeutral);
  ui::Pin(in->gameObject().GetComponent<engine::RectTransform>(), {1, 0}, {-30, 130});
  in->onClick.AddListener([uiRef] {
    if (uiRef) uiRef->MapSize(100);
  });
  ui::ButtonLook round;
  round.color = pal::kNeutral;
  round.fontSize = 44;
  engine::Button* outBtn = ui::MakeButton("MapSize-100", &shade->transform(), {0, 0}, {84, 84}, "-", round);
  ui::Pin(outBtn->gameObject().GetComponent<engine::RectTransform>(), {1, 0}, {-30, 30});
  outBtn->onClick.AddListener([uiRef] {
    if (uiRef) uiRef->MapSize(-100);
  });
  engine::Button* close =
      ui::MakeIconButton("CloseBigMap", &shade->transform(), {0, 0}, 84, ui::Icon::Close, pal::kDanger);
  ui::Pin(close->gameObject().GetComponent<engine::RectTransform>(), {1, 1}, {-24, -24});
  close->onClick.AddListener([uiRef] {
    if (uiRef) ShowBigMap(*uiRef, false);
  });
  engine::Image* chip =
      engine::MakeImage("MapTitle", &shade->transform(), {0, 0}, {420, 92}, {0.03f, 0.04f, 0.09f, 0.86f});
  ui::SetRounded(*chip, 20);
  ui::Pin(chip->gameObject().GetComponent<engine::RectTransform>(), {0.5f, 1}, {0, -16});
  ui::MakeLabel("Title", &chip->transform(), "RIVEX CITY", ui::TextStyle::Heading, {0, 14}, {400, 44});
  ui::MakeLabel("Hint", &chip->transform(), "Drag to look around", ui::TextStyle::Caption, {0, -22},
                {400, 28}, pal::kTextDim);
  ui.panels.bigMap = &shade->gameObject();
  shade->gameObject().SetActive(false);
}

void PrepareViewCameras() {
  std::vector<GameObject*> views = GameObject::FindGameObjectsWithTag("MainCamera");
  if (auto* traffic = kit::TrafficSystem::Instance()) {
    // Switched off in turn as the player gets in and out, so they are tagged whether shown or not.
    for (GameObject* view : {traffic->playerCamera(), traffic->vehicleCamera()}) {
      if (!view) continue;
      view->SetTag("MainCamera");
      views.push_back(view);
    }
  }
  // Clears one bit and keeps the rest of each mask. A camera listed twice, by tag and by the loop
  // above, comes out the same. The map cameras are not tagged here, so they keep the arrow.
  for (GameObject* view : views) {
    if (auto* camera = view->GetComponent<engine::Camera>())
      camera->SetCullingMask(camera->cullingMask() & ~(1u << kMapLayer));
  }
}

}  // namespace content
