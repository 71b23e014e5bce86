/*
 * Checks the smaller engine services one at a time: seeded random ranges, single-instance slots,
 * the game clock, printable log text, overlay labels, path containment for the data and asset
 * folders, and scripted input. Where a service depends on frames, the test sets its inputs, steps
 * a harness, and reads either the static service or what a small local component recorded during
 * the frame. Several of these services are static, so a test sets the state it depends on first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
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
  // 2000 draws over five values make a missed value practically impossible, and the fixed seed
  // keeps the outcome the same from run to run.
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
  // An empty or reversed range gives its first argument back, so a caller with nothing to choose
  // from still gets a value.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 3), 9);
  EXPECT_EQ(Random::Range(-3, -2), -3);

  Random::InitState(99);
  const int a = Random::Range(0, 1000000);
  // Seeding again restarts the sequence, so the first draw has to repeat.
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

class Manager : public Behaviour {
 public:
  // Returns whether this object got the slot. A later one is refused and stays alive, which is
  // what lets the search below find it.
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
  // Get reads the slot alone; GetOrFind also searches the live objects and comes upon m2, whose
  // own claim had failed.
  EXPECT_EQ(InstanceSlot<Manager>::GetOrFind(), second);
  // ClaimLast replaces whoever holds the slot. The argument is evaluated first, so m3's Awake has
  // already run its own ClaimFirst.
  InstanceSlot<Manager>::ClaimLast(GameObject::Create("m3")->AddComponent<Manager>());
  EXPECT_EQ(InstanceSlot<Manager>::Get()->name(), "m3");
  // The slot belongs to the type and not to the harness, so it is emptied before this harness and
  // its objects go.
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
      // Inside FixedUpdate this reads the fixed step of 0.02, not the frame's 0.05.
      dt = Time::deltaTime();
    }
  };
  auto* f = GameObject::Create("f")->AddComponent<Fixed>();
  // 20 frames of 0.05 make one second, which holds 1 / 0.02 = 50 fixed steps.
  h.Step(20);  // one second
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  EXPECT_EQ(f->steps, 50);
  EXPECT_FLOAT_EQ(f->dt, 0.02f);
  EXPECT_EQ(Time::frameCount(), 20u);

  h.SetTimeScale(0.5f);
  // Another real second at half speed adds 0.5 of game time and 25 fixed steps, making 75.
  h.Step(20);
  EXPECT_NEAR(Time::time(), 1.5f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4f);
  EXPECT_EQ(f->steps, 75);

  h.SetTimeScale(0);
  h.Step(10);
  EXPECT_EQ(f->steps, 75);
  EXPECT_NEAR(Time::time(), 1.5f, 1e-4f);
  h.SetTimeScale(-1);  // refused
  // The refused value leaves the previous scale of 0 in place.
  EXPECT_EQ(Time::timeScale(), 0);

  // A long hitch is capped at a third of a second of game time.
  h.SetTimeScale(1);
  h.engine().SetFrameTime(2.0);
  h.Step();
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-5f);
}

// Outside text reaches a log line without control characters and without its whole length.
TEST(LogTest, PrintableTextHasNoControlCharactersAndACap) {
  struct Case {
    std::string in;
    size_t cap;
    std::string out;
  };
  // Each control character, DEL included, becomes one question mark, while the printable rest of
  // an escape sequence stays. The "d" is a separate string because it would otherwise be read as
  // part of the hex escape, and the text with a zero byte needs its length given. The cap counts
  // the kept characters, so 100 z's cut at 5 come out as five plus the dots.
  const Case cases[] = {
      {"http://example.com/a", 80, "http://example.com/a"},
      {std::string("a\nb\rc\x1b[31m\x7f") + "d", 80, "a?b?c?[31m?d"},
      {std::string("x\0y", 3), 80, "x?y"},
      {std::string(100, 'z'), 5, "zzzzz..."},
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Log::Printable(c.in, c.cap), c.out);
}

TEST(OverlayTest, LabelsOfTheLastFrameAreReadable) {
  Harness h;
  struct Status : Behaviour {
    void OnGUI() override { Overlay::Label({10, 10, 200, 20}, "Police: 2 stars"); }
  };
  GameObject::Create("s")->AddComponent<Status>();
  h.Step();
  // Matches part of a label, so the text before it does not matter.
  EXPECT_TRUE(Overlay::Shows("2 stars"));
  EXPECT_EQ(Overlay::Labels().size(), 1u);
}

TEST(DataFolderTest, ContainsRejectsEscapes) {
  Harness h;
  EXPECT_TRUE(DataFolder::Contains("cache/pic.png"));
  // An absolute path is accepted when it lies inside the folder; the one below is refused because
  // it lies outside.
  EXPECT_TRUE(DataFolder::Contains(h.dataFolder() / "prefs.db"));
  EXPECT_FALSE(DataFolder::Contains("../outside.txt"));
  EXPECT_FALSE(DataFolder::Contains("/etc/passwd"));
  EXPECT_FALSE(DataFolder::Contains(""));
}

}  // namespace

namespace {
TEST(InputTest, ScriptedKeysHaveOneFrameEdgesAndNamedAxes) {
  engine::Harness h;
  struct Reader : engine::Behaviour {
    std::vector<std::string> seen;
    void Update() override {
      using engine::Input;
      using engine::Key;
      if (Input::GetKeyDown(Key::F)) seen.push_back("F down");
      if (Input::GetKey(Key::F)) seen.push_back("F held");
      if (Input::GetKeyUp(Key::F)) seen.push_back("F up");
      if (Input::GetButtonDown("Jump")) seen.push_back("jump");
      // The cast cuts off the fraction, so the pad's 0.8 is recorded as h=0 in the third frame.
      // The full value is checked after the steps.
      seen.push_back("h=" + std::to_string(static_cast<int>(Input::GetAxis("Horizontal"))));
    }
  };
  auto* r = engine::GameObject::Create("r")->AddComponent<Reader>();
  using engine::Input;
  using engine::Key;
  Input::SetKey(Key::F, true);
  Input::SetKey(Key::Space, true);
  Input::SetKey(Key::Left, true);
  h.Step();
  Input::SetPadAxis(engine::PadAxis::LeftX, 0.1f);  // inside the dead zone: keys still win
  // F and Space are still held, but their down edges belonged to the first frame, so this one
  // records no "F down" and no "jump".
  h.Step();
  Input::SetKey(Key::F, false);
  Input::SetKey(Key::Left, false);
  Input::SetPadAxis(engine::PadAxis::LeftX, 0.8f);
  h.Step();
  EXPECT_EQ(r->seen,
            (std::vector<std::string>{"F down", "F held", "jump", "h=-1", "F held", "h=-1", "F up", "h=0"}));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.8f);
  EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0);
}

TEST(InputTest, MouseAxesAreMovementSinceLastFrame) {
  engine::Harness h;
  using engine::Input;
  Input::SetMousePosition({100, 100});
  // Makes (100, 100) the position that later movement is measured from.
  h.Step();
  Input::SetMousePosition({130, 90});
  // Read before the next step: 30 units to the right give 3.0 and 10 down in y give -1.0, a factor
  // of 0.1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  h.Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}
}  // namespace

#include "engine/core/Assets.h"

namespace {
TEST(AssetsTest, PathsStayInsideTheAssetsFolder) {
  engine::LogCapture log;
  EXPECT_FALSE(engine::Assets::Path("game/settings.json").empty());
  EXPECT_TRUE(engine::Assets::Path("../secrets").empty());
  EXPECT_TRUE(engine::Assets::Path("/etc/passwd").empty());
  EXPECT_FALSE(engine::Assets::ReadText("no/such/file.json"));
  // One error for each refused path and one for the missing file; the accepted path logs none.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 3);
}
}  // namespace
