/*
 * Runs single tweens frame by frame on a simulated clock and checks their values, callbacks and
 * lifetime. The fixture's Make builds a linear 0..1 tween that appends each value to a list and
 * counts completions, so a test advances frames and then reads those two. The expected numbers
 * rest on Frames stepping 0.1 s at a time: five frames of a 1 s tween give 0.5. Other cases cover
 * the ways a tween can end, by running out, being killed or losing the object it is linked to.
 */
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <stdexcept>
#include <vector>

#include "CoreTestSupport.h"
#include "Tween/Tweens.h"

using namespace Engine;
using namespace EngineTests;

namespace {

class TweenTest : public EngineTest {
 protected:
  // A linear tween of 0..1 recording its values and completions.
  Tween Make(float duration) {
    return Tweens::Value(0.0f, 1.0f, duration, [this](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completed; });
  }
  // Returns -1 while nothing was recorded, a value outside the tween's 0..1 range.
  float Last() const { return values.empty() ? -1.0f : values.back(); }
  std::vector<float> values;
  int completed = 0;
};

TEST_F(TweenTest, RunsOverItsDurationAndCompletesOnce) {
  Tween t = Make(1.0f);
  EXPECT_TRUE(t.IsActive());
  Frames(5);
  EXPECT_NEAR(Last(), 0.5f, 1e-4);
  Frames(4);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Last(), 1.0f);
  EXPECT_FALSE(t.IsActive());
  Frames(3);
  EXPECT_EQ(completed, 1);
  // One value a frame: the start value 0 is not reported, and nothing follows the end.
  EXPECT_EQ(values.size(), 10u);
}

TEST_F(TweenTest, FirstAdvancesInTheFrameAfterItWasMade) {
  struct Maker : Script<Maker> {
    TweenTest* test = nullptr;
    Tween made;
    void Update() override {
      // A default handle has id 0, so the tween is made in the first Update only. Being made
      // inside a frame, it must not advance in that same frame.
      if (!made.id()) made = Tweens::Value(0, 1, 0.2f).SetEase(Ease::Linear);
    }
  };
  auto* m = GameObject::Create("m")->AddComponent<Maker>();
  Frames(1);
  EXPECT_FLOAT_EQ(m->made.elapsed(), 0.0f);
  Frames(1);
  EXPECT_NEAR(m->made.elapsed(), 0.1f, 1e-5);
}

