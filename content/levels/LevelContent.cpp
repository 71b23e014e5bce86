/*
 * Builds the objects of one level from its plan, drawing them with a shared kit of meshes and
 * materials. MakeLevelShell prepares an inactive holder, and waking it leads through Awake to
 * Build, which places everything under the holder and adds the checkpoint controller and the timer
 * to the holder itself. The plan, the kit and the timer text must therefore be set before the
 * shell is activated. Plan positions are applied as world positions, while the parts of a gate,
 * block or finish are placed relative to their own object.
 */
#include "content/levels/LevelContent.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/Checkpoint.h"
#include "game/level/CheckpointController.h"
#include "game/level/LookAtTarget.h"
#include "game/level/ReverseTimer.h"

namespace content::levels {

namespace {

using engine::GameObject;
using engine::Transform;

// Shared by the gate posts and by the triggers of gates and finish. Centring a trigger at half
// this height makes it span 0 to 5 above the object's origin.
constexpr float kGateHeight = 5.0f;

// Adds a renderer and no collider, so a part made here is only seen; contact comes from the
// Trigger on the object that owns it.
GameObject* Visual(const std::string& name, Transform* parent, const std::shared_ptr<engine::Mesh>& mesh,
                   const std::shared_ptr<engine::Material>& material, glm::vec3 at, glm::vec3 scale) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale(scale);
  go->AddComponent<engine::MeshRenderer>(mesh, material);
  return go;
}

// Sets the world position after parenting, so a plan coordinate holds wherever the parent stands.
// Only yaw is applied, and a null tag leaves the object's tag alone.
GameObject* PlacedAt(const std::string& name, Transform* parent, const Pose& pose, const char* tag) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetPosition(pose.position);
  go->transform().SetEulerAngles({0, pose.yawDegrees, 0});
  if (tag) go->SetTag(tag);
  return go;
}

engine::BoxCollider* Trigger(GameObject* go, glm::vec3 size, glm::vec3 centre) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(centre);
  box->SetTrigger(true);
  return box;
}

// Two halves, children 0 and 1, each a post with its half of the banner: the car passing hides both.
GameObject* MakeGate(const LevelKit& kit, Transform* parent, const Pose& pose, float width, int i) {
  GameObject* gate = PlacedAt("Checkpoint" + std::to_string(i), parent, pose, "Checkpoint");
  // Gates stand on junctions: the whole crossing counts, so a car turning early still passes.
  Trigger(gate, {width, kGateHeight, width}, {0, kGateHeight * 0.5f, 0});
  gate->AddComponent<game::Checkpoint>();
  // Each banner half is centred midway between the gate's middle and its post. With width 12 the
  // left post is at -6 and its banner is centred at -3 and 6 wide, covering -6 to 0; the right one
  // covers 0 to 6, so they meet in the middle.
  const float half = width * 0.5f;
  // The trigger and Checkpoint are components, not children, so the halves still come first. A
  // child added to the gate before this loop would shift their indices.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -half : half;
    GameObject* part = GameObject::Create(side == 0 ? "LeftHalf" : "RightHalf", &gate->transform());
    Visual("Post", &part->transform(), kit.post, kit.gate, {x, kGateHeight * 0.5f, 0},
           {0.5f, kGateHeight, 0.5f});
    Visual("Banner", &part->transform(), kit.box, kit.gateBanner, {x * 0.5f, kGateHeight - 0.4f, 0},
           {half, 0.6f, 0.2f});
  }
  return gate;
}

GameObject* MakeCoin(const LevelKit& kit, Transform* parent, glm::vec3 at, int i) {
  GameObject* coin = GameObject::Create("Coin" + std::to_string(i), parent);
  coin->SetTag("Coin");
  coin->transform().SetPosition(at);
  // Tips the cylinder over so that the coin stands on its rim instead of lying flat.
  coin->transform().SetEulerAngles({90, 0, 0});
  coin->AddComponent<engine::MeshRenderer>(kit.coin, kit.coinGold);
  // The box is a cube, so the coin's quarter turn does not change what it covers. It is wider than
  // the 1.2 coin, which makes a near pass count.
  Trigger(coin, {1.6f, 1.6f, 1.6f}, {0, 0, 0});
  GameObject* spark = Visual("Pickup", &coin->transform(), kit.spark, kit.sparkGlow, {0, 0, 0}, {2, 2, 2});
  // Hidden from the start, so an untouched coin shows no glow.
  spark->SetActive(false);
  return coin;
}

