/*
 * Steps the engine frame by frame and checks the order of its phases, the clocks, fixed-step
 * catch-up and shutdown. Probe components and phase listeners write into one journal owned by the
 * fixture, and tests clear it to look at a single step. Components receive the journal pointer
 * right after AddComponent, before the first frame runs their hooks.
 */
#include "CoreTestSupport.h"
#include "Core/SceneManager.h"
#include "Routines/RoutineScheduler.h"
#include "Tween/Tweens.h"

using namespace Engine;
using namespace EngineTests;
using Journal = std::vector<std::string>;

namespace {

class FrameLoopTest : public EngineTest {
 protected:
  // Listeners capture the fixture, so they are removed before the base class shuts the engine down
  // and the fixture is destroyed.
  void TearDown() override {
    for (auto [phase, token] : tokens) Application::Phase(phase).Remove(token);
    EngineTest::TearDown();
  }
  void Note(FramePhase phase) {
    tokens.emplace_back(phase, Application::Phase(phase).Add([this, phase] { journal.push_back(Application::PhaseName(phase)); }));
  }
  std::vector<std::pair<FramePhase, Event<>::Token>> tokens;
  Journal journal;
};

// Has no hooks; it serves as an owner for a routine.
struct Host : Script<Host> {};

struct Doomed : Script<Doomed> {
  Journal* journal = nullptr;
  void OnDestroy() override { journal->push_back("OnDestroy"); }
};

// Sets up, in its first frame, one of each kind of thing the next frame runs.
struct PhaseProbe : Script<PhaseProbe> {
  Journal* journal = nullptr;
  int frames = 0;
  Ref<GameObject> doomed;
  void Update() override {
    journal->push_back("Update");
    // The first frame prepares work and the second runs it, so the test can look at frame 2 alone.
    if (++frames == 1) {
      StartCoroutine(Resume(journal));
      // Even with zero duration, a tween started in this Update completes in the next frame's
      // tween step.
      Tweens::Value(0, 1, 0).OnComplete([j = journal] { j->push_back("tween"); });
      doomed = GameObject::Create("doomed");
      doomed->AddComponent<Doomed>()->journal = journal;
    } else if (frames == 2) {
      // Deferred: OnDestroy is expected after the async completions of this frame, before layout.
      Destroy(doomed);
    }
  }
  void FixedUpdate() override { journal->push_back("FixedUpdate"); }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
  // Static with the journal passed in, so the routine does not touch the component.
  static Routine Resume(Journal* j) {
    co_await NextFrame();
    j->push_back("routine");
  }
};

TEST_F(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
  // Equal to the default frame length of 0.1 s, giving one FixedUpdate per frame.
  Time::SetFixedDeltaTime(0.1f);
  for (FramePhase p : {FramePhase::Input, FramePhase::Physics, FramePhase::Animation, FramePhase::AsyncCompletions,
                       FramePhase::Layout, FramePhase::Render}) {
    Note(p);
  }
  GameObject::Create("probe")->AddComponent<PhaseProbe>()->journal = &journal;
  Frames(1);
  // Drops the entries of the setup frame.
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (Journal{"input", "FixedUpdate", "physics", "Update", "routine", "tween", "animation", "LateUpdate",
                              "async completions", "OnDestroy", "layout and canvas rebuild", "render"}));
}

// Waits for the end of the frame from each place a routine can be: its start (in Start),
// inside the end-of-frame phase itself, and the routine phase.
struct EndOfFrameProbe : Script<EndOfFrameProbe> {
  Journal* journal = nullptr;
  void Start() override { StartCoroutine(Run(journal)); }
  static std::string At(const char* what) { return std::string(what) + " " + std::to_string(Time::frameCount()); }
  // In frame 3 the routine resumes in its own phase, before render, so its last wait still ends in
  // that same frame.
  static Routine Run(Journal* j) {
    j->push_back(At("started"));
    co_await WaitForEndOfFrame();
    j->push_back(At("end of frame"));
    co_await WaitForEndOfFrame();  // awaited inside that phase: the next frame's end
    j->push_back(At("end of frame"));
    co_await NextFrame();
    j->push_back(At("routine"));
    co_await WaitForEndOfFrame();
    j->push_back(At("end of frame"));
  }
};

