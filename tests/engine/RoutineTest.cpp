/*
 * Checks when routines resume from each kind of wait, what ends them and what remains afterwards.
 * A test starts a coroutine on a host component, moves the engine on with Frames, and compares
 * what the coroutine wrote into its Trace. Frame numbers are compared exactly, so a resume that is
 * one frame early, late or repeated fails. The count of the scheduler and a local with a
 * destructor show whether a stopped routine is really gone.
 */
#include <chrono>
#include <stdexcept>
#include <thread>

#include "CoreTestSupport.h"
#include "LoopbackHttpServer.h"
#include "Net/Http.h"
#include "Routines/RoutineScheduler.h"

using namespace Engine;
using namespace EngineTests;

namespace {

// Counts the frames a routine resumed in; notes when its coroutine frame is destroyed.
struct Host : Script<Host> {};

struct Trace {
  std::vector<int> resumedAt;  // frame counts
  bool ended = false;
  bool destroyed = false;
};

// Set on construction of the coroutine's local, cleared in its destructor, to see a stopped
// routine's locals being destroyed.
struct LocalSentinel {
  explicit LocalSentinel(Trace* t) : trace(t) {}
  ~LocalSentinel() { trace->destroyed = true; }
  Trace* trace;
};

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
  // Members, not locals: routines still running are stopped in TearDown and write to them.
  Trace trace;
  Trace other;
};

// Runs the given routine inside another one. ended is set only if the inner routine finishes, so
// it stays false when either is stopped.
Routine AwaitTwice(Trace* t, std::function<Routine(Trace*)> body) {
  co_await body(t);
  t->ended = true;
}

// Never returns by itself, so destroyed can turn true only when the coroutine's frame is destroyed
// from outside.
Routine Loop(Trace* t) {
  LocalSentinel s(t);
  for (;;) {
    co_await NextFrame();
    t->resumedAt.push_back(Time::frameCount());
  }
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
  host->StartCoroutine(Loop(&trace));
  // The start has already run the routine up to its first co_await, and nothing is noted before
  // that.
  EXPECT_TRUE(trace.resumedAt.empty());
  Frames(3);
  EXPECT_EQ(trace.resumedAt, (std::vector<int>{1, 2, 3}));
}

Routine WaitSeconds(Trace* t, float s) {
  co_await WaitForSeconds(s);
  t->resumedAt.push_back(Time::frameCount());
}

Routine WaitRealtime(Trace* t, float s) {
  co_await WaitForSecondsRealtime(s);
  t->resumedAt.push_back(Time::frameCount());
}

struct TimedCase {
  const char* name;
  bool realtime;
  float seconds;
  float timeScale;
  // For example, 0.5 s at half speed: each frame adds 0.05 s of scaled time, so the wait ends in
  // frame 10, while a realtime wait still ends in frame 5.
  int expectedFrame;  // with 0.1 s frames
};
// Test lists show the case by its name.
void PrintTo(const TimedCase& c, std::ostream* os) { *os << c.name; }

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, ResumesInTheFirstFrameThatReachesTheTime) {
  const TimedCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  host->StartCoroutine(c.realtime ? WaitRealtime(&trace, c.seconds) : WaitSeconds(&trace, c.seconds));
  // Stops one frame short to show that the wait does not end early. The three frames after that
  // show that it ends on time and just once.
  Frames(c.expectedFrame - 1);
  EXPECT_TRUE(trace.resumedAt.empty());
  Frames(3);
  EXPECT_EQ(trace.resumedAt, (std::vector<int>{c.expectedFrame}));
}

