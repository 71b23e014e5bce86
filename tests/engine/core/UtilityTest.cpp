#include <gtest/gtest.h>

#include <set>

#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Overlay.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

TEST(RandomTest, RangesAndSeeds) {
  Random::InitState(7);
  std::set<int> seen;
  bool floatEnds = true;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);  // upper bound exclusive
    seen.insert(v);
    const float f = Random::Range(2.0f, 3.0f);
    floatEnds = floatEnds && f >= 2.0f && f <= 3.0f;
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_TRUE(floatEnds);
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 3), 9);
  EXPECT_EQ(Random::Range(-3, -2), -3);

  Random::InitState(99);
  const int a = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

class Manager : public Behaviour {
 public:
  void Awake() override { claimed = InstanceSlot<Manager>::ClaimFirst(this); }
  bool claimed = false;
};

TEST(SingletonTest, FirstWinsSearchesAndReadsEmptyOnceGone) {
  Harness h;
  auto* first = GameObject::Create("m1")->AddComponent<Manager>();
  auto* second = GameObject::Create("m2")->AddComponent<Manager>();
  EXPECT_TRUE(first->claimed);
  EXPECT_FALSE(second->claimed);
  EXPECT_EQ(InstanceSlot<Manager>::Get(), first);
  Destroy(&first->gameObject());
  h.Step();
  EXPECT_EQ(InstanceSlot<Manager>::Get(), nullptr);
  EXPECT_EQ(InstanceSlot<Manager>::GetOrFind(), second);
  InstanceSlot<Manager>::ClaimLast(GameObject::Create("m3")->AddComponent<Manager>());
  EXPECT_EQ(InstanceSlot<Manager>::Get()->name(), "m3");
  InstanceSlot<Manager>::Clear();
}

TEST(TimeTest, ScaledUnscaledFixedAndCapped) {
  HarnessOptions o;
  o.frameTime = 0.05;
  Harness h(o);
  struct Fixed : Behaviour {
    int steps = 0;
    float dt = 0;
    void FixedUpdate() override {
      ++steps;
      dt = Time::deltaTime();
    }
  };
  auto* f = GameObject::Create("f")->AddComponent<Fixed>();
  h.Step(20);  // one second
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  EXPECT_EQ(f->steps, 50);
  EXPECT_FLOAT_EQ(f->dt, 0.02f);
  EXPECT_EQ(Time::frameCount(), 20u);

  h.SetTimeScale(0.5f);
  h.Step(20);
  EXPECT_NEAR(Time::time(), 1.5f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4f);
  EXPECT_EQ(f->steps, 75);

  h.SetTimeScale(0);
  h.Step(10);
  EXPECT_EQ(f->steps, 75);
  EXPECT_NEAR(Time::time(), 1.5f, 1e-4f);
  h.SetTimeScale(-1);  // refused
  EXPECT_EQ(Time::timeScale(), 0);

  // A long hitch is capped at a third of a second of game time.
  h.SetTimeScale(1);
  h.engine().SetFrameTime(2.0);
  h.Step();
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-5f);
}

TEST(OverlayTest, LabelsOfTheLastFrameAreReadable) {
  Harness h;
  struct Status : Behaviour {
    void OnGUI() override { Overlay::Label({10, 10, 200, 20}, "Police: 2 stars"); }
  };
  GameObject::Create("s")->AddComponent<Status>();
  h.Step();
  EXPECT_TRUE(Overlay::Shows("2 stars"));
  EXPECT_EQ(Overlay::Labels().size(), 1u);
}

TEST(DataFolderTest, ContainsRejectsEscapes) {
  Harness h;
  EXPECT_TRUE(DataFolder::Contains("cache/pic.png"));
  EXPECT_TRUE(DataFolder::Contains(h.dataFolder() / "prefs.db"));
  EXPECT_FALSE(DataFolder::Contains("../outside.txt"));
  EXPECT_FALSE(DataFolder::Contains("/etc/passwd"));
  EXPECT_FALSE(DataFolder::Contains(""));
}

}  // namespace
