// Tween timelines on the simulated clock: eases at known points, sequences of tweens,
// intervals and callbacks, loops, completion steps, property tweens on a component.
#include <cmath>
#include <map>
#include <unordered_set>

#include "CoreTestSupport.h"
#include "Core/RectTransform.h"
#include "Tween/EaseCurve.h"
#include "Tween/TransformTweens.h"
#include "Tween/Tweens.h"

using namespace Engine;
using namespace EngineTests;

namespace {

// One point on an ease: at time t the curve must give expected.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesPassThroughKnownPoints) {
  // The points are chosen to be easy to work out by hand. InCirc at 0.6 is 1 - sqrt(1 - 0.36) =
  // 0.2, and InOutQuart at 0.25 is half of 0.5 to the fourth. InBack is negative and OutElastic
  // above 1 because these eases leave the 0..1 range on the way.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InOutQuart, 0.25f, 0.0625f / 2}, {Ease::InOutQuart, 0.75f, 1 - 0.0625f / 2},
      {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InExpo, 0.5f, 1.0f / 32}, {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
      {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
  // Walks the enum by number up to InOutBounce, so an ease added after that one would not be
  // checked here.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5) << "ease " << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5) << "ease " << e;
  }
}

TEST(EaseTest, KeyframeCurveFollowsItsTangentsOrSegments) {
  const EaseCurve linear = EaseCurve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), 0.0f);  // holds the last key

  // Tangents of 1 on a straight line give the line; flat tangents give smoothstep.
  const EaseCurve straight({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
  EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6);
  const EaseCurve smooth({{1.0f, 1.0f}, {0.0f, 0.0f}});  // unsorted keys are sorted
  // Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6);
  // A curve without keys returns the time unchanged.
  EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.4f), 0.4f);
}

class TweenTimelineTest : public EngineTest {
 protected:
  // A linear 0..1 tween noting "<label>=<value>" for every step.
  Tween Track(const std::string& label, float duration) {
    return Tweens::Value(0, 1, duration, [this, label](float v) { values[label] = v; }).SetEase(Ease::Linear);
  }
  // Keeps the latest value for each label. A label that is absent has not stepped yet; tests check
  // this with count(), because operator[] would insert a 0.
  std::map<std::string, float> values;
  std::vector<std::string> journal;
};

TEST_F(TweenTimelineTest, EaseCurveShapesATween) {
  float seen = -1;
  // The curve peaks at half time, so at 0.3 it has risen to 0.3 / 0.5 = 0.6, which is 6 on the
  // 0..10 range.
  Tweens::Value(0, 10, 1.0f, [&](float v) { seen = v; }).SetEase(EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 1}}));
  Frames(3);
  EXPECT_NEAR(seen, 6.0f, 1e-4);
}

