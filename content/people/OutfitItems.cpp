/*
 * Builds wardrobe items out of scaled, coloured primitive shapes and hangs them on the rig.
 * BuildOutfitItems runs one Wardrobe method per category; these start an item with Item(), then
 * add parts on the item through Here() or on other joints through Linked(). The three share a
 * current item, so Item() has to come first and later parts belong to the latest one. Parts on
 * other joints are not the item's children, so an OutfitPiece on the item passes its enabling and
 * disabling on to them. The order in which items are made is their index within the category.
 */
#include "content/people/OutfitItems.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/people/ColourMaterials.h"
#include "content/people/HumanRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content::people {

namespace {

using engine::GameObject;
using engine::Transform;
using game::OutfitCategory;
using glm::vec3;

enum class Shape { Box, Capsule, Sphere, Cylinder };

// The four meshes are made together on the first call and then shared by all parts, so a part's
// size comes from its transform's scale and not from the mesh. Box is what remains after the
// switch, so the function returns something for any value.
const std::shared_ptr<engine::Mesh>& MeshOf(Shape shape) {
  static const auto box = engine::Mesh::Box();
  static const auto capsule = engine::Mesh::Capsule(0.5f, 2.0f, 10);
  static const auto sphere = engine::Mesh::Sphere(0.5f, 12);
  static const auto cylinder = engine::Mesh::Cylinder(0.5f, 1.0f, 14);
  switch (shape) {
    case Shape::Capsule: return capsule;
    case Shape::Sphere: return sphere;
    case Shape::Cylinder: return cylinder;
    case Shape::Box: break;
  }
  return box;
}

const std::shared_ptr<engine::Material>& Cloth(const glm::vec3& color) {
  return ColourMaterial(color, "Outfit");
}

// The wardrobe's colours, picked to read on a phone against the stage.
constexpr vec3 kWhite{0.94f, 0.94f, 0.92f};
constexpr vec3 kBlack{0.09f, 0.09f, 0.11f};
constexpr vec3 kDenim{0.36f, 0.56f, 0.82f};
constexpr vec3 kDarkDenim{0.14f, 0.24f, 0.42f};
constexpr vec3 kRed{0.85f, 0.16f, 0.16f};
constexpr vec3 kGold{0.98f, 0.76f, 0.2f};
constexpr vec3 kSilver{0.78f, 0.8f, 0.84f};
constexpr vec3 kBrown{0.42f, 0.26f, 0.14f};
constexpr vec3 kTan{0.78f, 0.6f, 0.38f};
constexpr vec3 kOlive{0.36f, 0.42f, 0.22f};
constexpr vec3 kOrange{0.98f, 0.48f, 0.1f};
constexpr vec3 kTeal{0.1f, 0.62f, 0.6f};
constexpr vec3 kPink{0.96f, 0.42f, 0.7f};
constexpr vec3 kLime{0.62f, 0.9f, 0.2f};
constexpr vec3 kGreen{0.1f, 0.55f, 0.3f};
constexpr vec3 kHair{0.16f, 0.1f, 0.07f};
constexpr vec3 kBlond{0.95f, 0.82f, 0.42f};

// Size is the full extent along the part's own axes, before the rotation in degrees. The capsule
// mesh is 2 units tall but 1 across, so only its y is halved: a length of 0.36 becomes a scale of
// 0.18 and comes out 0.36 long.
GameObject* Part(Transform& on, const char* name, Shape shape, const vec3& at, const vec3& size,
                 const vec3& color, const vec3& euler = vec3(0.0f)) {
  GameObject* go = GameObject::Create(name, &on);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale(shape == Shape::Capsule ? vec3(size.x, size.y * 0.5f, size.z) : size);
  if (euler != vec3(0.0f)) go->transform().SetLocalEulerAngles(euler);
  go->AddComponent<engine::MeshRenderer>(MeshOf(shape), Cloth(color));
  return go;
}

// Keeps track of the item being built while the category methods run. It holds only a reference to
// the rig, which has to outlive it.
class Wardrobe {
 public:
  explicit Wardrobe(const engine::Skeleton& rig) : rig_(rig) {}

