/*
 * Checks how scenes load and unload, which objects outlive a load, and how handles, templates,
 * data assets, delayed destruction and object searches behave. The fixture gives each test its own
 * harness with a seven-name build list and builders for two of those names, so a scene can be
 * asked for by name or by its position in the list. Recorder components write their callbacks to
 * one shared journal, which a test clears just before the frame it wants to compare. Scene changes
 * and destruction wait for the end of a frame, so a test steps the harness before it reads the
 * result.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

namespace {

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is shared between tests, so lines left by an earlier one would break the exact
    // comparisons below.
    Journal().clear();
    h.RegisterScene("MainMenu", [] { GameObject::Create("menu")->AddComponent<Recorder>(); });
    h.RegisterScene("RivexGamePlay", [] {
      GameObject* player = GameObject::Create("player");
      player->SetTag("Player");
      player->AddComponent<Recorder>();
    });
  }
  static HarnessOptions SevenScenes() {
    HarnessOptions o;
    // The position in this list is the build number: MainMenu is 1 and RivexGamePlay is 6. Mode2,
    // at 3, is listed but gets no builder, which the "unbuilt" case relies on.
    o.buildList = {"Startup", "MainMenu", "Mode1", "Mode2", "Mode3", "Mode4", "RivexGamePlay"};
    return o;
  }
  // Built before SetUp runs, so the scene registrations there already have an engine to go to.
  Harness h{SevenScenes()};
};

class Ticker : public Behaviour {
 public:
  int ticks = 0;
  // Never returns by itself: the sequence runs until something outside stops it, so a growing
  // count shows that it is still being resumed.
  Coroutine Run() {
    for (;;) {
      co_await WaitForSeconds{0.1f};
      ++ticks;
    }
  }
};

TEST_F(Scenes, LoadIsDeferredToTheEndOfTheFrameAndNumbersMatchNames) {
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  EXPECT_EQ(h.activeSceneName(), "MainMenu");
  EXPECT_EQ(h.activeSceneIndex(), 1);

  auto* menu = GameObject::Find("menu")->GetComponent<Recorder>();
  menu->onUpdate = [] { SceneManager::LoadScene(6); };
  // Drops the Awake and OnEnable lines of the load above. Start is still to come, as it runs in
  // the first frame after the object wakes; for the same reason the expected lines hold no
  // player:Start.
  Journal().clear();
  h.Step();
  // The frame that asked finished first, then the old scene went, then the new one woke.
  EXPECT_EQ(Journal(), (Lines{"menu:Start", "menu:Update", "menu:LateUpdate", "menu:OnDisable",
                              "menu:OnDestroy", "player:Awake", "player:OnEnable"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "RivexGamePlay");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 6);
}

TEST_F(Scenes, LastRequestOfAFrameWins) {
  h.LoadScene("MainMenu");
  // Both requests fall between two steps, first number 6 and then number 1. The later one decides,
  // so MainMenu is loaded again.
  SceneManager::LoadScene("RivexGamePlay");
  SceneManager::LoadScene(1);
  h.Step();
  EXPECT_EQ(h.activeSceneName(), "MainMenu");
  // The request list also keeps the overridden request, and one made by number is recorded with
  // its name.
  EXPECT_EQ(h.SceneRequests(),
            (std::vector<SceneRequest>{{"MainMenu", 1}, {"RivexGamePlay", 6}, {"MainMenu", 1}}));
}

struct BadLoad {
  const char* name;
  // Holding the call itself lets requests by name and by number share one test body.
  std::function<void()> request;
};

class UnknownScenes : public Scenes, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(UnknownScenes, LogAndChangeNothing) {
  h.LoadScene("MainMenu");
  GameObject* menu = GameObject::Find("menu");
  GetParam().request();
  // One frame for a wrongly accepted load to take effect and one more to show that the error is
  // not repeated.
  h.Step(2);
  EXPECT_EQ(h.activeSceneName(), "MainMenu");
  // Compares the pointer, so a menu that was torn down and built again does not pass merely by
  // having the same name.
  EXPECT_EQ(GameObject::Find("menu"), menu);
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 1);
}

// The labels become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so keep them single, distinct words. 42 lies past the seven entries, -1 before
// them.
INSTANTIATE_TEST_SUITE_P(Cases, UnknownScenes,
                         ::testing::Values(BadLoad{"name", [] { SceneManager::LoadScene("NoSuchScene"); }},
                                           BadLoad{"number", [] { SceneManager::LoadScene(42); }},
                                           BadLoad{"negative", [] { SceneManager::LoadScene(-1); }},
                                           // In the list, but nothing builds it yet.
                                           BadLoad{"unbuilt", [] { SceneManager::LoadScene(3); }}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Scenes, SurvivingRootsKeepTheirChildrenAndSequences) {
  h.LoadScene("MainMenu");
  GameObject* keeper = GameObject::Create("keeper");
  GameObject::Create("keeperChild", &keeper->transform());
  auto* ticker = keeper->AddComponent<Ticker>();
  ticker->StartCoroutine(ticker->Run());
  // Called for the root alone; the child has to survive through its parent.
  DontDestroyOnLoad(keeper);
  GameObject* doomed = GameObject::Create("doomed");
  // A raw pointer would dangle after the load, while the handle can still be asked whether the
  // object exists.
  Ref<GameObject> doomedRef(doomed);

  h.LoadScene("RivexGamePlay");
  EXPECT_FALSE(doomedRef);
  ASSERT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("keeperChild"), nullptr);
  // Read after the load, so the growth below comes from the new scene's time. Half a second holds
  // five waits of 0.1; asking for four leaves room for waits that end on a frame boundary.
  const int before = ticker->ticks;
  h.StepGameSeconds(0.5);
  EXPECT_GE(ticker->ticks, before + 4);
}

TEST_F(Scenes, UnloadRunsEveryOnDisableBeforeAnyOnDestroy) {
  // This name is not in the build list; having a builder is enough to load it by name.
  h.RegisterScene("ModeScene1", [] {
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n)->AddComponent<Recorder>();
  });
  h.LoadScene("ModeScene1");
  // Lets the three Start calls happen now, so they stay out of the journal compared below.
  h.Step();
  Journal().clear();
  h.LoadScene("MainMenu");
  // The harness call runs a whole frame, hence the Update and LateUpdate lines first. The unload
  // then makes two passes, all OnDisable calls before the first OnDestroy, so an OnDisable never
  // meets a neighbour that has already had its OnDestroy.
  EXPECT_EQ(Journal(), (Lines{"a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate",
                              "c:LateUpdate", "a:OnDisable", "b:OnDisable", "c:OnDisable", "a:OnDestroy",
                              "b:OnDestroy", "c:OnDestroy", "menu:Awake", "menu:OnEnable"}));
}

class Poker : public Behaviour {
 public:
  Ref<GameObject> target;
  int after = 0;
  void Update() override {
    target->SetActive(false);  // throws through an empty handle: the rest of Update is skipped
    ++after;
  }
};

TEST_F(Scenes, RefReadsEmptyAfterDestroyAndACallThroughItLogsAndDoesNothing) {
  GameObject* victim = GameObject::Create("victim");
  auto* poker = GameObject::Create("poker")->AddComponent<Poker>();
  poker->target = victim;
  Ref<GameObject> ref(victim);
  Destroy(victim);
  EXPECT_TRUE(ref);  // deferred to the end of the frame
  // Update still reaches the victim in this frame and raises the count to 1. Switching the victim
  // off does not empty the handle; its destruction at the end of the frame does.
  h.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  // Now the call goes through an empty handle. The exception ends that Update before the increment
  // and is logged, and the frame itself carries on.
  h.Step();
  EXPECT_EQ(poker->after, 1);  // the frame that destroyed it still saw it
  EXPECT_TRUE(h.log().HasFragment("empty handle"));
}

TEST_F(Scenes, TemplatesAreNamedCloneAndUnknownPathsAreEmpty) {
  h.RegisterTemplate("Menus/MainMenu", [] {
    GameObject* root = GameObject::Create("MainMenu");
    GameObject::Create("PlayButton", &root->transform());
    return root;
  });
  GameObject* parent = GameObject::Create("canvas");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* panel = Instantiate(Resources::Load("Menus/MainMenu"), &parent->transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "MainMenu(Clone)");
  EXPECT_EQ(panel->transform().parent(), &parent->transform());
  // The panel keeps its local position of zero under the canvas, so its world x is 10 + 0. Keeping
  // the world position instead would give 0.
  EXPECT_FLOAT_EQ(panel->transform().position().x, 10);
  EXPECT_NE(panel->transform().Find("PlayButton"), nullptr);

  // glm::quat takes w first, so these numbers mean no rotation.
  GameObject* placed = Instantiate(Resources::Load("Menus/MainMenu"), {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(placed->transform().position(), glm::vec3(1, 2, 3));

  // Counted before the failed load, to show that neither the load nor the Instantiate call leaves
  // a stray object behind.
  const size_t objects = h.engine().objectCount();
  Template missing = Resources::Load("Menus/Nope");
  EXPECT_FALSE(missing);
  EXPECT_EQ(Instantiate(missing), nullptr);
  EXPECT_EQ(h.engine().objectCount(), objects);
  EXPECT_TRUE(h.log().HasFragment("Menus/Nope"));
  EXPECT_TRUE(h.Requested("Menus/MainMenu"));
}

TEST_F(Scenes, DataAssetsByPathAndType) {
  // The arguments after the path build a vector from a count and a value: one string.
  Resources::RegisterAsset("AppNotifications", std::make_shared<std::vector<std::string>>(1, "Come back!"));
  auto texts = Resources::LoadAsset<std::vector<std::string>>("AppNotifications");
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->front(), "Come back!");
  // Asking for the wrong type gives an empty result instead of reinterpreting the stored data.
  EXPECT_FALSE(Resources::LoadAsset<int>("AppNotifications"));
  // texts is still in scope here, so this covers an asset that has been loaded and kept, not one
  // nobody asked for.
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(Resources::LoadAsset<std::vector<std::string>>("AppNotifications"));
}

TEST_F(Scenes, DelayedDestroyInScaledTime) {
  Ref<GameObject> go(GameObject::Create("temp"));
  Destroy(go.get(), 0.5f);
  h.StepGameSeconds(0.4);
  EXPECT_TRUE(go);
  // 0.4 + 0.15 makes 0.55 seconds, just past the delay of 0.5. Both checks keep a distance from
  // the exact moment, since time moves in whole frames.
  h.StepGameSeconds(0.15);
  EXPECT_FALSE(go);
}

TEST_F(Scenes, FindSeesActiveObjectsInHierarchyOrder) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* hidden = GameObject::Create("hidden", &a->transform());
  hidden->SetTag("Police");
  b->SetTag("Police");
  GameObject* first = GameObject::Create("first", &a->transform());
  first->SetTag("Police");
  // Creation order is a, b, hidden, first. Moving first to the front under a makes the hierarchy
  // order a, first, hidden, b, so the expected result differs from creation order.
  first->transform().SetAsFirstSibling();
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Police"), (std::vector<GameObject*>{first, b}));
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(GameObject::FindIncludingInactive("hidden"), hidden);
  EXPECT_EQ(GameObject::FindWithTag("Police"), first);
  // The search starts at the object itself, so its own Transform is found before those of its
  // children.
  EXPECT_EQ(a->GetComponentInChildren<Transform>(), &a->transform());
}

}  // namespace