// The paused case has a time scale of 0, where a scaled wait of 0.3 s would never end; the
// realtime one is over after three frames.
INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedCase{"scaled", false, 0.5f, 1.0f, 5},
                                           TimedCase{"scaledHalfSpeed", false, 0.5f, 0.5f, 10},
                                           TimedCase{"realtimeIgnoresScale", true, 0.5f, 0.5f, 5},
                                           TimedCase{"zeroWaitsAFrame", false, 0.0f, 1.0f, 1},
                                           TimedCase{"realtimeWhilePaused", true, 0.3f, 0.0f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

Routine WaitFixed(Trace* t, bool* inFixed) {
  co_await WaitForFixedUpdate();
  *inFixed = Time::inFixedTimeStep();
  t->resumedAt.push_back(static_cast<int>(Time::fixedStepCount()));
}

TEST_F(RoutineTest, FixedWaitResumesInsideTheNextFixedStep) {
  bool inFixed = false;
  // Half of a 0.1 s frame, so a single frame has room for more than one step; the routine must
  // resume in the first.
  Time::SetFixedDeltaTime(0.05f);
  host->StartCoroutine(WaitFixed(&trace, &inFixed));
  Frames(1);
  EXPECT_TRUE(inFixed);
  EXPECT_EQ(trace.resumedAt, (std::vector<int>{1}));
}

Routine WaitFlag(Trace* t, const bool* flag) {
  co_await WaitUntil([flag] { return *flag; });
  t->resumedAt.push_back(Time::frameCount());
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHolds) {
  bool flag = false;
  host->StartCoroutine(WaitFlag(&trace, &flag));
  Frames(3);
  EXPECT_TRUE(trace.resumedAt.empty());
  // Set between frames 3 and 4, so the check in frame 4 is the first that can see it.
  flag = true;
  Frames(2);
  EXPECT_EQ(trace.resumedAt, (std::vector<int>{4}));
}

// The url is taken by value, as the coroutine frame then owns its copy. The caller passes a
// temporary that is gone once the start statement ends, while the routine lives on.
Routine Fetch(std::string url, std::string* body, bool* done) {
  auto request = Http::Get(url, 5);
  request->Send();
  co_await WaitForRequest(request);
  *body = request->Response().body;
  *done = true;
}

TEST_F(RoutineTest, WaitForRequestResumesWhenTheRequestIsDone) {
  TestSupport::LoopbackHttpServer server;
  server.Route("/hello", TestSupport::HttpRoute::Answer(200, "hi there"));
  std::string body;
  bool done = false;
  host->StartCoroutine(Fetch(server.Url("/hello"), &body, &done));
  // The answer arrives over a real socket while frames take almost no time, so each round sleeps.
  // 500 rounds of 10 ms bound the wait to about 5 s when no answer comes.
  for (int i = 0; i < 500 && !done; ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(body, "hi there");
}

struct StopCase {
  const char* name;
  void (*stop)(Host*);
};
// Test lists show the case by its name.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, EndsWithItsOwnerAndDestroysItsLocals) {
  host->StartCoroutine(Loop(&trace));
  // Another object's routine, started after, goes on.
  auto* bystander = GameObject::Create("bystander")->AddComponent<Host>();
  bystander->StartCoroutine(Loop(&other));
  Frames(2);
  GetParam().stop(host);
  Frames(1);  // a destroy completes at the end of the frame
  // Copied after the stop has taken effect instead of being written out, because a destroy that
  // completes at the end of the frame may still let the routine resume in it.
  const auto resumed = trace.resumedAt;
  Frames(3);
  EXPECT_EQ(trace.resumedAt, resumed);
  EXPECT_TRUE(trace.destroyed);
  // The frames add up to 2 + 1 + 3 = 6, and the bystander must not miss one.
  EXPECT_EQ(other.resumedAt, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(RoutineScheduler::count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Owners, RoutineStopTest,
                         ::testing::Values(StopCase{"disabled", [](Host* h) { h->SetEnabled(false); }},
                                           StopCase{"deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
                                           StopCase{"componentDestroyed", [](Host* h) { Object::Destroy(h); }},
                                           StopCase{"objectDestroyed", [](Host* h) { Object::Destroy(h->gameObject()); }},
                                           StopCase{"stopAll", [](Host* h) { h->StopAllCoroutines(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
  Coroutine first = host->StartCoroutine(Loop(&trace));
  host->StartCoroutine(Loop(&other));
  Frames(1);
  host->StopCoroutine(first);
  EXPECT_FALSE(RoutineScheduler::IsRunning(first));
  Frames(2);
  EXPECT_EQ(trace.resumedAt, (std::vector<int>{1}));
  EXPECT_EQ(other.resumedAt, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  Coroutine c = host->StartCoroutine(Loop(&trace));
  EXPECT_FALSE(c);
  EXPECT_EQ(Count(LogType::Error), 1);
  EXPECT_EQ(RoutineScheduler::count(), 0u);
}

TEST_F(RoutineTest, StartOnAComponentWithoutAnObjectIsRefused) {
  // Made directly and not through AddComponent, so it belongs to no game object.
  Host unattached;
  EXPECT_FALSE(unattached.StartCoroutine(Loop(&trace)));
  EXPECT_EQ(Count(LogType::Error), 1);
  EXPECT_EQ(RoutineScheduler::count(), 0u);
}

Routine Inner(Trace* t) {
  co_await NextFrame();
  co_await NextFrame();
  t->resumedAt.push_back(Time::frameCount());
}

Routine Immediate(Trace* t) {
  t->resumedAt.push_back(-1);
  co_return;
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedToItsEnd) {
  // Inner waits twice, so frame 1 leaves it at its second wait and frame 2 ends it.
  host->StartCoroutine(AwaitTwice(&trace, Inner));
  Frames(1);
  EXPECT_FALSE(trace.ended);
  Frames(1);
  EXPECT_EQ(trace.resumedAt, (std::vector<int>{2}));
  EXPECT_TRUE(trace.ended);  // the outer one goes on in the frame the inner one ended

  host->StartCoroutine(AwaitTwice(&other, Immediate));
  EXPECT_TRUE(other.ended);  // an inner routine without waits does not cost a frame
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheInnerOne) {
  Coroutine outer = host->StartCoroutine(AwaitTwice(&trace, Loop));
  // The outer and the inner routine are counted separately, though only the outer one was started
  // by the host.
  EXPECT_EQ(RoutineScheduler::count(), 2u);
  host->StopCoroutine(outer);
  EXPECT_EQ(RoutineScheduler::count(), 0u);
  // The sentinel lives in the inner frame, so this proves that stopping the outer one destroyed
  // that too.
  EXPECT_TRUE(trace.destroyed);
}

Routine Throws(Trace* t) {
  LocalSentinel s(t);
  co_await NextFrame();
  // Thrown after a wait, so it surfaces while the scheduler resumes the routine and not in the
  // code that started it.
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ThrowingRoutineIsReportedAndEnds) {
  host->StartCoroutine(Throws(&trace));
  host->StartCoroutine(Loop(&other));
  Frames(2);
  EXPECT_EQ(Count(LogType::Exception), 1);
  EXPECT_TRUE(trace.destroyed);
  // The throw happens in frame 1, and the other routine must still get its turn in that same
  // frame.
  EXPECT_EQ(other.resumedAt, (std::vector<int>{1, 2}));
  EXPECT_EQ(RoutineScheduler::count(), 1u);
}

Routine SelfStopping(Host* h, Trace* t) {
  LocalSentinel s(t);
  co_await NextFrame();
  // This coroutine is executing at this moment, so its frame cannot be destroyed yet; the next
  // line still uses its parameters.
  h->StopAllCoroutines();
  t->resumedAt.push_back(Time::frameCount());  // runs on to the next wait
  co_await NextFrame();
  // The -1 would show up in the trace if the routine were resumed after its stop.
  t->resumedAt.push_back(-1);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
  host->StartCoroutine(SelfStopping(host, &trace));
  Frames(3);
  EXPECT_EQ(trace.resumedAt, (std::vector<int>{1}));
  EXPECT_TRUE(trace.destroyed);
}

}  // namespace