  // A new item object on the category's point; parts of other joints go through Linked().
  GameObject* Item(const char* point, const std::string& name) {
    GameObject* item = GameObject::Create(name, HumanAttachment(rig_, point));
    // Cleared so that the first Linked() call adds an OutfitPiece to the new item; otherwise its
    // parts would join the previous item's list and switch with that one.
    piece_ = nullptr;
    current_ = item;
    return item;
  }
  Transform& Here() { return current_->transform(); }
  // A holder for parts on another joint, shown and hidden with the current item.
  Transform& Linked(HumanJoint joint) { return LinkedAt(*rig_.joint(static_cast<int>(joint))); }
  Transform& Linked(const char* point) { return LinkedAt(*HumanAttachment(rig_, point)); }

  std::vector<GameObject*> Shirts();
  std::vector<GameObject*> Pents();
  std::vector<GameObject*> Caps();
  std::vector<GameObject*> Glasses();
  std::vector<GameObject*> Shoes();
  std::vector<GameObject*> Gloves();
  std::vector<GameObject*> Bags();
  std::vector<GameObject*> Hairs();

 private:
  // Adds the OutfitPiece when an item first needs it, so items that stay on one point carry none.
  // Each call makes a new holder, even on a joint used before: CamoTrousers has three on its left
  // thigh, one from Legs and two for patches. Holders start hidden and are switched by the item's
  // OnEnable and OnDisable.
  Transform& LinkedAt(Transform& on) {
    if (!piece_) piece_ = current_->AddComponent<OutfitPiece>();
    GameObject* holder = GameObject::Create(current_->name() + "Part", &on);
    holder->SetActive(false);
    piece_->parts.emplace_back(holder);
    return holder->transform();
  }
  void Sleeves(const vec3& color, bool longSleeves, float grow = 0.0f);
  void Torso(const vec3& color, float grow, bool openFront);
  void Legs(const vec3& color, bool longLegs, float grow = 0.0f);

