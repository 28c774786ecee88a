/*
 * Plays the animations of the small fixture skeleton and checks when completions and events fire,
 * how the pose follows the track time, and what a clone or a hidden view does. Views made by View
 * share one parsed skeleton, while each has its own track. Most tests write callbacks into a
 * journal together with the track time at the moment of the call, so one comparison covers both
 * order and timing. A frame is 0.1 s unless scaled, so "wave" takes ten frames and "blink" five.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ContentFolderFixture.h"
#include "Animation/AnimationAsset.h"
#include "Animation/SkeletonAnimation.h"
#include "Assets/AssetStore.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Runtime/Time.h"
#include "SkeletonFixture.h"

using Engine::SkeletonAnimation;
using Engine::SkeletonData;

namespace {

class SkeletonAnimationTest : public EngineTests::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    data_ = SkeletonData::Parse(EngineTests::kSkeletonJson);
  }

  // Each call makes a new object, so a test can run several views side by side on the same data.
  SkeletonAnimation* View(SkeletonAnimation::Settings settings = {}) {
    return Engine::GameObject::Create("Hero")->AddComponent<SkeletonAnimation>(data_, settings);
  }

  // Notes "<label>@<track time>" on the journal.
  std::function<void()> Note(SkeletonAnimation* view, const std::string& label) {
    // The time is read when the callback runs, not when it is made. It is that of the view's
    // current entry, which need not be the one the callback was given for.
    return [this, view, label] { journal_.push_back(label + "@" + Time(view)); };
  }
  static std::string Time(SkeletonAnimation* view) {
    char text[16];
    // Gives -1.0 when the track is empty. One decimal hides the rounding that builds up over many
    // 0.1 s steps, so the text can be compared exactly.
    std::snprintf(text, sizeof text, "%.1f", view->state().current() ? view->state().current()->trackTime() : -1.0);
    return text;
  }

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::string> journal_;
};

}  // namespace

TEST_F(SkeletonAnimationTest, OnceCompletesOnceAndALoopAtEveryEnd) {
  SkeletonAnimation* once = View();
  SkeletonAnimation* looped = View();
  once->SetAnimation("wave", false, Note(once, "once"));
  looped->SetAnimation("blink", true, Note(looped, "loop"));
  // At 0.9 s only the first end of "blink" has passed; the tenth frame brings both views to 1.0 s.
  Frames(9);
  EXPECT_TRUE(journal_ == std::vector<std::string>{"loop@0.5"});
  Frames(1);
  EXPECT_EQ(journal_.back(), "loop@1.0");
  EXPECT_EQ(journal_[1], "once@1.0");
  EXPECT_TRUE(once->state().current()->IsComplete());
  Frames(20);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "once@1.0"), 1);
  // One note from the single play and six from the loop. The track time of a loop goes on growing
  // and does not wrap.
  EXPECT_EQ(journal_.size(), 7u) << "blink completed at 0.5, 1, ..., 3 s";
  EXPECT_NEAR(once->pose().FindBone("arm")->worldRotation(), 90.0f, 1e-4) << "a finished animation holds its end";
}

TEST_F(SkeletonAnimationTest, ALoopingTrackPosesAtItsTimeWithinTheLoop) {
  SkeletonAnimation* view = View();
  view->SetAnimation("wave", true);
  Frames(5);
  const float firstPass = view->pose().FindBone("arm")->worldRotation();
  EXPECT_NEAR(firstPass, 45.0f, 1e-3) << "half way through the turn";
  Frames(10);  // 1.5 s: half way through the second loop
  EXPECT_NEAR(view->pose().FindBone("arm")->worldRotation(), firstPass, 1e-3) << "the pose wraps with the loop";
  // 1.8 s in all: 0.8 of the second pass, and 0.8 x 90 = 72 degrees.
  Frames(3);
  EXPECT_NEAR(view->pose().FindBone("arm")->worldRotation(), 72.0f, 1e-3) << "and keeps moving";
}

// Within a frame, what was passed is reported in order of time: at 1.0 s first the event at the
// end, then the completion, then the next pass's event at 0. The fixture lists its events out of
// order, so the order seen here cannot come from the file.
TEST_F(SkeletonAnimationTest, EventsFireAsTheirTimesPassAndBeforeTheCompletionAtTheSameTime) {
  SkeletonAnimation* view = View();
  auto entry = view->SetAnimation("wave", true, Note(view, "complete"));
  entry->OnEvent([&](const Engine::EventData& e) { journal_.push_back(e.name + "@" + Time(view)); });
  int stateEvents = 0;
  view->state().EventFired().Add([&](const Engine::TrackEntry&, const Engine::EventData&) { ++stateEvents; });
  Frames(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"start@0.1"}));
  Frames(2);
  EXPECT_EQ(journal_.back(), "mid@0.3");
  Frames(7);
  EXPECT_EQ(journal_, (std::vector<std::string>{"start@0.1", "mid@0.3", "end@1.0", "complete@1.0", "start@1.0"}));
  Frames(1);
  // The frame goes from 1.1 s to 2.1 s and passes 1.25 s and 2.0 s. All four notes read 2.1
  // because the track has already moved when the callbacks run.
  view->SetTimeScale(10.0f);  // one frame passes a whole loop: all of it, in order
  Frames(1);
  EXPECT_EQ(std::vector<std::string>(journal_.end() - 4, journal_.end()),
            (std::vector<std::string>{"mid@2.1", "end@2.1", "complete@2.1", "start@2.1"}));
  // Start, mid and end twice and the third start; completions are not events and do not count.
  EXPECT_EQ(stateEvents, 7);
}

// The caller may be waiting for the completion, so a refused animation still calls it, once and
// before SetAnimation returns null. The same holds for a view without any skeleton data.
TEST_F(SkeletonAnimationTest, AnAnimationThatCannotPlayCallsBackAtOnce) {
  SkeletonAnimation* view = View();
  view->SetAnimation("blink", true);
  int calls = 0;
  EXPECT_EQ(view->SetAnimation("fly", false, [&] { ++calls; }), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(view->state().current()->name(), "blink") << "the track keeps what it had";
  EXPECT_FALSE(view->HasAnimation("fly"));
  // An animation without keys or length still counts as present.
  EXPECT_TRUE(view->HasAnimation("pose"));

  SkeletonAnimation* empty = Engine::GameObject::Create("Empty")->AddComponent<SkeletonAnimation>();
  EXPECT_EQ(empty->SetAnimation("wave", false, [&] { ++calls; }), nullptr);
  EXPECT_EQ(calls, 2);
  Frames(3);
  EXPECT_EQ(calls, 2) << "and never again";
  EXPECT_TRUE(empty->SlotQuads().empty());
}

TEST_F(SkeletonAnimationTest, TimeScalesMultiplyAndFreezeStops) {
  struct Case {
    float globalScale, viewScale;
    bool frozen;
    int framesToComplete;  // of 0.1 s; 0: not within 30
  };
  // The two scales multiply: 0.5 x 2 plays at normal speed and needs 10 frames, 1 x 0.5 needs 20.
  // Scale 0 and freezing must never complete.
  const Case cases[] = {{1, 1, false, 10}, {1, 2, false, 5}, {0.5f, 2, false, 10}, {1, 0.5f, false, 20}, {1, 0, false, 0},
                        {1, 1, true, 0}};
  for (const Case& c : cases) {
    // Starts each case afresh: the previous view is gone and the frame count begins at 0 again, so
    // the count noted in the callback is the number of frames the animation took.
    Engine::Application::Shutdown();
    Engine::Time::SetTimeScale(c.globalScale);
    SkeletonAnimation* view = View({.timeScale = c.viewScale});
    view->SetFreeze(c.frozen);
    int frames = 0;
    view->SetAnimation("wave", false, [&] { frames = Engine::Time::frameCount(); });
    Frames(30);
    EXPECT_EQ(frames, c.framesToComplete) << c.globalScale << " x " << c.viewScale << (c.frozen ? " frozen" : "");
  }
  // The scale is global and would otherwise carry over into whatever runs next.
  Engine::Time::SetTimeScale(1);
}

TEST_F(SkeletonAnimationTest, ACloneKeepsItsSettingsButNotTheTrack) {
  SkeletonAnimation* view = View({.startingAnimation = "blink"});
  view->SetTimeScale(1.5f);
  view->SetAlpha(0.25f);
  EXPECT_TRUE(view->SetSkin("gold"));
  // An unknown skin is refused and "gold" stays, as the clone's sprite shows below.
  EXPECT_FALSE(view->SetSkin("silver"));
  int calls = 0;
  view->SetAnimation("wave", false, [&] { ++calls; });
  Frames(2);

  SkeletonAnimation* copy = Engine::Object::Instantiate(view);
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->timeScale(), 1.5f);
  EXPECT_FLOAT_EQ(copy->alpha(), 0.25f);
  EXPECT_EQ(copy->SlotQuads()[0].sprite, "arm_gold");
  ASSERT_NE(copy->state().current(), nullptr);
  EXPECT_EQ(copy->state().current()->name(), "blink") << "it starts with its own starting animation";
  // The original reaches 1.8 s of its "wave" at scale 1.5 and completes it once. A copied callback
  // would have made it two.
  Frames(10);
  EXPECT_EQ(calls, 1) << "the template's callback is not copied";
}

TEST_F(SkeletonAnimationTest, WakingKeepsAnAnimationASiblingSetFirst) {
  // The body view of an actor: its controller wakes first and sets the idle pose.
  struct Controller : Engine::Script<Controller> {
    Engine::Ref<SkeletonAnimation> body;
    void Awake() override { body->SetAnimation("wave", true); }
  };
  Engine::GameObject* actor = Engine::GameObject::Create("Actor");
  // Inactive while it is put together, so that nothing wakes before the controller has its
  // reference to the body. On activation the controller wakes first, being added first, and the
  // view must then not put its starting animation over "wave".
  actor->SetActive(false);
  auto* controller = actor->AddComponent<Controller>();
  controller->body = actor->AddComponent<SkeletonAnimation>(data_, SkeletonAnimation::Settings{.startingAnimation = "blink"});
  actor->SetActive(true);
  EXPECT_EQ(controller->body->state().current()->name(), "wave");
}

// A frame of 1.2 s passes the ends of "blink" at 0.5 and 1.0 s. The first end replaces the entry,
// so the old one reports neither its second end nor its ticks at 0.7 and 1.2 s. The new entry gets
// nothing of the rest of that frame and passes two ends in the next.
TEST_F(SkeletonAnimationTest, ACompletionMayStartTheNextAnimationAndTheOldOneFallsSilent) {
  SkeletonAnimation* view = View();
  int hurtEnds = 0, hurtTicks = 0, idleEnds = 0;
  auto hurt = view->SetAnimation("blink", true, [&] {
    ++hurtEnds;
    view->SetAnimation("blink", true, [&] { ++idleEnds; });
  });
  hurt->OnEvent([&](const Engine::EventData&) { ++hurtTicks; });
  view->SetTimeScale(12.0f);  // 1.2 s a frame: two loops and a part
  Frames(1);
  EXPECT_EQ(hurtEnds, 1) << "its second end in the same frame comes after the replacement";
  EXPECT_EQ(hurtTicks, 1);
  EXPECT_EQ(idleEnds, 0) << "the new entry starts from its beginning";
  Frames(1);
  EXPECT_EQ(idleEnds, 2);
}

TEST_F(SkeletonAnimationTest, ViewsTickInTheAnimationPhaseOnlyWhileActive) {
  // LateUpdate runs after the animation phase: it sees this frame's time.
  struct Reader : Engine::Script<Reader> {
    SkeletonAnimation* view = nullptr;
    std::vector<double>* seen = nullptr;
    void LateUpdate() override { seen->push_back(view->state().current()->trackTime()); }
  };
  std::vector<double> seen;
  SkeletonAnimation* view = View({.startingAnimation = "blink"});
  // The reader sits on the view's own object and stops with it. Two frames, then none while
  // hidden, then one make three readings, the last continuing from 0.2 s.
  auto* reader = view->gameObject()->AddComponent<Reader>();
  reader->view = view;
  reader->seen = &seen;
  Frames(2);
  view->gameObject()->SetActive(false);
  Frames(3);
  view->gameObject()->SetActive(true);
  Frames(1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 0.1, 1e-6);
  EXPECT_NEAR(seen[2], 0.3, 1e-6) << "a hidden view does not move";
}

TEST_F(SkeletonAnimationTest, SkeletonDataLoadsAsAnAsset) {
  Write("skeletons/hero.json", EngineTests::kSkeletonJson);
  Write("skeletons/broken.json", R"({"bones": []})");
  auto hero = Engine::AssetStore::Load<SkeletonData>("skeletons/hero.json");
  // A file that gives no usable skeleton still finishes loading; the failure shows only as a null
  // asset.
  auto broken = Engine::AssetStore::Load<SkeletonData>("skeletons/broken.json");
  Frames(1);
  ASSERT_NE(hero.Asset(), nullptr);
  EXPECT_EQ(hero.Asset()->animations().size(), 3u);
  EXPECT_TRUE(broken.IsDone());
  EXPECT_EQ(broken.Asset(), nullptr);
}

TEST_F(SkeletonAnimationTest, AnAnimationAssetPlaysByItsNameOrCompletesAtOnce) {
  SkeletonAnimation* view = View();
  const Engine::AnimationAsset wave{data_, "wave"};
  const Engine::AnimationAsset missing{data_, "dance"};
  EXPECT_TRUE(wave.IsValid());
  EXPECT_FALSE(missing.IsValid());
  EXPECT_FALSE((Engine::AnimationAsset{nullptr, "wave"}.IsValid()));

  ASSERT_NE(wave.PlayOn(*view, false, Note(view, "wave")), nullptr);
  EXPECT_EQ(view->state().current()->animation().name, "wave");
  // The refused asset leaves "wave" on the track, so its note carries the time of "wave", which is
  // still 0.
  EXPECT_EQ(missing.PlayOn(*view, false, Note(view, "dance")), nullptr);
  EXPECT_TRUE(journal_ == std::vector<std::string>{"dance@0.0"});
  Frames(10);
  EXPECT_EQ(journal_.back(), "wave@1.0");
}
