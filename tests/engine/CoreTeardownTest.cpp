// The object model under destroys, clones, scene builds and teardown: work bound to a dead
// object never calls back into it, clones share no run-time state with their template, and
// hooks that re-enter the lifecycle leave it consistent. Run these under AddressSanitizer too.
#include <algorithm>

#include "CoreTestSupport.h"
#include "Core/SceneManager.h"
#include "Routines/RoutineScheduler.h"
#include "Tween/Tweens.h"

using namespace Engine;
using namespace EngineTests;
using Journal = std::vector<std::string>;

#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

class CoreTeardownTest : public EngineTest {
 protected:
  Journal journal;
};

// Binds every kind of deferred work to its object; each callback writes into the component, so
// a callback that outlives it is a use after free.
struct Busy : Script<Busy> {
  int calls = 0;
  void Awake() override {
    Tweens::Value(0, 1, 1.0f, [this](float) { ++calls; })
        .SetLink(gameObject())
        .OnComplete([this] { ++calls; })
        .OnKill([this] { ++calls; });
    Tweens::Value(0, 1, 0.5f).SetLink(gameObject()).OnComplete([this] { ++calls; });  // a delayed call
    StartCoroutine(Tick());
  }
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++calls;
    }
  }
};

struct DestroyCase {
  const char* name;
  bool immediate;  // DestroyImmediate, or Destroy at the end of the frame
  bool viaParent;  // the busy object is a child of the destroyed one
};

class BoundWorkTest : public CoreTeardownTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(BoundWorkTest, DiesWithItsObjectAtOnceAndNeverCallsBack) {
  const DestroyCase& c = GetParam();
  GameObject* root = GameObject::Create("root");
  GameObject* host = c.viaParent ? GameObject::Create("child", root) : root;
  host->AddComponent<Busy>();
  Frames(2);
  ASSERT_EQ(Tweens::activeCount(), 2u);
  ASSERT_EQ(RoutineScheduler::count(), 1u);