  const engine::Skeleton& rig_;
  GameObject* current_ = nullptr;
  OutfitPiece* piece_ = nullptr;
};

// Long sleeves overlap at the joints: the upper capsule runs from 0.04 above the shoulder joint to
// 0.32 below it, past the elbow at 0.28, so the elbow stays covered when the arm bends. Short ones
// stop 0.16 down. grow widens the sleeves without lengthening them.
void Wardrobe::Sleeves(const vec3& color, bool longSleeves, float grow) {
  for (HumanJoint upper : {HumanJoint::LeftUpperArm, HumanJoint::RightUpperArm}) {
    if (longSleeves) {
      Part(Linked(upper), "Sleeve", Shape::Capsule, {0, -0.14f, 0}, vec3(0.145f + grow, 0.36f, 0.145f + grow),
           color);
    } else {
      Part(Linked(upper), "Sleeve", Shape::Capsule, {0, -0.06f, 0}, vec3(0.15f + grow, 0.2f, 0.15f + grow),
           color);
    }
  }
  if (!longSleeves) return;
  for (HumanJoint lower : {HumanJoint::LeftLowerArm, HumanJoint::RightLowerArm})
    Part(Linked(lower), "Cuff", Shape::Capsule, {0, -0.11f, 0}, vec3(0.12f + grow, 0.28f, 0.12f + grow),
         color);
}

// Over the chest and waist boxes of the body (the item sits on ShirtPoint, 0.08 above the chest).
void Wardrobe::Torso(const vec3& color, float grow, bool openFront) {
  // grow is added to the full width and depth, so each side moves out by half of it: the jacket's
  // 0.03 gives w = 0.45 and d = 0.28, with the front face at 0.14. Changing grow for a shirt means
  // moving the details placed on its surface.
  const float w = 0.42f + grow, d = 0.25f + grow;
  if (openFront) {
    // Back and sides, with two front panels leaving the chest to show through.
    Part(Here(), "Back", Shape::Box, {0, 0.03f, -0.045f}, {w, 0.29f, d - 0.09f}, color);
    // The panels are 0.12 wide and flush with the outer edges. At w = 0.45 they are centred 0.165
    // out and reach in to 0.105, leaving an opening 0.21 wide.
    for (float x : {-1.0f, 1.0f})
      Part(Here(), "Front", Shape::Box, {x * (w * 0.5f - 0.06f), 0.03f, d * 0.5f - 0.03f},
           {0.12f, 0.29f, 0.06f}, color);
    Part(Here(), "Collar", Shape::Box, {0, 0.18f, -0.03f}, {w - 0.08f, 0.05f, d - 0.05f}, color * 0.85f);
  } else {
    Part(Here(), "Chest", Shape::Box, {0, 0.03f, 0}, {w, 0.29f, d}, color);
  }
  // Turned a quarter about Z, so the capsule's 0.48 length runs from shoulder to shoulder and its
  // 0.16 becomes the height.
  Part(Here(), "Shoulders", Shape::Capsule, {0, 0.11f, 0}, {0.16f + grow, 0.48f + grow, 0.22f + grow}, color,
       {0, 0, 90});
  // The waist hangs on the spine joint so that it can bend apart from the chest. Its boxes reach
  // 0.215 above the spine while those on the chest start at 0.165, and the 0.05 overlap covers the
  // seam.
  Transform& waist = Linked(HumanJoint::Spine);
  if (openFront) {
    Part(waist, "WaistBack", Shape::Box, {0, 0.09f, -0.04f}, {0.33f + grow, 0.25f, 0.13f + grow}, color);
    for (float x : {-1.0f, 1.0f})
      Part(waist, "WaistFront", Shape::Box, {x * 0.12f, 0.09f, 0.08f}, {0.1f, 0.25f, 0.06f}, color);
  } else {
    Part(waist, "Waist", Shape::Box, {0, 0.09f, 0}, {0.33f + grow, 0.25f, 0.21f + grow}, color);
  }
}

// Long thighs reach 0.45 down, past the knee at 0.42, and the shins start 0.025 above it, so the
// knee stays covered. Shorts end 0.32 down, 0.10 above the knee, and add no shins.
void Wardrobe::Legs(const vec3& color, bool longLegs, float grow) {
  // The item sits on TrousersPoint, 0.02 below the pelvis joint.
  Part(Here(), "Hips", Shape::Box, {0, 0.01f, 0}, {0.36f + grow, 0.22f, 0.23f + grow}, color);
  for (HumanJoint upper : {HumanJoint::LeftUpperLeg, HumanJoint::RightUpperLeg}) {
    if (longLegs) {
      Part(Linked(upper), "Thigh", Shape::Capsule, {0, -0.2f, 0}, vec3(0.205f + grow, 0.5f, 0.205f + grow),
           color);
    } else {
      Part(Linked(upper), "Thigh", Shape::Capsule, {0, -0.14f, 0}, vec3(0.215f + grow, 0.36f, 0.215f + grow),
           color);
    }
  }
  if (!longLegs) return;
  for (HumanJoint lower : {HumanJoint::LeftLowerLeg, HumanJoint::RightLowerLeg})
    Part(Linked(lower), "Shin", Shape::Capsule, {0, -0.2f, 0}, vec3(0.165f + grow, 0.45f, 0.165f + grow),
         color);
}

// Garments call Torso and, where they have arms, Sleeves. The accessories add only their own
// parts, so a jacket shows beneath the chain or the patches only if that item is active too.
std::vector<GameObject*> Wardrobe::Shirts() {
  std::vector<GameObject*> out;
  auto item = [&](const char* name) {
    out.push_back(Item("ShirtPoint", name));
    return current_;
  };
  item("OpenDenimJacket");
  Torso(kDenim, 0.03f, true);
  Sleeves(kDenim, true, 0.01f);
  item("GoldChain");  // worn over the jacket
  for (int i = 0; i < 7; ++i) {
    // t runs from -1 to 1 over the seven links, and the parabola hangs the middle one lowest: y is
    // 0.13 at both ends and 0.08 at t = 0, with the medal just below at 0.06.
    const float t = (static_cast<float>(i) - 3.0f) / 3.0f;
    Part(Here(), "Link", Shape::Sphere, {t * 0.07f, 0.13f - 0.05f * (1.0f - t * t), 0.13f}, vec3(0.035f),
         kGold);
  }
  // A quarter turn about X points the cylinder's axis forwards, so a flat face shows and the 0.015
  // becomes the thickness.
  Part(Here(), "Medal", Shape::Cylinder, {0, 0.06f, 0.135f}, {0.06f, 0.015f, 0.06f}, kGold, {90, 0, 0});
  item("RedHoodie");
  Torso(kRed, 0.04f, false);
  Sleeves(kRed, true, 0.015f);
  Part(Here(), "Hood", Shape::Sphere, {0, 0.2f, -0.12f}, {0.3f, 0.14f, 0.14f}, kRed * 0.8f);
  Part(Here(), "Pocket", Shape::Box, {0, -0.08f, 0.145f}, {0.24f, 0.1f, 0.02f}, kRed * 0.75f);
  item("Jersey");
  Torso(kGreen, 0.03f, false);
  Sleeves(kGreen, false, 0.01f);
  // The jersey's front face is at 0.14, so a 0.01 deep box centred at 0.143 stands out by 0.008
  // and does not share a plane with the cloth. The number does the same on the back.
  Part(Here(), "Stripe", Shape::Box, {0, 0.05f, 0.143f}, {0.44f, 0.06f, 0.01f}, kGold);
  Part(Here(), "Number", Shape::Box, {0, 0.02f, -0.143f}, {0.12f, 0.18f, 0.01f}, kWhite);
  item("Patches");  // on the jacket
  Part(Here(), "StarPatch", Shape::Box, {-0.13f, 0.06f, 0.147f}, {0.07f, 0.07f, 0.01f}, kGold, {0, 0, 45});
  Part(Here(), "FlamePatch", Shape::Box, {0.13f, -0.02f, 0.147f}, {0.07f, 0.09f, 0.01f}, kOrange);
  Part(Here(), "BackPatch", Shape::Cylinder, {0, 0.03f, -0.133f}, {0.2f, 0.01f, 0.2f}, kRed, {90, 0, 0});
  item("Bandana");
  Part(Here(), "Knot", Shape::Cylinder, {0, 0.2f, 0}, {0.2f, 0.06f, 0.19f}, kRed);
  Part(Here(), "Tip", Shape::Box, {0, 0.14f, 0.1f}, {0.1f, 0.1f, 0.02f}, kRed, {0, 0, 45});
  item("WinterScarf");
  Part(Here(), "Wrap", Shape::Cylinder, {0, 0.2f, 0}, {0.22f, 0.08f, 0.21f}, kTeal);
  Part(Here(), "End", Shape::Box, {0.06f, 0.02f, 0.14f}, {0.07f, 0.26f, 0.03f}, kTeal);
  Part(Here(), "Fringe", Shape::Box, {0.06f, -0.12f, 0.14f}, {0.07f, 0.03f, 0.03f}, kWhite);
  item("TankTop");
  Torso(kBlack, 0.02f, false);
  Part(Here(), "Print", Shape::Box, {0, 0.02f, 0.138f}, {0.16f, 0.12f, 0.01f}, kOrange);
  return out;
}

std::vector<GameObject*> Wardrobe::Pents() {
  std::vector<GameObject*> out;
  auto item = [&](const char* name) { out.push_back(Item("TrousersPoint", name)); };
  item("BlueJeans");
  Legs(kDarkDenim, true);
  item("CargoShorts");
  Legs(kTan, false, 0.01f);
  for (HumanJoint upper : {HumanJoint::LeftUpperLeg, HumanJoint::RightUpperLeg}) {
    const float side = upper == HumanJoint::LeftUpperLeg ? -1.0f : 1.0f;
    // Left is -X, so side puts the pocket on the outer face of each leg. It spans 0.095 to 0.125
    // from the leg's centre and shows beyond the shorts' radius of 0.1125.
    Part(Linked(upper), "Pocket", Shape::Box, {side * 0.11f, -0.14f, 0}, {0.03f, 0.1f, 0.1f}, kTan * 0.8f);
  }
  item("TrackPants");
  Legs(kBlack, true, 0.005f);
  for (HumanJoint j : {HumanJoint::LeftUpperLeg, HumanJoint::RightUpperLeg, HumanJoint::LeftLowerLeg,
                       HumanJoint::RightLowerLeg}) {
    const bool left = j == HumanJoint::LeftUpperLeg || j == HumanJoint::LeftLowerLeg;
    // The thigh stripe ends 0.41 below the hip and the shin stripe starts 0.01 above the knee,
    // which is 0.42 down, so the two meet as one line while the leg is straight.
    Part(Linked(j), "Stripe", Shape::Box, {(left ? -1.0f : 1.0f) * 0.1f, -0.2f, 0}, {0.012f, 0.42f, 0.04f},
         kWhite);
  }
  item("BlackJeans");
  Legs(vec3(0.2f, 0.2f, 0.23f), true);
  item("CamoTrousers");
  Legs(kOlive, true);
  for (HumanJoint j : {HumanJoint::LeftUpperLeg, HumanJoint::RightLowerLeg}) {
    Part(Linked(j), "Patch", Shape::Box, {0.0f, -0.12f, 0.09f}, {0.1f, 0.08f, 0.04f}, kOlive * 0.6f);
    Part(Linked(j), "Patch", Shape::Box, {0.03f, -0.28f, 0.085f}, {0.08f, 0.06f, 0.04f}, kBrown);
  }
  item("CheckedShorts");
  Legs(kRed, false, 0.01f);
  for (HumanJoint upper : {HumanJoint::LeftUpperLeg, HumanJoint::RightUpperLeg})
    Part(Linked(upper), "Band", Shape::Cylinder, {0, -0.2f, 0}, {0.235f, 0.04f, 0.235f}, kGold);
  item("WhiteChinos");
  Legs(vec3(0.9f, 0.86f, 0.76f), true);
  item("ChainBelt");  // worn over the jeans
  Part(Here(), "Belt", Shape::Box, {0, 0.1f, 0}, {0.38f, 0.05f, 0.25f}, kBlack);
  Part(Here(), "Buckle", Shape::Box, {0, 0.1f, 0.128f}, {0.07f, 0.045f, 0.01f}, kSilver);
  for (int i = 0; i < 5; ++i) {
    // t goes from 0 to 1 and half a sine wave makes the chain sag: y is 0.06 at both ends and
    // -0.01 halfway, while x moves from 0.10 to 0.18.
    const float t = static_cast<float>(i) / 4.0f;
    Part(Here(), "Chain", Shape::Sphere, {0.1f + 0.08f * t, 0.06f - 0.07f * std::sin(t * 3.14f), 0.125f},
         vec3(0.028f), kSilver);
  }
  return out;
}

std::vector<GameObject*> Wardrobe::Caps() {
  std::vector<GameObject*> out;
  auto item = [&](const char* name) { out.push_back(Item("CapPoint", name)); };
  item("RedCap");
  Part(Here(), "Crown", Shape::Sphere, {0, -0.04f, -0.01f}, {0.255f, 0.14f, 0.265f}, kRed);
  // A positive pitch dips the front edge. BackwardsCap has its peak at negative z and uses -8, so
  // that one dips towards the back.
  Part(Here(), "Peak", Shape::Box, {0, -0.07f, 0.15f}, {0.2f, 0.02f, 0.13f}, kRed * 0.85f, {8, 0, 0});
  item("Beanie");
  Part(Here(), "Crown", Shape::Sphere, {0, -0.03f, -0.01f}, {0.255f, 0.18f, 0.265f}, kTeal);
  Part(Here(), "Cuff", Shape::Cylinder, {0, -0.09f, -0.01f}, {0.26f, 0.05f, 0.27f}, kTeal * 0.8f);
  Part(Here(), "Pompom", Shape::Sphere, {0, 0.07f, -0.01f}, vec3(0.07f), kWhite);
  item("BackwardsCap");
  Part(Here(), "Crown", Shape::Sphere, {0, -0.04f, -0.01f}, {0.255f, 0.14f, 0.265f}, kDenim);
  Part(Here(), "Peak", Shape::Box, {0, -0.07f, -0.16f}, {0.2f, 0.02f, 0.12f}, kWhite, {-8, 0, 0});
  item("CowboyHat");
  Part(Here(), "Brim", Shape::Cylinder, {0, -0.06f, 0}, {0.46f, 0.02f, 0.42f}, kTan);
  Part(Here(), "Crown", Shape::Cylinder, {0, 0.01f, -0.01f}, {0.23f, 0.13f, 0.25f}, kTan);
  Part(Here(), "Band", Shape::Cylinder, {0, -0.035f, -0.01f}, {0.235f, 0.03f, 0.255f}, kBrown);
  item("Fedora");
  Part(Here(), "Brim", Shape::Cylinder, {0, -0.06f, 0}, {0.36f, 0.02f, 0.36f}, vec3(0.25f, 0.25f, 0.28f));
  Part(Here(), "Crown", Shape::Cylinder, {0, 0.0f, -0.01f}, {0.23f, 0.12f, 0.24f}, vec3(0.25f, 0.25f, 0.28f));
  Part(Here(), "Band", Shape::Cylinder, {0, -0.035f, -0.01f}, {0.235f, 0.03f, 0.245f}, kBlack);
  item("GoldCrown");
  Part(Here(), "Ring", Shape::Cylinder, {0, -0.04f, -0.01f}, {0.25f, 0.07f, 0.26f}, kGold);
  for (int i = 0; i < 6; ++i) {
    // Six points stand 60 degrees apart on an ellipse. The angle is in radians for sin and cos and
    // is converted to degrees for the yaw, which turns each flat piece outwards; i = 1 lands at x
    // = 0.104, z = 0.0525.
    const float a = static_cast<float>(i) * 3.14159f / 3.0f;
    Part(Here(), "Point", Shape::Box, {0.12f * std::sin(a), 0.02f, -0.01f + 0.125f * std::cos(a)},
         vec3(0.05f, 0.07f, 0.02f), kGold, {0, glm::degrees(a), 45});
  }
  Part(Here(), "Gem", Shape::Sphere, {0, -0.04f, 0.12f}, vec3(0.04f), kRed);
  return out;
}

std::vector<GameObject*> Wardrobe::Glasses() {
  std::vector<GameObject*> out;
  auto item = [&](const char* name) { out.push_back(Item("GlassesPoint", name)); };
  // Has no parts: an empty object gives "none" an index and a switch like the other items.
  item("NoGlasses");
  item("Aviators");
  for (float x : {-0.047f, 0.047f})
    Part(Here(), "Lens", Shape::Box, {x, -0.005f, 0.01f}, {0.075f, 0.055f, 0.015f}, vec3(0.08f, 0.1f, 0.14f));
  Part(Here(), "Bridge", Shape::Box, {0, 0.018f, 0.012f}, {0.2f, 0.012f, 0.012f}, kGold);
  item("RoundShades");
  for (float x : {-0.047f, 0.047f})
    Part(Here(), "Lens", Shape::Cylinder, {x, 0, 0.01f}, {0.07f, 0.012f, 0.07f}, kBlack, {90, 0, 0});
  Part(Here(), "Bridge", Shape::Box, {0, 0.005f, 0.012f}, {0.05f, 0.01f, 0.01f}, kBlack);
  item("SportWraps");
  Part(Here(), "Visor", Shape::Box, {0, 0, 0.012f}, {0.22f, 0.05f, 0.02f}, kOrange);
  Part(Here(), "Frame", Shape::Box, {0, 0.028f, 0.012f}, {0.22f, 0.012f, 0.022f}, kBlack);
  item("GoldFrames");
  for (float x : {-0.047f, 0.047f}) {
    Part(Here(), "Rim", Shape::Box, {x, 0, 0.008f}, {0.08f, 0.06f, 0.01f}, kGold);
    Part(Here(), "Lens", Shape::Box, {x, 0, 0.012f}, {0.064f, 0.044f, 0.01f}, vec3(0.5f, 0.32f, 0.12f));
  }
  item("NeonPartyShades");
  for (float x : {-0.05f, 0.05f})
    Part(Here(), "Star", Shape::Box, {x, 0.005f, 0.012f}, {0.075f, 0.075f, 0.015f}, kPink, {0, 0, 45});
  Part(Here(), "Bridge", Shape::Box, {0, 0.01f, 0.014f}, {0.05f, 0.015f, 0.012f}, kLime);
  return out;
}

std::vector<GameObject*> Wardrobe::Shoes() {
  std::vector<GameObject*> out;
  // The item itself is the left shoe, and the right one goes through Linked() so that both switch
  // together. The two points have the same offset from their foot, so one set of coordinates
  // serves both.
  auto shoe = [&](const char* name, const vec3& upper, const vec3& sole, float height) {
    out.push_back(Item("LeftShoePoint", name));
    for (Transform* on : {&Here(), &Linked("RightShoePoint")}) {
      // Adding half the extra height to the centre keeps the bottom at -0.0425 for any height: a
      // 0.16 boot is centred on 0.0375 and only its top rises, to 0.1175.
      Part(*on, "Upper", Shape::Box, {0, 0.005f + (height - 0.095f) * 0.5f, 0}, {0.125f, height, 0.27f},
           upper);
      Part(*on, "Sole", Shape::Box, {0, -0.04f, 0.005f}, {0.13f, 0.03f, 0.28f}, sole);
      Part(*on, "Toe", Shape::Box, {0, -0.01f, 0.11f}, {0.128f, 0.05f, 0.06f}, sole);
    }
  };
  shoe("WhiteSneakers", kWhite, vec3(0.75f, 0.75f, 0.75f), 0.095f);
  shoe("BlackBoots", kBlack, vec3(0.2f, 0.15f, 0.1f), 0.16f);
  shoe("RedHighTops", kRed, kWhite, 0.15f);
  shoe("GoldKicks", kGold, kWhite, 0.1f);
  shoe("HikingBoots", kBrown, kOrange, 0.16f);
  shoe("NeonRunners", kLime, kPink, 0.095f);
  return out;
}

std::vector<GameObject*> Wardrobe::Gloves() {
  std::vector<GameObject*> out;
  auto glove = [&](const char* name, const vec3& color, const vec3& cuff, float size) {
    out.push_back(Item("LeftGlovePoint", name));
    for (Transform* on : {&Here(), &Linked("RightGlovePoint")}) {
      Part(*on, "Glove", Shape::Box, {0, 0, 0.005f}, {0.085f * size, 0.12f * size, 0.062f * size}, color);
      // Size changes the cuff's width and depth but not its height or place. It spans 0.045 to
      // 0.085, and the top of the glove ends inside that range both at size 1.0 (0.06) and at 1.25
      // (0.075), so the two stay joined.
      Part(*on, "Cuff", Shape::Cylinder, {0, 0.065f, 0.005f}, {0.1f * size, 0.04f, 0.08f * size}, cuff);
    }
  };
  out.push_back(Item("LeftGlovePoint", "NoGloves"));
  glove("LeatherGloves", kBrown, kBrown * 0.7f, 1.0f);
  glove("BoxingWraps", kWhite, kRed, 1.05f);
  glove("RacingGloves", kRed, kBlack, 1.0f);
  glove("GoldGauntlets", kGold, kGold * 0.8f, 1.25f);
  return out;
}

std::vector<GameObject*> Wardrobe::Bags() {
  std::vector<GameObject*> out;
  auto item = [&](const char* name) { out.push_back(Item("BagPoint", name)); };
  auto straps = [&](const vec3& color) {
    // BagPoint is 0.11 behind the spine, so a strap 0.26 deep centred at 0.12 runs from the pack
    // through the torso and comes out about 0.14 in front of the spine.
    for (float x : {-0.09f, 0.09f})
      Part(Here(), "Strap", Shape::Box, {x, 0.16f, 0.12f}, {0.04f, 0.2f, 0.26f}, color, {-10, 0, 0});
  };
  item("NoBag");
  item("CanvasBackpack");
  Part(Here(), "Pack", Shape::Box, {0, 0.08f, -0.05f}, {0.27f, 0.32f, 0.13f}, kOlive);
  Part(Here(), "Pocket", Shape::Box, {0, 0.0f, -0.12f}, {0.2f, 0.12f, 0.04f}, kOlive * 0.8f);
  straps(kBlack);
  item("MessengerBag");
  Part(Here(), "Bag", Shape::Box, {0.14f, -0.1f, -0.02f}, {0.28f, 0.2f, 0.08f}, kBrown, {0, -20, 0});
  Part(Here(), "Strap", Shape::Box, {0, 0.12f, 0.25f}, {0.05f, 0.55f, 0.02f}, kBrown * 0.8f, {0, 0, 38});
  item("HikingPack");
  Part(Here(), "Pack", Shape::Box, {0, 0.12f, -0.07f}, {0.31f, 0.44f, 0.17f}, kOrange);
  // Laid crosswise by the turn about Z. With a radius of 0.05 around 0.38 it reaches down to 0.33,
  // just into the pack, whose top is at 0.34.
  Part(Here(), "Roll", Shape::Cylinder, {0, 0.38f, -0.07f}, {0.1f, 0.34f, 0.1f}, kTeal, {0, 0, 90});
  straps(kBlack);
  item("DesignerBackpack");
  Part(Here(), "Pack", Shape::Box, {0, 0.08f, -0.05f}, {0.27f, 0.32f, 0.13f}, kBlack);
  Part(Here(), "Trim", Shape::Box, {0, 0.08f, -0.118f}, {0.2f, 0.025f, 0.01f}, kGold);
  Part(Here(), "Logo", Shape::Box, {0, 0.0f, -0.118f}, {0.05f, 0.05f, 0.01f}, kGold, {0, 0, 45});
  straps(kGold * 0.7f);
  item("JetPack");
  for (float x : {-0.08f, 0.08f}) {
    Part(Here(), "Tank", Shape::Capsule, {x, 0.1f, -0.07f}, {0.13f, 0.4f, 0.13f}, kSilver);
    Part(Here(), "Nozzle", Shape::Cylinder, {x, -0.14f, -0.07f}, {0.08f, 0.07f, 0.08f}, kRed);
  }
  straps(kBlack);
  return out;
}

std::vector<GameObject*> Wardrobe::Hairs() {
  std::vector<GameObject*> out;
  // Each hairstyle starts with the same cap over the scalp and adds its own parts on top;
  // ShortCrop is that cap alone.
  auto item = [&](const char* name, const vec3& color) {
    out.push_back(Item("HairPoint", name));
    Part(Here(), "Cap", Shape::Sphere, {0, -0.01f, -0.015f}, {0.235f, 0.17f, 0.25f}, color);
  };
  item("ShortCrop", kHair);
  item("Mohawk", vec3(0.2f, 0.2f, 0.22f));
  for (int i = 0; i < 4; ++i)
    Part(Here(), "Crest", Shape::Box, {0, 0.08f, 0.08f - 0.06f * static_cast<float>(i)},
         {0.04f, 0.09f, 0.055f}, kRed);
  item("LongHair", kBrown);
  Part(Here(), "Back", Shape::Box, {0, -0.16f, -0.1f}, {0.23f, 0.3f, 0.08f}, kBrown);
  for (float x : {-0.11f, 0.11f})
    Part(Here(), "Side", Shape::Box, {x, -0.1f, -0.03f}, {0.03f, 0.2f, 0.12f}, kBrown);
  item("Afro", kBlack);
  Part(Here(), "Volume", Shape::Sphere, {0, 0.03f, -0.03f}, {0.34f, 0.3f, 0.34f}, kBlack);
  item("TopBun", kHair);
  Part(Here(), "Bun", Shape::Sphere, {0, 0.1f, -0.05f}, vec3(0.12f), kHair);
  item("BlondSpikes", kBlond);
  for (int i = 0; i < 5; ++i) {
    // Five spikes spread from -0.09 to 0.09 and fan outwards: the roll of -x * 320 degrees is 0 in
    // the middle and -28.8 for the one at 0.09, which tips it towards +X. The pitch of -20 leans
    // them back.
    const float x = (static_cast<float>(i) - 2.0f) * 0.045f;
    Part(Here(), "Spike", Shape::Box, {x, 0.07f, 0.01f}, {0.045f, 0.1f, 0.045f}, kBlond, {-20, 0, -x * 320});
  }
  item("PinkBob", kPink);
  Part(Here(), "Bob", Shape::Box, {0, -0.09f, -0.04f}, {0.26f, 0.16f, 0.2f}, kPink);
  Part(Here(), "Fringe", Shape::Box, {0, 0.01f, 0.1f}, {0.2f, 0.05f, 0.04f}, kPink);
  return out;
}

}  // namespace

