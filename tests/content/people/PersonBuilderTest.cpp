/*
 * Builds people from their looks and inspects the resulting object trees by name. The tests cover
 * the skeleton with its attachment points, the variety that seeds produce, the police uniform, the
 * sharing of meshes between people, and a walking person's feet. The fixture puts the animator
 * system into the harness engine first; after that a person is built, stepped when positions
 * matter, and searched with the two recursive helpers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <glm/glm.hpp>

#include "content/people/HumanRig.h"
#include "content/people/PersonBuilder.h"
#include "content/people/PersonLook.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/harness/Harness.h"
#include "engine/render/MeshRenderer.h"

using namespace content::people;

namespace {

// Searches depth first, starting with the transform itself, and returns the first match, or null
// when no name in the tree fits.
engine::Transform* FindDeep(engine::Transform& t, std::string_view name) {
  if (t.name() == name) return &t;
  for (engine::Transform* c : t.children())
    if (engine::Transform* found = FindDeep(*c, name)) return found;
  return nullptr;
}

// Highest point of any mesh in the tree, in world space. A branch without a renderer returns -1e9,
// which loses to any real height in the max.
float TopOf(engine::Transform& t) {
  float top = -1e9f;
  if (auto* r = t.gameObject().GetComponent<engine::MeshRenderer>()) top = r->bounds().max().y;
  for (engine::Transform* c : t.children()) top = std::max(top, TopOf(*c));
  return top;
}

class PersonBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::AnimatorSystem::Install(h.engine()); }
  engine::Harness h;
};

TEST_F(PersonBuilderTest, TheRigHasItsJointsAndAttachmentPoints) {
  PersonLook look;
  // Height is a factor, not metres: 1.0 is the standard build, so the top measured below can be
  // compared with kHumanHeight directly.
  look.height = 1.0f;
  engine::GameObject* person = BuildPerson(look, "Walker");
  engine::Transform& root = person->transform();
  auto* skeleton = FindDeep(root, "Model")->gameObject().GetComponent<engine::Skeleton>();
  ASSERT_TRUE(skeleton);
  EXPECT_EQ(skeleton->jointCount(), kHumanJointCount);
  // The order matters: entry j must be the name of the skeleton's joint j.
  const char* joints[] = {"Pelvis",        "Spine",        "Chest",        "Neck",          "Head",
                          "LeftUpperArm",  "LeftLowerArm", "LeftHand",     "RightUpperArm", "RightLowerArm",
                          "RightHand",     "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",      "RightUpperLeg",
                          "RightLowerLeg", "RightFoot"};
  for (int j = 0; j < kHumanJointCount; ++j) {
    ASSERT_TRUE(skeleton->joint(j)) << j;
    EXPECT_EQ(skeleton->joint(j)->name(), joints[j]);
  }
  // Each point hangs on the joint that carries its items.
  const std::pair<const char*, const char*> points[] = {
      {"ShirtPoint", "Chest"},         {"TrousersPoint", "Pelvis"},    {"CapPoint", "Head"},
      {"HairPoint", "Head"},           {"GlassesPoint", "Head"},       {"LeftShoePoint", "LeftFoot"},
      {"RightShoePoint", "RightFoot"}, {"LeftGlovePoint", "LeftHand"}, {"RightGlovePoint", "RightHand"},
      {"BagPoint", "Spine"},           {"WeaponPoint", "RightHand"},   {"BackPoint", "Chest"},
  };
  for (auto [point, joint] : points) {
    engine::Transform* t = HumanAttachment(*skeleton, point);
    ASSERT_TRUE(t) << point;
    EXPECT_EQ(t->parent()->name(), joint) << point;
  }
  // An unknown point gives null instead of some fallback joint.
  EXPECT_EQ(HumanAttachment(*skeleton, "Nowhere"), nullptr);
  // One step lets the rig take its pose before heights are measured.
  h.Step();
  EXPECT_NEAR(TopOf(root), kHumanHeight, 0.03f) << "standing height";
  EXPECT_NEAR(FindDeep(root, "Head")->position().y, 1.59f, 0.02f);
}

TEST_F(PersonBuilderTest, ASeedGivesOnePersonAndSeedsGiveACrowd) {
  EXPECT_EQ(PersonLook::FromSeed(42), PersonLook::FromSeed(42));
  // Sets keep only distinct values, so their sizes count how many different shirts, skins, hair
  // styles and heights 40 seeds bring.
  std::set<std::tuple<float, float, float>> shirts, skins;
  std::set<HairStyle> hair;
  std::set<int> heights;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const PersonLook l = PersonLook::FromSeed(seed);
    shirts.insert({l.shirt.r, l.shirt.g, l.shirt.b});
    skins.insert({l.skin.r, l.skin.g, l.skin.b});
    hair.insert(l.hair);
    // Cut to whole hundredths, so 1.034 and 1.038 both count as 103 and tiny differences do not
    // pass for variety.
    heights.insert(static_cast<int>(l.height * 100));
    EXPECT_GE(l.height, 0.9f);
    EXPECT_LE(l.height, 1.1f);
  }
  // The minimums sit well below 40 because seeds may repeat a colour or style; they only rule out
  // a crowd that looks alike.
  EXPECT_GE(shirts.size(), 6u);
  EXPECT_GE(skins.size(), 4u);
  EXPECT_GE(hair.size(), 4u);
  EXPECT_GE(heights.size(), 5u);
}

TEST_F(PersonBuilderTest, PoliceWearTheUniform) {
  const PersonLook police = PersonLook::Police();
  EXPECT_TRUE(police.cap);
  EXPECT_TRUE(police.longSleeves);
  // More blue than red makes the colour bluish, and blue under 0.45 keeps it dark, so the exact
  // shade may change without breaking the test.
  for (const glm::vec3& c : {police.shirt, police.trousers, police.capColor}) {
    EXPECT_GT(c.b, c.r) << "blue";
    EXPECT_LT(c.b, 0.45f) << "dark";
  }
  engine::GameObject* officer = BuildPerson(police, "Officer");
  for (const char* part : {"Belt", "Buckle", "Holster", "Badge", "CapCrown", "CapPeak"})
    EXPECT_TRUE(FindDeep(officer->transform(), part)) << part;
  // The counterpart: a person from an ordinary seed must not get the belt.
  engine::GameObject* walker = BuildPerson(PersonLook::FromSeed(3), "Walker");
  EXPECT_FALSE(FindDeep(walker->transform(), "Belt"));
}

TEST_F(PersonBuilderTest, PeopleShareMeshesAndMaterials) {
  PersonLook a = PersonLook::FromSeed(1);
  PersonLook b = a;
  // Only the height differs. If it were worked into the mesh, each height would need a mesh of its
  // own and the comparison below would fail.
  b.height = 0.95f;
  auto* ra = FindDeep(BuildPerson(a, "A")->transform(), "ChestMesh")
                 ->gameObject()
                 .GetComponent<engine::MeshRenderer>();
  auto* rb = FindDeep(BuildPerson(b, "B")->transform(), "ChestMesh")
                 ->gameObject()
                 .GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->mesh(), rb->mesh());
  EXPECT_EQ(ra->sharedMaterials()[0], rb->sharedMaterials()[0]);
}

TEST_F(PersonBuilderTest, TheAnimatorPosesTheRigAndFeetStayOnTheGround) {
  engine::GameObject* person = BuildPerson(PersonLook::FromSeed(9), "Walker");
  auto* animator = person->GetComponentInChildren<engine::Animator>();
  ASSERT_TRUE(animator);
  animator->SetFloat("Forward", 1.5f);
  // Gives the blend from standing time to finish; the foot limits below are meant for walking, so
  // the state is asserted before they are applied.
  h.StepSeconds(1.0);
  ASSERT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Walk");
  engine::Transform* left = FindDeep(person->transform(), "LeftFoot");
  engine::Transform* right = FindDeep(person->transform(), "RightFoot");
  // The widest gap between the feet along z, the direction of walking, seen in the 60 steps.
  float spread = 0;
  for (int i = 0; i < 60; ++i) {
    h.Step();
    const float l = left->position().y, r = right->position().y;
    // The lower foot is the one carrying the weight. A seeded person can be as small as 0.9, which
    // lowers the ankle by the same factor, and 0.02 more is allowed for the pose.
    EXPECT_GE(std::min(l, r), kAnkleHeight * 0.9f - 0.02f);
    // If both feet rose more than 0.03 above ankle height in the same step, the person would be
    // floating.
    EXPECT_LT(std::min(l, r), kAnkleHeight + 0.03f) << "one foot always down";
    spread = std::max(spread, std::abs(left->position().z - right->position().z));
  }
  // Feet that merely stayed on the ground would pass the checks in the loop, so this one demands
  // real steps.
  EXPECT_GT(spread, 0.4f) << "strides";
}

}  // namespace