struct SpeedCase {
  const char* name;
  float speed;
  // The first frame whose scaled time reaches 1 s: at speed 1.5 six frames give 0.9 and the
  // seventh 1.05, so 7.
  int framesToComplete;  // of 0.1 s, for a 1 s tween
};
// Test lists show the case by its name.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class TweenSpeedTest : public TweenTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TweenSpeedTest, SpeedFactorScalesItsTime) {
  Make(1.0f).SetTimeScale(GetParam().speed);
  // Stops one frame short, so that completing too early fails as well as too late.
  Frames(GetParam().framesToComplete - 1);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Factors, TweenSpeedTest,
                         ::testing::Values(SpeedCase{"normal", 1.0f, 10}, SpeedCase{"oneAndHalf", 1.5f, 7},
                                           SpeedCase{"triple", 3.0f, 4}, SpeedCase{"half", 0.5f, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, SpeedCanChangeMidwayAndZeroHoldsIt) {
  Tween t = Make(1.0f);
  Frames(2);  // 0.2
  // A scale of zero acts as a pause: the tween stays alive at 0.2 and goes on from there once the
  // scale is raised.
  t.SetTimeScale(0.0f);
  EXPECT_FALSE(t.IsPlaying());
  Frames(10);
  EXPECT_NEAR(t.elapsed(), 0.2f, 1e-5);
  t.SetTimeScale(2.0f);
  Frames(3);  // +0.6
  EXPECT_NEAR(Last(), 0.8f, 1e-4);
  EXPECT_FLOAT_EQ(t.timeScale(), 2.0f);
  Frames(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillWithoutCompletingStopsSilently) {
  int killed = 0;
  Tween t = Make(1.0f).OnKill([&] { ++killed; });
  Frames(3);
  const auto before = values;
  t.Kill();
  Frames(10);
  EXPECT_EQ(values, before);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  Tween t = Make(1.0f);
  Frames(3);
  // The last value and the completion arrive within this call, not in a later frame.
  t.Kill(true);
  EXPECT_FLOAT_EQ(Last(), 1.0f);
  EXPECT_EQ(completed, 1);
  Frames(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTheTimeScale) {
  // With game time stopped, just the tween set to unscaled updates gets its five frames of 0.1 s
  // and completes.
  Time::SetTimeScale(0.0f);
  Tween scaled = Tweens::Value(0, 1, 0.5f);
  Make(0.5f).SetUpdate(true);
  Frames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FLOAT_EQ(scaled.elapsed(), 0.0f);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
  GameObject* go = GameObject::Create("target");
  int killed = 0;
  Tween t = Make(1.0f).SetLink(go).OnKill([&] { ++killed; });
  Frames(2);
  Object::Destroy(go);
  Frames(1);
  EXPECT_FALSE(t.IsActive());
  Frames(10);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 0);  // no callback of a tween bound to a destroyed object runs
  EXPECT_EQ(Tweens::activeCount(), 0u);
}

// Tweens linked to A and B, one relinked from A to B, one linked to nothing; each case ends
// some of them and names the ones left, and which callbacks ran.
TEST_F(TweenTest, KillingByLinkedObjectOrAllEndsJustThoseTweens) {
  struct Case {
    const char* name;
    std::function<void(GameObject* a)> kill;
    std::vector<std::string> left;
    std::vector<std::string> killed;     // OnKill ran
    std::vector<std::string> completed;  // OnComplete ran
  };
  // Creation order, which the expected lists must follow too, since they are compared element by
  // element.
  const std::vector<std::string> all{"a1", "a2", "b", "moved", "free"};
  const Case cases[] = {
      {"KillLinked", [](GameObject* a) { Tweens::KillLinked(a); }, {"b", "moved", "free"}, {"a1", "a2"}, {}},
      {"destroying the object", [](GameObject* a) { Object::DestroyImmediate(a); }, {"b", "moved", "free"}, {}, {}},
      {"KillAll", [](GameObject*) { Tweens::KillAll(); }, {}, all, {}},
      {"KillAll completing", [](GameObject*) { Tweens::KillAll(true); }, {}, all, all},
      {"KillLinked(null)", [](GameObject*) { Tweens::KillLinked(nullptr); }, all, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    const Ref<GameObject> aRef(a);
    std::map<std::string, Tween> tweens;
    std::vector<std::string> killed, completed;
    for (const std::string& name : all) {
      tweens[name] = Tweens::Value(0, 1, 1.0f)
                         .OnKill([&killed, name] { killed.push_back(name); })
                         .OnComplete([&completed, name] { completed.push_back(name); });
    }
    tweens["a1"].SetLink(a);
    tweens["a2"].SetLink(a);
    tweens["b"].SetLink(b);
    // The second link replaces the first, so "moved" must outlive whatever is done to a.
    tweens["moved"].SetLink(a).SetLink(b);
    Frames(1);
    c.kill(a);
    std::vector<std::string> left;
    for (const std::string& name : all) {
      if (tweens[name].IsActive()) left.push_back(name);
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(killed, c.killed);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(Tweens::activeCount(), c.left.size());
    // Clears the survivors so the next case's activeCount starts from zero. The Ref check is
    // needed because one case has already destroyed a.
    Tweens::KillAll();
    Object::DestroyImmediate(b);
    if (aRef) Object::DestroyImmediate(aRef.Get());
  }
}

TEST_F(TweenTest, DelayHoldsTheStart) {
  // The delay comes on top of the duration: 0.3 + 0.5 is eight frames, and during the first three
  // not even the start value is reported.
  Make(0.5f).SetDelay(0.3f);
  Frames(3);
  EXPECT_TRUE(values.empty());
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndEndlessLoopsRestart) {
  int steps = 0;
  Make(0.5f).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  Frames(7);
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(Last(), 0.6f, 1e-4);  // 0.2 s into the backward loop
  Frames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(Last(), 0.0f, 1e-5);

  values.clear();
  completed = 0;
  Tween endless = Make(0.2f).SetLoops(-1);
  // Ten frames are 1 s, five loops of 0.2 s; an endless tween counts loops but does not complete.
  Frames(10);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_EQ(endless.completedLoops(), 5);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, SnappingAndEaseShapeTheValue) {
  std::vector<float> snapped;
  Tweens::Value(0, 1, 1.0f, [&](float v) { snapped.push_back(v); }).SetSnapping(true).SetEase(Ease::Linear);
  Frames(10);
  // Sample i is taken at (i + 1) * 0.1, so index 3 is 0.4 and rounds down to 0.
  ASSERT_EQ(snapped.size(), 10u);
  EXPECT_EQ(snapped[3], 0.0f);
  EXPECT_EQ(snapped[5], 1.0f);  // 0.6 rounds up
  EXPECT_EQ(snapped.back(), 1.0f);

  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  for (Ease e : {Ease::InOutCubic, Ease::OutBack, Ease::OutBounce, Ease::InOutSine}) {
    EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5);
    EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5);
  }
}

TEST_F(TweenTest, ThrowingCallbackIsReportedAndTheTweenGoesOn) {
  // Throws in each of the three frames: three logged exceptions, yet time still advances and the
  // completion runs.
  Tweens::Value(0, 1, 0.3f, [](float) { throw std::runtime_error("update failed"); })
      .OnComplete([this] { ++completed; });
  Frames(3);
  EXPECT_EQ(Count(LogType::Exception), 3);
  EXPECT_EQ(completed, 1);
}

}  // namespace