// Shows the holders on other joints along with the item, since they are not its children. An empty
// entry is skipped.
void OutfitPiece::OnEnable() {
  for (auto& part : parts)
    if (part) part->SetActive(true);
}

void OutfitPiece::OnDisable() {
  for (auto& part : parts)
    if (part) part->SetActive(false);
}

// The counts are kept by hand, so they can be asked for without building a rig, but an item added
// to or removed from a category method needs its number changed here too. at() throws
// std::out_of_range for a category beyond the table.
int OutfitItemCount(OutfitCategory category) {
  // In the order of the enum: shirts, trousers, caps, glasses, shoes, gloves, bags, hair.
  constexpr std::array<int, game::kOutfitCategoryCount> kCounts{8, 8, 6, 6, 6, 5, 6, 7};
  return kCounts.at(static_cast<size_t>(category));
}

OutfitLists BuildOutfitItems(const engine::Skeleton& rig) {
  Wardrobe w(rig);
  OutfitLists lists;
  auto at = [&](OutfitCategory c) -> std::vector<GameObject*>& { return lists[static_cast<size_t>(c)]; };
  at(OutfitCategory::Shirts) = w.Shirts();
  at(OutfitCategory::Pents) = w.Pents();
  at(OutfitCategory::Caps) = w.Caps();
  at(OutfitCategory::Glasses) = w.Glasses();
  at(OutfitCategory::Shoes) = w.Shoes();
  at(OutfitCategory::Gloves) = w.Gloves();
  at(OutfitCategory::Bags) = w.Bags();
  at(OutfitCategory::Hairs) = w.Hairs();
  // Runs after all the items are built, so each OutfitPiece already has its full list of parts
  // when its item is switched. Index 0 is turned on except for the caps, whose items are all
  // turned off.
  for (size_t c = 0; c < lists.size(); ++c) {
    for (size_t i = 0; i < lists[c].size(); ++i)
      lists[c][i]->SetActive(i == 0 && c != static_cast<size_t>(OutfitCategory::Caps));
  }
  return lists;
}

}  // namespace content::people