TEST_F(FrameLoopTest, EndOfFrameWaitResumesAfterTheRenderOfTheSameFrame) {
  Note(FramePhase::Update);
  Note(FramePhase::Render);
  GameObject::Create("probe")->AddComponent<EndOfFrameProbe>()->journal = &journal;
  Frames(3);
  EXPECT_EQ(journal, (Journal{"started 1", "update", "render", "end of frame 1",  //
                              "update", "render", "end of frame 2",               //
                              "update", "routine 3", "render", "end of frame 3"}));

  // A routine whose owner is destroyed before the end it waits for does not resume.
  journal.clear();
  auto* doomed = GameObject::Create("doomed")->AddComponent<Host>();
  // The lambda captures nothing and takes the journal as a parameter. Parameters are copied into
  // the coroutine, while captures would die with the temporary lambda at its first suspension.
  doomed->StartCoroutine([](Journal* j) -> Routine {
    co_await WaitForEndOfFrame();
    j->push_back("resumed");
  }(&journal));
  // The destroy is carried out before the end-of-frame phase, so the waiting routine is already
  // gone when that phase comes.
  Object::Destroy(doomed->gameObject());
  Frames(2);
  EXPECT_EQ(journal, (Journal{"update", "render", "update", "render"}));
}

TEST_F(FrameLoopTest, TimeAdvancesScaledAndUnscaled) {
  Time::SetTimeScale(0.5f);
  // Four frames of 0.25 s are 1 s of real time and, at half speed, 0.5 s of game time.
  Frames(4, 0.25f);
  EXPECT_EQ(Time::frameCount(), 4);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  EXPECT_DOUBLE_EQ(Time::time(), 0.5);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
}

struct FixedCounter : Script<FixedCounter> {
  int fixed = 0;
  std::vector<int> perFrame;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    // Inside FixedUpdate, deltaTime reports the fixed step rather than the frame's length.
    seenDelta = Time::deltaTime();
  }
  void LateUpdate() override { perFrame.push_back(fixed); }
};

TEST_F(FrameLoopTest, FixedStepsCatchUpWithTheAccumulatedTime) {
  Time::SetFixedDeltaTime(0.02f);
  auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
  Frames(20, 0.05f);  // 1 s
  EXPECT_EQ(c->fixed, 50);
  // 0.05 s holds two steps of 0.02 s and leaves 0.01 s. The next frame then has 0.06 s, three more
  // steps, for a total of 5.
  EXPECT_EQ(c->perFrame[0], 2);
  EXPECT_EQ(c->perFrame[1], 5);  // 0.1 s: the half step left over joins in
  EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
}

TEST_F(FrameLoopTest, ALongFrameCatchesUpAtMostTheMaximumDelta) {
  Time::SetFixedDeltaTime(0.02f);
  Time::SetMaximumDeltaTime(0.1f);
  auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
  // The 2 s frame is cut to 0.1 s, which is five steps. The following 0.02 s adds exactly one.
  Frames(1, 2.0f);
  EXPECT_EQ(c->fixed, 5);
  Frames(1, 0.02f);
  EXPECT_EQ(c->fixed, 6);  // the dropped time is not caught up later
}

TEST_F(FrameLoopTest, ShutdownRunsTeardownHooksAndLeavesAFreshEngine) {
  GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
  Object::DontDestroyOnLoad(GameObject::Create("kept"));
  // Linked to no object, so destroying objects would not end it; Shutdown has to clear it itself.
  Tweens::Value(0, 1, 1);
  Frames(3);
  journal.clear();
  Application::Shutdown();
  // Disable comes before destroy, as in an ordinary teardown.
  EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Tweens::activeCount(), 0u);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0u);
  // Objects marked DontDestroyOnLoad survive scene loads but not a shutdown.
  EXPECT_EQ(SceneManager::PersistentScene().rootCount(), 0u);
}

}  // namespace