GameObject* MakeResetter(const LevelKit& kit, Transform* parent, const Pose& pose, float width, int i) {
  GameObject* r = PlacedAt("Resetter" + std::to_string(i), parent, pose, "Resetter");
  // Deeper than the 0.5 block drawn inside it, so a car touches the trigger before it reaches the
  // block.
  Trigger(r, {width, 3.0f, 2.0f}, {0, 1.5f, 0});
  // A striped road block across the wrong turn.
  Visual("Block", &r->transform(), kit.box, kit.resetter, {0, 0.6f, 0}, {width, 1.2f, 0.5f});
  for (int s = 0; s < 4; ++s) {
    // Spaces four stripes evenly about the centre: with width 8 they stand at -3, -1, 1 and 3,
    // each 0.8 wide.
    const float x = -width * 0.375f + width * 0.25f * static_cast<float>(s);
    // Slightly taller and deeper than the block, so the stripe faces stand 0.01 proud of it
    // instead of flickering in the same plane.
    Visual("Stripe", &r->transform(), kit.box, kit.resetterStripe, {x, 0.6f, 0},
           {width * 0.1f, 1.22f, 0.52f});
  }
  return r;
}

GameObject* MakeFinish(const LevelKit& kit, Transform* parent, const Pose& pose, float width) {
  GameObject* f = PlacedAt("Finish", parent, pose, "FinishCollider");
  Trigger(f, {width, kGateHeight, 3.0f}, {0, kGateHeight * 0.5f, 0});
  const float half = width * 0.5f;
  for (float x : {-half, half})
    Visual("FinishPost", &f->transform(), kit.post, kit.finishPost, {x, 3.0f, 0}, {0.7f, 6.0f, 0.7f});
  Visual("FinishBanner", &f->transform(), kit.box, kit.finishBanner, {0, 5.6f, 0}, {width, 1.0f, 0.3f});
  // The chequered line on the road.
  for (int s = 0; s < 8; ++s) {
    // Eight tiles fill the width exactly, the first centred half a tile in from the edge: with
    // width 16 the centres run -7, -5 and so on up to 7.
    const float x = -half + width / 16.0f + width / 8.0f * static_cast<float>(s);
    // Odd tiles are dark and even ones reuse the white post material. The tile's underside is at
    // 0.005, just clear of the road plane.
    Visual("Check", &f->transform(), kit.box, s % 2 ? kit.finishDark : kit.finishPost, {x, 0.02f, 0},
           {width / 8.0f, 0.03f, 1.2f});
  }
  return f;
}

}  // namespace