  if (c.immediate) {
    Object::DestroyImmediate(root);
  } else {
    Object::Destroy(root);
    Frames(1);
  }
  EXPECT_EQ(Tweens::activeCount(), 0u);
  EXPECT_EQ(RoutineScheduler::count(), 0u);
  Frames(20);  // nothing may reach the freed component
  EXPECT_EQ(Tweens::activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoundWorkTest,
                         ::testing::Values(DestroyCase{"deferred", false, false}, DestroyCase{"immediate", true, false},
                                           DestroyCase{"deferredParent", false, true},
                                           DestroyCase{"immediateParent", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A component whose run-time state a clone must not share.
struct Stateful : Script<Stateful> {
  Event<> changed;
  Tween fade;
  Coroutine loop;
  int ticks = 0;
  void Start() override {
    fade = Tweens::Value(0, 1, 10.0f).SetLink(gameObject());
    loop = StartCoroutine(Loop());
  }
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

TEST_F(CoreTeardownTest, CloneGetsOwnHandlerSlotsAndEmptyTweenAndRoutineHandles) {
  auto* original = GameObject::Create("template")->AddComponent<Stateful>();
  int heard = 0;
  const auto token = original->changed.Add([&heard] { ++heard; });
  Frames(1);
  ASSERT_TRUE(original->fade.IsActive());
  ASSERT_TRUE(RoutineScheduler::IsRunning(original->loop));

  auto* clone = Object::Instantiate(original);
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->fade.IsActive());
  EXPECT_FALSE(clone->loop);

  clone->changed.Raise();
  EXPECT_EQ(heard, 1);  // the clone keeps the listeners it was made with
  EXPECT_TRUE(clone->changed.Remove(token));
  original->changed.Raise();
  EXPECT_EQ(heard, 2);  // removing it from the clone left the template's

  // The clone's "stop the previous one" must not reach the template's work.
  clone->StopCoroutine(clone->loop);
  clone->fade.Kill();
  Frames(1);  // the clone starts its own
  EXPECT_TRUE(original->fade.IsActive());
  EXPECT_TRUE(RoutineScheduler::IsRunning(original->loop));
  EXPECT_TRUE(clone->fade.IsActive());
  EXPECT_NE(clone->fade, original->fade);
}

// Awake reads what the builder wires after AddComponent.
struct Wired : Script<Wired> {
  Ref<GameObject> target;
  std::vector<std::string>* journal = nullptr;
  bool routineRan = false;
  void Awake() override {
    journal->push_back(target ? "Awake sees " + target->name() : "Awake sees nothing");
    StartCoroutine(Mark());  // allowed from Awake
  }
  Routine Mark() {
    routineRan = true;
    co_return;
  }
};

TEST_F(CoreTeardownTest, SceneObjectsWakeWhenTheBuilderReturnsWithTheirFieldsWired) {
  SceneManager::RegisterScene("menu", [this](Scene&) {
    GameObject* root = GameObject::Create("root");
    auto* w = GameObject::Create("panel", root)->AddComponent<Wired>();
    w->journal = &journal;
    EXPECT_TRUE(journal.empty());  // nothing woke inside the builder
    EXPECT_FALSE(root->activeInHierarchy());
    w->target = GameObject::Create("button", root);
    Object::DontDestroyOnLoad(GameObject::Create("kept"));
    EXPECT_TRUE(SceneManager::PersistentScene().FindRoot("kept")->activeInHierarchy());
  });
  SceneManager::LoadSceneAsync("menu");
  Frames(1);
  EXPECT_EQ(journal, (Journal{"Awake sees button"}));
  auto* w = Object::FindFirstObjectOfType<Wired>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->routineRan);
  EXPECT_TRUE(w->isActiveAndEnabled());
  EXPECT_EQ(Count(LogType::Error), 0);
}

TEST_F(CoreTeardownTest, RoutineStartedFromAwakeRunsAndStopsWithItsComponent) {
  struct Starter : Script<Starter> {
    int ticks = 0;
    void Awake() override { StartCoroutine(Tick()); }
    Routine Tick() {
      for (;;) {
        co_await NextFrame();
        ++ticks;
      }
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Starter>();
  Frames(3);
  EXPECT_EQ(s->ticks, 3);
  s->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(s->ticks, 3);
  EXPECT_EQ(Count(LogType::Error), 0);
}

// Hooks that re-enter the lifecycle on their own object.
struct Reentrant : Script<Reentrant> {
  enum class Act { None, ReactivateOnDisable, DestroyOnDisable, DestroyOnDestroy };
  Reentrant(Act a, Journal* j, std::string l) : act(a), journal(j), label(std::move(l)) {}
  Act act = Act::None;
  Journal* journal = nullptr;
  std::string label;
  void OnDisable() override {
    journal->push_back(label + ":OnDisable");
    if (act == Act::ReactivateOnDisable) gameObject()->SetActive(true);
    if (act == Act::DestroyOnDisable) DestroyImmediate(gameObject());
  }
  void OnEnable() override { journal->push_back(label + ":OnEnable"); }
  void OnDestroy() override {
    journal->push_back(label + ":OnDestroy");
    if (act == Act::DestroyOnDestroy) DestroyImmediate(gameObject());
  }
};

TEST_F(CoreTeardownTest, OnDisableThatReactivatesItsObjectLeavesEverySiblingEnabled) {
  GameObject* go = GameObject::Create("go");
  auto* first = go->AddComponent<Reentrant>(Reentrant::Act::ReactivateOnDisable, &journal, "first");
  auto* second = go->AddComponent<Recorder>(&journal, "second");
  GameObject* child = GameObject::Create("child", go);
  auto* third = child->AddComponent<Recorder>(&journal, "child");
  go->SetActive(false);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(first->isActiveAndEnabled());
  EXPECT_TRUE(second->isActiveAndEnabled());
  EXPECT_TRUE(third->isActiveAndEnabled());
}

struct ReentryCase {
  const char* name;
  Reentrant::Act act;
  bool destroyParent;  // destroy the parent (with Destroy) rather than deactivate the object
};

class ReentryTest : public CoreTeardownTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ReentryTest, HookThatDestroysItsOwnObjectAtOnceIsSafe) {
  const ReentryCase& c = GetParam();
  GameObject* parent = GameObject::Create("parent");
  GameObject* go = GameObject::Create("go", parent);
  go->AddComponent<Reentrant>(c.act, &journal, "go");
  go->AddComponent<Recorder>(&journal, "sibling");
  GameObject::Create("child", go)->AddComponent<Recorder>(&journal, "child");
  GameObject::Create("next", parent)->AddComponent<Recorder>(&journal, "next");
  journal.clear();
  Ref<GameObject> handle(go);
  if (c.destroyParent) {
    Object::Destroy(parent);
    Frames(1);
  } else {
    go->SetActive(false);
  }
  EXPECT_FALSE(handle);
  // Each component heard its destroy at most once, and the object after it still got its own.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "go:OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sibling:OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "next:OnDestroy"), c.destroyParent ? 1 : 0);
  Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Hooks, ReentryTest,
                         ::testing::Values(ReentryCase{"onDisableOnDeactivate", Reentrant::Act::DestroyOnDisable, false},
                                           ReentryCase{"onDisableOnDestroy", Reentrant::Act::DestroyOnDisable, true},
                                           ReentryCase{"onDestroy", Reentrant::Act::DestroyOnDestroy, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoadsOnDestroy : Script<LoadsOnDestroy> {
  void OnDestroy() override { SceneManager::LoadSceneAsync("next"); }
};

TEST_F(CoreTeardownTest, ShutdownDropsALoadQueuedByADestroyHook) {
  SceneManager::RegisterScene("next", [this](Scene&) { journal.push_back("built"); });
  GameObject::Create("loader")->AddComponent<LoadsOnDestroy>();
  Frames(1);
  Application::Shutdown();
  EXPECT_FALSE(SceneManager::IsLoading());
  EXPECT_FALSE(SceneManager::HasScene("next"));  // and no empty builder was made for it
  Frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

struct Clocked : Script<Clocked> {
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};

struct StallCase {
  const char* name;
  float timeScale;
  bool unscaledTween;
};

class StallTest : public CoreTeardownTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StallTest, AStallIsCappedAtTheMaximumDeltaForEveryone) {
  const StallCase& c = GetParam();
  Time::SetFixedDeltaTime(0.02f);
  Time::SetMaximumDeltaTime(0.2f);
  Time::SetTimeScale(c.timeScale);
  auto* clocked = GameObject::Create("c")->AddComponent<Clocked>();
  Tween t = Tweens::Value(0, 1, 10.0f).SetEase(Ease::Linear).SetUpdate(c.unscaledTween);
  Frames(1, 0.0f);  // the tween starts counting from the next frame
  Frames(1, 5.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
  EXPECT_NEAR(t.elapsed(), 0.2f, 1e-5);
  EXPECT_EQ(clocked->fixedSteps, 10);  // the same 0.2 s of game time
  EXPECT_NEAR(Time::time(), Time::fixedTime(), 1e-6);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, StallTest,
                         ::testing::Values(StallCase{"scaled", 1.0f, false}, StallCase{"unscaled", 1.0f, true},
                                           StallCase{"fastGame", 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
