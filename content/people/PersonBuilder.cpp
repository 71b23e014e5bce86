/*
 * Assembles a person as a tree of GameObjects built from scaled primitive shapes. BuildPerson
 * makes the root and its "Model" child, builds the rig on the child, then hands the skeleton to
 * Body, Hair and Accessories. Those look up joints with At and attachment points with Point, and
 * hang shapes there through Part, so the rig has to exist before any dressing starts. Clothing is
 * mostly a matter of which colour a body part gets; +Z is the front of the person.
 */
#include "content/people/PersonBuilder.h"

#include <memory>

#include "content/people/ColourMaterials.h"
#include "content/people/HumanAnimator.h"
#include "content/people/HumanClips.h"
#include "content/people/HumanRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content::people {

namespace {

using engine::GameObject;
using engine::Transform;

enum class Shape { Box, Capsule, Sphere, Cylinder };

// All four meshes are made on the first call, whichever shape is asked for, and live until the
// program ends, so the returned reference stays valid.
const std::shared_ptr<engine::Mesh>& MeshOf(Shape shape) {
  // Few segments: faceted on purpose, and cheap for crowds.
  static const std::shared_ptr<engine::Mesh> box = engine::Mesh::Box();
  static const std::shared_ptr<engine::Mesh> capsule = engine::Mesh::Capsule(0.5f, 2.0f, 8);
  static const std::shared_ptr<engine::Mesh> sphere = engine::Mesh::Sphere(0.5f, 10);
  static const std::shared_ptr<engine::Mesh> cylinder = engine::Mesh::Cylinder(0.5f, 1.0f, 10);
  switch (shape) {
    case Shape::Capsule: return capsule;
    case Shape::Sphere: return sphere;
    case Shape::Cylinder: return cylinder;
    case Shape::Box: break;
  }
  return box;
}

const std::shared_ptr<engine::Material>& MaterialOf(const glm::vec3& color) {
  return ColourMaterial(color, "Person");
}

// Position and size are in the joint's own space, so the part follows the joint's animation and
// the model's scale. The size is the full extent along each axis, and the angles are in degrees.
void Part(Transform& on, const char* name, Shape shape, const glm::vec3& at, const glm::vec3& size,
          const glm::vec3& color, const glm::vec3& euler = glm::vec3(0.0f)) {
  GameObject* go = GameObject::Create(name, &on);
  go->transform().SetLocalPosition(at);
  // A unit capsule is 2 tall, the other shapes 1.
  go->transform().SetLocalScale(shape == Shape::Capsule ? glm::vec3(size.x, size.y * 0.5f, size.z) : size);
  if (euler != glm::vec3(0.0f)) go->transform().SetLocalEulerAngles(euler);
  go->AddComponent<engine::MeshRenderer>(MeshOf(shape), MaterialOf(color));
}

// The enum value is used as the joint's index, so the order of HumanJoint has to match the order
// of the skeleton's joints.
Transform& At(const engine::Skeleton& s, HumanJoint j) { return *s.joint(static_cast<int>(j)); }
// Finds the point by its text, so renaming an attachment in the rig means changing the name here
// as well.
Transform& Point(const engine::Skeleton& s, const char* name) { return *HumanAttachment(s, name); }

void Hair(const engine::Skeleton& model, const PersonLook& look) {
  if (look.hair == HairStyle::Bald) return;
  Transform& p = Point(model, "HairPoint");
  const glm::vec3& c = look.hairColor;
  // Every style but Bald starts from this cap, which is wider than the head (0.235 against 0.21)
  // so that the skin does not show through it.
  Part(p, "HairCap", Shape::Sphere, {0, -0.01f, -0.015f}, {0.235f, 0.17f, 0.25f}, c);
  switch (look.hair) {
    case HairStyle::Long:
      Part(p, "HairBack", Shape::Box, {0, -0.14f, -0.10f}, {0.22f, 0.26f, 0.07f}, c);
      break;
    case HairStyle::Bun:
      Part(p, "HairBun", Shape::Sphere, {0, 0.01f, -0.14f}, {0.10f, 0.10f, 0.10f}, c);
      break;
    case HairStyle::Spiky:
      for (int i = 0; i < 3; ++i) {
        // The three spikes sit at x = -0.06, 0 and 0.06, and -x * 300 rolls them by 18, 0 and -18
        // degrees, so they fan outwards.
        const float x = (static_cast<float>(i) - 1.0f) * 0.06f;
        Part(p, "HairSpike", Shape::Box, {x, 0.07f, 0.0f}, {0.05f, 0.09f, 0.05f}, c, {-15, 0, -x * 300});
      }
      break;
    // Short hair ends up here: the cap alone is the whole style.
    default: break;
  }
}

// The build factor b widens only what sits on the torso. Head, hands and feet keep one size for
// everyone, so their accessories use fixed numbers.
void Accessories(const engine::Skeleton& model, const PersonLook& look, float b) {
  if (look.cap) {
    Transform& p = Point(model, "CapPoint");
    if (look.police) {
      Part(p, "CapCrown", Shape::Cylinder, {0, -0.02f, -0.01f}, {0.26f, 0.09f, 0.27f}, look.capColor);
      Part(p, "CapBand", Shape::Cylinder, {0, -0.055f, -0.01f}, {0.245f, 0.03f, 0.255f},
           {0.05f, 0.05f, 0.06f});
      // The crown's front lies at -0.01 + 0.27 / 2 = 0.125, so the badge is centred on that
      // surface and half of its 0.02 depth shows.
      Part(p, "CapBadge", Shape::Box, {0, -0.01f, 0.125f}, {0.05f, 0.05f, 0.02f}, {0.95f, 0.78f, 0.25f});
      Part(p, "CapPeak", Shape::Box, {0, -0.065f, 0.15f}, {0.2f, 0.02f, 0.09f}, {0.03f, 0.03f, 0.04f},
           {12, 0, 0});
    } else {
      Part(p, "CapCrown", Shape::Sphere, {0, -0.04f, -0.01f}, {0.25f, 0.13f, 0.26f}, look.capColor);
      Part(p, "CapPeak", Shape::Box, {0, -0.07f, 0.15f}, {0.19f, 0.02f, 0.12f}, look.capColor, {8, 0, 0});
    }
  }
  if (look.glasses) {
    Transform& p = Point(model, "GlassesPoint");
    Part(p, "Glasses", Shape::Box, {0, 0, 0.01f}, {0.19f, 0.045f, 0.02f}, {0.06f, 0.06f, 0.08f});
  }
  if (look.bag) {
    Transform& p = Point(model, "BagPoint");
    Part(p, "Bag", Shape::Box, {0, 0.08f, -0.04f * b}, {0.26f * b, 0.30f, 0.12f}, look.bagColor);
  }
  // The hand boxes are always built; gloves only change their colour.
  const glm::vec3 handColor = look.gloves ? look.gloveColor : look.skin;
  for (const char* point : {"LeftGlovePoint", "RightGlovePoint"})
    Part(Point(model, point), "Hand", Shape::Box, {0, 0, 0.005f}, {0.075f, 0.11f, 0.05f}, handColor);
  for (const char* point : {"LeftShoePoint", "RightShoePoint"})
    Part(Point(model, point), "Shoe", Shape::Box, {0, 0, 0}, {0.11f, 0.085f, 0.26f}, look.shoes);
  if (look.police) {
    Transform& hips = Point(model, "TrousersPoint");
    Part(hips, "Belt", Shape::Box, {0, 0.06f, 0}, {0.36f * b, 0.055f, 0.23f * b}, {0.05f, 0.05f, 0.05f});
    // The belt's front is at 0.115 * b. Centring the buckle slightly beyond it, at 0.117 * b,
    // keeps it visible at any build.
    Part(hips, "Buckle", Shape::Box, {0, 0.06f, 0.117f * b}, {0.06f, 0.04f, 0.01f}, {0.85f, 0.75f, 0.4f});
    Part(hips, "Holster", Shape::Box, {0.19f * b, 0.0f, 0.02f}, {0.05f, 0.14f, 0.09f}, {0.05f, 0.05f, 0.05f});
    Transform& chest = Point(model, "ShirtPoint");
    Part(chest, "Badge", Shape::Box, {-0.09f * b, 0.07f, 0.117f * b}, {0.05f, 0.06f, 0.01f},
         {0.95f, 0.78f, 0.25f});
    Part(chest, "Radio", Shape::Box, {0.1f * b, 0.09f, 0.118f * b}, {0.04f, 0.06f, 0.02f},
         {0.08f, 0.08f, 0.08f});
  }
}

// Build scales width and depth but leaves the lengths of limbs and torso alone, because the joint
// spacing does not change with it.
void Body(const engine::Skeleton& s, const PersonLook& look) {
  const float b = look.build;
  // Only the lower arm and shin change colour. The upper parts stay clothed, so short sleeves end
  // at the elbow and shorts at the knee.
  const glm::vec3 lowerArm = look.longSleeves ? look.shirt : look.skin;
  const glm::vec3 shin = look.shorts ? look.skin : look.trousers;
  Part(At(s, HumanJoint::Pelvis), "PelvisMesh", Shape::Box, {0, -0.01f, 0}, {0.34f * b, 0.20f, 0.21f * b},
       look.trousers);
  Part(At(s, HumanJoint::Spine), "SpineMesh", Shape::Box, {0, 0.09f, 0}, {0.31f * b, 0.24f, 0.19f * b},
       look.shirt);
  Part(At(s, HumanJoint::Chest), "ChestMesh", Shape::Box, {0, 0.11f, 0}, {0.40f * b, 0.26f, 0.23f * b},
       look.shirt);
  // The capsule is turned on its side, so its length of 0.46 * b runs across the shoulders and
  // reaches 0.03 * b past the chest box on either side.
  Part(At(s, HumanJoint::Chest), "ShoulderMesh", Shape::Capsule, {0, 0.19f, 0}, {0.14f, 0.46f * b, 0.20f * b},
       look.shirt, {0, 0, 90});
  Part(At(s, HumanJoint::Neck), "NeckMesh", Shape::Cylinder, {0, 0.04f, 0}, {0.09f, 0.12f, 0.09f}, look.skin);
  Transform& head = At(s, HumanJoint::Head);
  Part(head, "HeadMesh", Shape::Sphere, {0, 0.085f, 0.005f}, {0.21f, 0.25f, 0.23f}, look.skin);
  // Slightly darker than the face, or the nose would blend into it.
  Part(head, "Nose", Shape::Box, {0, 0.07f, 0.115f}, {0.03f, 0.05f, 0.03f}, look.skin * 0.92f);
  // Whites first, so the eyes read on every skin tone.
  for (float x : {-0.045f, 0.045f}) {
    Part(head, "EyeWhite", Shape::Box, {x, 0.10f, 0.1f}, {0.045f, 0.035f, 0.02f}, {0.95f, 0.95f, 0.92f});
    // The dark part ends at 0.108 + 0.005 = 0.113 and the white at 0.11, so it stands just in
    // front and the two faces do not flicker.
    Part(head, "Eye", Shape::Box, {x, 0.10f, 0.108f}, {0.022f, 0.03f, 0.01f}, {0.06f, 0.05f, 0.05f});
  }
  for (auto [upper, lower] : {std::pair{HumanJoint::LeftUpperArm, HumanJoint::LeftLowerArm},
                              std::pair{HumanJoint::RightUpperArm, HumanJoint::RightLowerArm}}) {
    // Limbs hang along -Y from their joint. This one runs from 0.03 above it to 0.31 below, and
    // the overlap covers the gap when the joint bends.
    Part(At(s, upper), "UpperArmMesh", Shape::Capsule, {0, -0.14f, 0}, {0.125f * b, 0.34f, 0.125f * b},
         look.shirt);
    Part(At(s, lower), "LowerArmMesh", Shape::Capsule, {0, -0.125f, 0}, {0.10f * b, 0.29f, 0.10f * b},
         lowerArm);
  }
  for (auto [upper, lower] : {std::pair{HumanJoint::LeftUpperLeg, HumanJoint::LeftLowerLeg},
                              std::pair{HumanJoint::RightUpperLeg, HumanJoint::RightLowerLeg}}) {
    Part(At(s, upper), "UpperLegMesh", Shape::Capsule, {0, -0.20f, 0}, {0.19f * b, 0.48f, 0.19f * b},
         look.trousers);
    Part(At(s, lower), "LowerLegMesh", Shape::Capsule, {0, -0.20f, 0}, {0.145f * b, 0.44f, 0.145f * b}, shin);
  }
}

}  // namespace

GameObject* BuildPerson(const PersonLook& look, const std::string& name, Transform* parent) {
  GameObject* root = GameObject::Create(name, parent);
  GameObject* model = GameObject::Create("Model", &root->transform());
  // The height goes on the child, so the root keeps its own scale while rig and parts grow
  // together.
  model->transform().SetLocalScale(glm::vec3(look.height));
  engine::Skeleton* skeleton = BuildHumanRig(*model);
  AssignHumanClips(*skeleton);
  Body(*skeleton, look);
  Hair(*skeleton, look);
  Accessories(*skeleton, look, look.build);
  model->AddComponent<engine::Animator>()->SetController(HumanAnimator());
  return root;
}

}  // namespace content::people