// The result is const, so a level cannot swap a mesh or material in the kit. The objects pointed
// to are still shared and mutable: recolouring one material changes it in each level that draws
// with it.
std::shared_ptr<const LevelKit> LevelKit::Make() {
  auto kit = std::make_shared<LevelKit>();
  kit->box = engine::Mesh::Box();
  // One unit across and one high, so the scale given to Visual is the finished size: {0.5, 5, 0.5}
  // is a post 0.5 thick and 5 tall. The coin is made at its final size because MakeCoin applies no
  // scale.
  kit->post = engine::Mesh::Cylinder(0.5f, 1.0f, 12);
  kit->coin = engine::Mesh::Cylinder(0.6f, 0.15f, 20);
  kit->spark = engine::Mesh::Sphere(0.5f, 10);
  using engine::Material;
  kit->gate = Material::CreateLit({0.10f, 0.75f, 0.95f, 1}, "CheckpointPost");
  kit->gateBanner = Material::CreateUnlit({0.20f, 0.95f, 1.0f, 0.85f}, engine::BlendMode::Alpha);
  kit->coinGold = Material::CreateLit({1.0f, 0.78f, 0.15f, 1}, "CoinGold");
  kit->coinGold->SetEmission({0.5f, 0.35f, 0.05f});
  kit->sparkGlow = Material::CreateUnlit({1.0f, 0.95f, 0.5f, 0.6f}, engine::BlendMode::Alpha);
  kit->resetter = Material::CreateLit({0.9f, 0.15f, 0.12f, 1}, "ResetterRed");
  kit->resetterStripe = Material::CreateLit({0.95f, 0.95f, 0.95f, 1}, "ResetterWhite");
  kit->finishPost = Material::CreateLit({0.95f, 0.95f, 0.95f, 1}, "FinishWhite");
  kit->finishBanner = Material::CreateLit({0.95f, 0.45f, 0.10f, 1}, "FinishBanner");
  kit->finishDark = Material::CreateLit({0.08f, 0.08f, 0.1f, 1}, "FinishBlack");
  kit->arrow = Material::CreateLit({0.2f, 1.0f, 0.4f, 1}, "Arrow");
  kit->arrow->SetEmission({0.1f, 0.5f, 0.2f});
  return kit;
}

void LevelContent::Awake() {
  // Build dereferences the kit, so without one nothing is made and built_ stays false. The flag
  // keeps a second call from doubling the level's objects.
  if (!built_ && kit) Build();
}

void LevelContent::Build() {
  built_ = true;
  Transform* root = &transform();
  PlacedAt("PlayerSpawner", root, plan.spawn, "PlayerSpawner");

  // The gate list and Arrow are filled after the controller is added, so code that runs inside
  // AddComponent sees none of these gates yet.
  auto* chain = gameObject().AddComponent<game::CheckpointController>();
  for (size_t i = 0; i < plan.checkpoints.size(); ++i) {
    GameObject* gate = MakeGate(*kit, root, plan.checkpoints[i], plan.gateWidth, static_cast<int>(i));
    // Gates are appended in the plan's order, which is the order along the route.
    chain->CheckpointsList.emplace_back(gate->GetComponent<game::Checkpoint>());
  }
  GameObject* arrow = GameObject::Create("Arrow", root);
  chain->Arrow = arrow->AddComponent<game::LookAtTarget>();
  // Thick enough to read from the chase camera, which sits about as high as the arrow.
  Visual("Shaft", &arrow->transform(), kit->box, kit->arrow, {0, 0, -0.3f}, {0.45f, 0.45f, 1.6f});
  // The shaft covers -1.1 to 0.5 along Z and the head 0.4 to 1.0, so they overlap a little and the
  // arrow points along its local +Z.
  Visual("Head", &arrow->transform(), kit->box, kit->arrow, {0, 0, 0.7f}, {1.2f, 0.45f, 0.6f});

  for (size_t i = 0; i < plan.coins.size(); ++i) MakeCoin(*kit, root, plan.coins[i], static_cast<int>(i));
  for (size_t i = 0; i < plan.resetters.size(); ++i)
    MakeResetter(*kit, root, plan.resetters[i], plan.gateWidth, static_cast<int>(i));
  MakeFinish(*kit, root, plan.finish, plan.gateWidth);

  auto* timer = gameObject().AddComponent<game::ReverseTimer>();
  timer->timeRemaining = plan.countdown;
  timer->timeText = timerText;
}

engine::GameObject* MakeLevelShell(const LevelPlan& plan, std::shared_ptr<const LevelKit> kit,
                                   engine::Transform* parent) {
  GameObject* shell = GameObject::Create("Level" + std::to_string(plan.level), parent);
  // Has to come before AddComponent: a component waking at once would find no kit and build
  // nothing. The timer text is not set here, so the caller supplies it before activating the
  // shell.
  shell->SetActive(false);
  auto* content = shell->AddComponent<LevelContent>();
  content->plan = plan;
  content->kit = std::move(kit);
  return shell;
}

}  // namespace content::levels