TEST_F(TweenTimelineTest, SequencePlaysAppendedJoinedIntervalsAndCallbacksInTimeOrder) {
  Sequence seq = Tweens::MakeSequence();
  // The timeline this builds: a from 0 to 0.4 with b beside it from 0 to 0.2, a callback at 0.4, a
  // gap until 0.6, then c until 0.8. InsertCallback takes an absolute time, so it runs first
  // although it is added last, and it does not lengthen the sequence.
  seq.Append(Track("a", 0.4f))
      .Join(Track("b", 0.2f))
      .AppendCallback([this] { journal.push_back("after a"); })
      .AppendInterval(0.2f)
      .Append(Track("c", 0.2f))
      .InsertCallback(0.1f, [this] { journal.push_back("at 0.1"); });
  seq.OnComplete([this] { journal.push_back("done"); });
  EXPECT_FLOAT_EQ(seq.duration(), 0.8f);

  Frames(1);  // 0.1
  EXPECT_NEAR(values["a"], 0.25f, 1e-4);
  EXPECT_NEAR(values["b"], 0.5f, 1e-4);
  // A child whose turn has not come is not stepped at all, not even with its start value.
  EXPECT_EQ(values.count("c"), 0u);
  EXPECT_EQ(journal, (std::vector<std::string>{"at 0.1"}));
  Frames(3);  // 0.4: a ends, the callback after it runs
  EXPECT_NEAR(values["a"], 1.0f, 1e-4);
  EXPECT_NEAR(values["b"], 1.0f, 1e-4);
  EXPECT_EQ(journal.back(), "after a");
  Frames(3);  // 0.7: c is halfway after the interval
  EXPECT_NEAR(values["c"], 0.5f, 1e-4);
  EXPECT_TRUE(seq.IsActive());
  Frames(1);
  EXPECT_NEAR(values["c"], 1.0f, 1e-4);
  EXPECT_EQ(journal, (std::vector<std::string>{"at 0.1", "after a", "done"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(Tweens::activeCount(), 0u);  // its tweens went with it
}

TEST_F(TweenTimelineTest, SequenceLoopsRestartOrGoBack) {
  Sequence restart = Tweens::MakeSequence();
  int callbacks = 0;
  restart.Append(Track("r", 0.2f)).AppendCallback([&] { ++callbacks; }).SetLoops(3);
  Sequence yoyo = Tweens::MakeSequence();
  yoyo.Append(Track("y", 0.2f)).SetLoops(2, LoopType::Yoyo);
  // Both read 0.5 here although one is rising and the other falling; the next frame tells them
  // apart, when the yoyo reaches 0.
  Frames(3);  // 0.3: second loop of each, halfway
  EXPECT_NEAR(values["r"], 0.5f, 1e-4);
  EXPECT_NEAR(values["y"], 0.5f, 1e-4);
  EXPECT_EQ(callbacks, 1);
  Frames(1);  // 0.4: yoyo is back at the start and done
  EXPECT_NEAR(values["y"], 0.0f, 1e-4);
  EXPECT_FALSE(yoyo.IsActive());
  Frames(2);
  // The callback at the end of the timeline runs once for each of the three loops.
  EXPECT_EQ(callbacks, 3);
  EXPECT_FALSE(restart.IsActive());
}

TEST_F(TweenTimelineTest, KillingASequenceWithCompletionRunsTheRestOfItsTimeline) {
  Sequence seq = Tweens::MakeSequence();
  seq.Append(Track("a", 1.0f)).AppendCallback([this] { journal.push_back("cb"); }).Append(Track("b", 1.0f));
  seq.OnComplete([this] { journal.push_back("done"); });
  Frames(2);
  // Killed at 0.2, while a is still running and b has not begun. Completing must bring both to
  // their ends and run the callback between them before the sequence's own completion.
  seq.Kill(true);
  EXPECT_FLOAT_EQ(values["a"], 1.0f);
  EXPECT_FLOAT_EQ(values["b"], 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"cb", "done"}));

  Sequence quiet = Tweens::MakeSequence();
  quiet.Append(Track("q", 1.0f)).AppendCallback([this] { journal.push_back("never"); });
  Frames(2);
  // A plain kill leaves q where it was, near 0.2, and drops the callback that was still ahead.
  quiet.Kill();
  Frames(20);
  EXPECT_LT(values["q"], 0.5f);
  EXPECT_EQ(journal.back(), "done");
}

// A child's completion that appends to its own sequence grows the child list the sequence is
// walking: the appended tweens must play after it, and the sequence ends after them.
TEST_F(TweenTimelineTest, AChildsCompletionMayAppendToItsOwnSequence) {
  struct Case {
    const char* name;
    bool firstIsLast;  // the child that appends ends the sequence as it was
  };
  const Case cases[] = {{"from the middle", false}, {"from the end", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    values.clear();
    journal.clear();
    Sequence seq = Tweens::MakeSequence();
    // The captured copy of the handle refers to the same sequence, so the calls below change the
    // one that is being stepped. The joins come before the append because a join runs beside the
    // last appended tween: after it they would run with "appended" and joined7 would not be
    // finished at the check below.
    seq.Append(Track("first", 0.2f).OnComplete([this, seq]() mutable {
      journal.push_back("first done");
      // Several at once, so the list reallocates under the walk.
      for (int i = 0; i < 8; ++i) seq.Join(Track("joined" + std::to_string(i), 0.2f));
      seq.Append(Track("appended", 0.2f).OnComplete([this] { journal.push_back("appended done"); }));
    }));
    if (!c.firstIsLast) seq.Append(Track("second", 0.2f));
    seq.OnComplete([this] { journal.push_back("sequence done"); });

    Frames(2);  // 0.2: first ends and appends
    EXPECT_EQ(journal, (std::vector<std::string>{"first done"}));
    EXPECT_TRUE(seq.IsActive());
    // With "second" present, it and the joined tweens take 0.2 to 0.4 and the appended one 0.4 to
    // 0.6, so three frames lead to 0.5, its middle. Without it the appended one takes 0.2 to 0.4
    // and a single frame is enough.
    Frames(c.firstIsLast ? 1 : 3);  // halfway through the appended one, after "second" if any
    EXPECT_NEAR(values["appended"], 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(values["joined7"], 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(values["appended"], 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first done", "appended done", "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 0u);
  }
}

TEST_F(TweenTimelineTest, KillWithCompletionFromItsOwnCompletionReportsTheEndOnce) {
  std::vector<float> seen;
  Tween t = Tweens::Value(0, 1, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  int completions = 0;
  // Completing a tween from inside its own completion must not run that completion again, or this
  // would recurse. The same is tried on a free tween, on a child and on a sequence, each with a
  // counter that has to stay at 1.
  t.OnComplete([&] {
    ++completions;
    t.Kill(true);
  });
  Sequence seq = Tweens::MakeSequence();
  Tween child = Track("child", 0.2f);
  int childCompletions = 0;
  child.OnComplete([&] {
    ++childCompletions;
    child.Kill(true);  // a child may end itself too; the sequence goes on
  });
  seq.Append(child).Append(Track("after", 0.2f));
  int seqCompletions = 0;
  seq.OnComplete([&] {
    ++seqCompletions;
    seq.Kill(true);
  });

  Frames(4);
  // The exact list also shows that the nested kill does not send the end value a second time.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(childCompletions, 1);
  EXPECT_FLOAT_EQ(values["after"], 1.0f);
  EXPECT_EQ(seqCompletions, 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTimelineTest, CompletionStepsAppendAndOnCompleteReplaces) {
  Tween t = Track("t", 0.2f).OnComplete([this] { journal.push_back("replaced"); });
  // OnComplete drops whatever was set before, while AddOnComplete queues behind it, so "replaced"
  // must not appear in the journal.
  t.OnComplete([this] { journal.push_back("first"); })
      .AddOnComplete([this] { journal.push_back("second"); })
      .AddOnComplete([this] { journal.push_back("third"); });
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TweenTimelineTest, DelayLoopsAndTimeScaleCombine) {
  int steps = 0;
  // The time scale slows the delay as well as the loops: a frame adds 0.05 of tween time, so the
  // 0.2 delay takes four frames. After ten frames 0.5 has passed, 0.3 of it beyond the delay,
  // which is one forward loop of 0.2 and half of the backward one. The delay is not repeated
  // before that second loop.
  Tween t = Track("t", 0.2f).SetDelay(0.2f).SetLoops(-1, LoopType::Yoyo).SetTimeScale(0.5f).OnStepComplete([&] { ++steps; });
  Frames(3);  // 0.15 of tween time: still in the delay
  EXPECT_EQ(values.count("t"), 0u);
  Frames(7);  // 0.3 past the delay: into the backward loop
  EXPECT_NEAR(values["t"], 0.5f, 1e-4);
  EXPECT_EQ(steps, 1);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Frames(5);
  EXPECT_NEAR(values["t"], 0.5f, 1e-4);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());  // endless
}

TEST_F(TweenTimelineTest, HandlesWorkInASetAndCompareById) {
  Tween a = Track("a", 1.0f);
  Tween b = Track("b", 1.0f);
  // Equal handles hash alike, so the repeated a is stored once. A killed handle can still be
  // looked at and erased.
  std::unordered_set<Tween> running{a, b, a};
  EXPECT_EQ(running.size(), 2u);
  EXPECT_TRUE(running.count(a));
  a.Kill();
  std::erase_if(running, [](const Tween& t) { return !t.IsActive(); });
  EXPECT_EQ(running, (std::unordered_set<Tween>{b}));
  // Each t is a copy of the stored handle, yet the change shows through b because both name the
  // same tween.
  for (Tween t : running) t.SetTimeScale(2.0f);
  EXPECT_FLOAT_EQ(b.timeScale(), 2.0f);
}

// A component with a property, as the view's transforms and graphics have.
struct Fader : Script<Fader> {
  // The tween gets this getter and the setter as member pointers: one reads the start value, the
  // other writes each step.
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  float alpha_ = 1.0f;
};

TEST_F(TweenTimelineTest, PropertyTweenStartsFromTheValueAtItsStartAndDiesWithItsTarget) {
  auto* f = GameObject::Create("f")->AddComponent<Fader>();
  f->SetAlpha(0.8f);
  // The start value is read when the delay ends, not here. Had 0.8 been taken now, halfway would
  // be 0.4 instead of the 0.2 expected below.
  Tween t = Tweens::To(f, &Fader::alpha, &Fader::SetAlpha, 0.0f, 0.4f).SetEase(Ease::Linear).SetDelay(0.1f);
  f->SetAlpha(0.4f);  // changed before the tween starts: it starts from here
  Frames(1);
  EXPECT_FLOAT_EQ(f->alpha(), 0.4f);
  Frames(2);  // 0.2 past the delay: halfway
  EXPECT_NEAR(f->alpha(), 0.2f, 1e-4);
  int calls = 0;
  t.OnKill([&] { ++calls; }).AddOnComplete([&] { ++calls; });
  // No SetLink was called: a property tween is bound to its target's object by itself. Its
  // callbacks are dropped with it, so the shared counter stays at 0 even past the time the tween
  // would have ended.
  Object::Destroy(f->gameObject());
  Frames(1);
  EXPECT_FALSE(t.IsActive());
  Frames(5);
  EXPECT_EQ(calls, 0);
  // A null target gives the empty handle, id 0; the cast only gives the null a type to deduce
  // from.
  EXPECT_EQ(Tweens::To(static_cast<Fader*>(nullptr), &Fader::alpha, &Fader::SetAlpha, 0.0f, 1.0f).id(), 0u);
}

TEST_F(TweenTimelineTest, TransformPropertiesTweenFromWhereTheyAreHalfwayAtHalfTime) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* go = GameObject::Create("go", parent);
  RectTransform* rect = RectTransform::Ensure(*go);
  rect->SetAnchoredPosition({2, 2});
  Transform* plain = GameObject::Create("plain", parent)->transform();
  plain->SetLocalPosition({1, 1, 0});

  struct Case {
    const char* name;
    // A function rather than a ready tween, so that each tween is made in its own turn and starts
    // from what the earlier cases left behind.
    std::function<Tween()> start;
    std::function<Vector3()> read;
    Vector3 halfway;
  };
  // The order matters, because the cases share rect and plain. "position" is in world space: the
  // parent stands at x = 10 and the local move ended at (3, 5), so it runs from (13, 5) to (13, 1)
  // and is at (13, 3) halfway.
  const Case cases[] = {
      {"anchoredPosition", [&] { return TransformTweens::AnchoredPosition(rect, {4, 6}, 1); },
       [&] { return Vector3(rect->anchoredPosition(), 0); }, {3, 4, 0}},
      {"anchorMin", [&] { return TransformTweens::AnchorMin(rect, {1, 0}, 1); },
       [&] { return Vector3(rect->anchorMin(), 0); }, {0.75f, 0.25f, 0}},
      {"anchorMax", [&] { return TransformTweens::AnchorMax(rect, {1, 1}, 1); },
       [&] { return Vector3(rect->anchorMax(), 0); }, {0.75f, 0.75f, 0}},
      {"localPosition", [&] { return TransformTweens::LocalPosition(plain, {3, 5, 0}, 1); },
       [&] { return plain->localPosition(); }, {2, 3, 0}},
      {"position", [&] { return TransformTweens::Position(plain, {13, 1, 0}, 1); },
       [&] { return plain->position(); }, {13, 3, 0}},  // from (13, 5): the local move above ended at (3, 5)
      {"localScale", [&] { return TransformTweens::LocalScale(plain, {3, 0, 1}, 1); },
       [&] { return plain->localScale(); }, {2, 0.5f, 1}},
      {"rotationZ", [&] { return TransformTweens::LocalRotationZ(plain, 90, 1); },
       [&] { return Vector3(0, 0, plain->localEulerAngles().z); }, {0, 0, 45}},
  };
  for (const auto& c : cases) {
    Tween t = c.start().SetEase(Ease::Linear);
    Frames(5);
    const Vector3 v = c.read();
    EXPECT_NEAR(v.x, c.halfway.x, 1e-3) << c.name;
    EXPECT_NEAR(v.y, c.halfway.y, 1e-3) << c.name;
    EXPECT_NEAR(v.z, c.halfway.z, 1e-3) << c.name;
    // Completing, not just killing, puts the property at its target, which the "position" case
    // counts on.
    t.Kill(true);
  }
  // With no target there is nothing to animate, and the returned handle is simply inactive.
  EXPECT_FALSE(TransformTweens::LocalScale(nullptr, {1, 1, 1}, 1).IsActive());
}

}  // namespace
