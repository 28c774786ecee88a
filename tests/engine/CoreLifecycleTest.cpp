/*
 * Pins down the order and number of hook calls a component gets as its object is created, toggled,
 * updated, paused and destroyed. Recorder components append "name:Hook" entries to the fixture's
 * journal, and each test drives the engine with Frames or direct calls, then compares the journal
 * with an exact list. Because the lists are exact, a missing, extra or reordered hook fails the
 * test. The last two tests make hooks throw and also count the logged exceptions.
 */
#include <stdexcept>

#include "CoreTestSupport.h"

using namespace Engine;
using namespace EngineTests;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Time::SetFixedDeltaTime(0.1f);  // one fixed step per 0.1 s frame keeps the journals short
  }
  Journal journal;
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartOnlyOnce) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&journal, "a");
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));

  // Awake and OnEnable ran inside AddComponent, while Start waits for the next frame and comes
  // before that frame's first FixedUpdate.
  Frames(1);
  EXPECT_EQ(Since(journal, 2), (Journal{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  std::size_t mark = journal.size();
  Frames(1);
  EXPECT_EQ(Since(journal, mark), (Journal{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndAwakeRunsOnce) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>(&journal, "a");
  Frames(1);
  EXPECT_TRUE(journal.empty());

  go->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
  go->SetActive(false);
  go->SetActive(true);
  // Skipping the two entries of the first activation leaves just the second round trip: OnDisable
  // and OnEnable again, with no second Awake.
  EXPECT_EQ(Since(journal, 2), (Journal{"a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, ParentActivityCascadesButRespectsChildOwnFlag) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  GameObject* off = GameObject::Create("off", parent);
  off->SetActive(false);
  child->AddComponent<Recorder>(&journal, "c");
  off->AddComponent<Recorder>(&journal, "off");
  // Drops c's Awake and OnEnable from its creation, so the journal holds only what the parent's
  // toggling causes.
  journal.clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(journal, (Journal{"c:OnDisable"}));

  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"c:OnDisable", "c:OnEnable"}));
  // The child's own flag is still false, so an active parent does not wake it, and the journal
  // above has no entry from it.
  EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorUpdatesUntilEnabled) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&journal, "a");
  r->SetEnabled(false);
  go->SetActive(true);
  Frames(2);
  // Awake depends on the object being active, not on the component being enabled, so it is the one
  // hook heard over two frames.
  EXPECT_EQ(journal, (Journal{"a:Awake"}));

  r->SetEnabled(true);
  Frames(1);
  // Start waited for the first frame in which the component was enabled, although Awake had run
  // two frames earlier.
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  r->SetEnabled(false);
  EXPECT_EQ(journal.back(), "a:OnDisable");
  EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Script<Spawner> {
    Journal* journal = nullptr;
    void Update() override {
      if (!spawned) gameObject()->AddComponent<Recorder>(journal, "late");
      spawned = true;
    }
    bool spawned = false;
  };
  GameObject* go = GameObject::Create("a");
  // The journal pointer can be set after AddComponent because Spawner first reads it in Update,
  // which needs a frame.
  go->AddComponent<Spawner>()->journal = &journal;
  Frames(1);
  EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable"}));  // no LateUpdate before Start
  journal.clear();
  Frames(1);
  // The spawner updates in this frame too, but its flag keeps it from adding a second recorder,
  // which would put more entries in this list.
  EXPECT_EQ(journal, (Journal{"late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, ApplicationNoticesReachEveryLiveComponentOncePerChange) {
  GameObject* on = GameObject::Create("on");
  on->AddComponent<Recorder>(&journal, "on");
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  off->AddComponent<Recorder>(&journal, "off");
  // A detached template belongs to no scene and gets no notices, whereas the inactive object in
  // the scene does.
  auto templ = GameObject::CreateDetached("template");
  templ->AddComponent<Recorder>(&journal, "template");
  journal.clear();

  Application::SetPaused(true);
  Application::SetPaused(true);
  Application::SetPaused(false);
  Application::Quit();
  Application::Quit();
  // Two calls to pause and two to quit give one entry each per object, since a repeated state is
  // not announced again.
  EXPECT_EQ(journal, (Journal{"on:Pause", "off:Pause", "on:Resume", "off:Resume", "on:Quit", "off:Quit"}));
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_NE(Ref<GameObject>(on), nullptr);  // quitting destroys nothing
}

TEST_F(LifecycleTest, ThrowingHookIsReportedAndTheFrameGoesOn) {
  struct Thrower : Script<Thrower> {
    void Update() override { throw std::runtime_error("boom in update"); }
  };
  GameObject* go = GameObject::Create("a");
  // The thrower is added ahead of the recorder, so the recorder's Update shows that the exception
  // did not end the walk over components.
  go->AddComponent<Thrower>();
  go->AddComponent<Recorder>(&journal, "after");
  journal.clear();

  Frames(2);
  // One throw per frame over two frames: the thrower is not disabled after its first failure.
  EXPECT_EQ(Count(LogType::Exception), 2);
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.front().message, "boom in update");
  EXPECT_EQ(log_.front().stack, "at Update");
  EXPECT_EQ(Time::frameCount(), 2);
  // The component after the thrower still updated, and the later phases still ran.
  EXPECT_EQ(journal, (Journal{"after:Start", "after:FixedUpdate", "after:Update", "after:LateUpdate",
                              "after:FixedUpdate", "after:Update", "after:LateUpdate"}));
}

TEST_F(LifecycleTest, ThrowingAwakeStillEnablesAndOtherHooksAreGuarded) {
  struct BadAwake : Script<BadAwake> {
    void Awake() override { throw std::runtime_error("awake"); }
    void OnEnable() override { enabledSeen = true; }
    void OnDestroy() override { throw std::runtime_error("destroy"); }
    bool enabledSeen = false;
  };
  GameObject* go = GameObject::Create("a");
  auto* c = go->AddComponent<BadAwake>();
  // OnEnable ran although Awake had thrown just before it, still within AddComponent.
  EXPECT_TRUE(c->enabledSeen);
  Object::Destroy(go);
  Frames(1);
  // One exception from Awake and one from OnDestroy, which runs at the end of the frame.
  EXPECT_EQ(Count(LogType::Exception), 2);
}

}  // namespace
