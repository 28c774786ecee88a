/*
 * Plays hand-made clips on a small tree of objects and checks the pose, the sprite, the clip time
 * and the completion calls after frames of chosen length. SetUp builds the tree and gives the
 * animator two clips; each test then starts one by name, steps the engine with Frames and reads
 * the transforms back. Targets are looked up by path when a clip is played, so tree changes before
 * and after Play have different effects. The curves are linear between keys, which lets the
 * expected values be worked out by hand.
 */
#include "Animation/FrameAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../CoreTestSupport.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "UI/Image.h"

namespace EngineTests {
namespace {

using Engine::FrameAnimator;
using Engine::FrameClip;
using Engine::FrameCurve;
using Engine::FrameProperty;
using Engine::Sprite;
using Engine::Vector3;

// A claw: a body with two fingers and a light. "close" turns the fingers in from +-30 degrees
// to 0 and lowers the body by 1 over 0.5 s; "blink" swaps the light's sprite every 0.2 s and
// pulses its scale over 0.6 s.
class FrameAnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    claw_ = Engine::GameObject::Create("claw");
    left_ = Engine::GameObject::Create("left", Engine::GameObject::Create("fingers", claw_))->transform();
    // Created under the parent of left_, so both fingers share one "fingers" object and the paths
    // "fingers/left" and "fingers/right" resolve from the claw.
    right_ = Engine::GameObject::Create("right", left_->parent()->gameObject())->transform();
    light_ = Engine::GameObject::Create("light", claw_)->AddComponent<Engine::Image>();
    for (auto& s : frames_) s = std::make_shared<Sprite>();
    animator_ = claw_->AddComponent<FrameAnimator>();
    // No length is given here: the clip ends at its last key, 0.5 s. The empty path drives the
    // animator's own object, and the path without a child must not keep the rest of the clip from
    // playing.
    animator_->AddClip(FrameClip{
        .name = "close",
        .curves = {FrameCurve{"fingers/left", FrameProperty::LocalRotation, {{0, {0, 0, 30}}, {0.5f, {0, 0, 0}}}},
                   FrameCurve{"fingers/right", FrameProperty::LocalRotation, {{0, {0, 0, -30}}, {0.5f, {0, 0, 0}}}},
                   FrameCurve{"", FrameProperty::LocalPosition, {{0, {0, 0, 0}}, {0.5f, {0, -1, 0}}}},
                   FrameCurve{"no/such/child", FrameProperty::LocalScale, {{0, {9, 9, 9}}}}},
        .sprites = {}});
    // The length is 0.6 s although the last sprite key is at 0.4 s, so the third sprite also gets
    // its 0.2 s before a loop wraps.
    animator_->AddClip(FrameClip{
        .name = "blink",
        .length = 0.6f,
        .curves = {FrameCurve{"light", FrameProperty::LocalScale, {{0, {1, 1, 1}}, {0.3f, {2, 2, 1}}, {0.6f, {1, 1, 1}}}}},
        .sprites = {{"light", {{0, frames_[0]}, {0.2f, frames_[1]}, {0.4f, frames_[2]}}}}});
  }
  // Brings the angle about z into the range above -180 up to 180, so that a finger at -30 reads as
  // -30 and not as 330.
  float Angle(const Engine::Transform* t) const {
    float z = t->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }

  Engine::GameObject* claw_ = nullptr;
  Engine::Transform* left_ = nullptr;
  Engine::Transform* right_ = nullptr;
  Engine::Image* light_ = nullptr;
  FrameAnimator* animator_ = nullptr;
  std::shared_ptr<Sprite> frames_[3];
};

TEST_F(FrameAnimatorTest, CloseTurnsTheFingersInOnceAndCompletes) {
  int done = 0;
  ASSERT_TRUE(animator_->Play("close", false, [&] { ++done; }));
  EXPECT_NEAR(Angle(left_), 30, 1e-3f) << "the start is set at once";
  // Half of the 0.5 s clip: 30 goes to 15, -30 to -15 and the body's y from 0 to -0.5.
  Frames(1, 0.25f);
  EXPECT_NEAR(Angle(left_), 15, 1e-3f);
  EXPECT_NEAR(Angle(right_), -15, 1e-3f);
  EXPECT_NEAR(claw_->transform()->localPosition().y, -0.5f, 1e-4f);
  EXPECT_EQ(done, 0);
  // The clip time would be 0.55 s, past the end. The pose must stop at the last key rather than
  // run beyond it, and the completion comes in this same frame.
  Frames(1, 0.3f);
  EXPECT_NEAR(Angle(left_), 0, 1e-3f);
  EXPECT_NEAR(claw_->transform()->localPosition().y, -1.0f, 1e-4f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(animator_->isPlaying());
  EXPECT_EQ(animator_->clipName(), "close");
  Frames(5);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(Angle(left_), 0, 1e-3f) << "the last frame holds";
}

// At speed 2 a frame of 0.05 s moves the clip by 0.1 s. The scale then is 1 + 0.1 / 0.3 = 1.333,
// and the sprite is still the one keyed at 0. The fourth step reaches 0.7 s, which wraps to 0.1 s
// and brings the first sprite back.
TEST_F(FrameAnimatorTest, ALoopSwapsSpriteFramesAtItsSpeedAndNeverCompletes) {
  struct Step {
    float dt;
    int frame;
    float scale;
  };
  bool done = false;
  animator_->Play("blink", true, [&] { done = true; });
  EXPECT_EQ(light_->sprite(), frames_[0]);
  animator_->SetSpeed(2.0f);
  // Clip times 0.1, 0.3, 0.5, 0.1 (wrapped), then paused.
  for (const Step& s : {Step{0.05f, 0, 1.333f}, Step{0.1f, 1, 2.0f}, Step{0.1f, 2, 1.333f}, Step{0.1f, 0, 1.333f}}) {
    Frames(1, s.dt);
    EXPECT_EQ(light_->sprite(), frames_[s.frame]) << animator_->time();
    EXPECT_NEAR(light_->transform()->localScale().x, s.scale, 1e-3f) << animator_->time();
  }
  // A negative speed is taken as 0, not as playing backwards: the time stays at 0.1 s while the
  // clip still counts as playing.
  animator_->SetSpeed(-1.0f);
  EXPECT_EQ(animator_->speed(), 0.0f);
  Frames(3);
  EXPECT_NEAR(animator_->time(), 0.1f, 1e-4f);
  EXPECT_FALSE(done);
  EXPECT_TRUE(animator_->isPlaying());
}

// Posed by a share of the clip with speed 0 (a card by its place in a carousel): the pose of
// that time is set at once and held; a loop wraps the share, a single play clamps it; an
// unknown clip changes nothing.
TEST_F(FrameAnimatorTest, PlayAtANormalizedTimeHoldsThatPoseAtSpeedZero) {
  // The speed is set before any clip is played and has to hold across every PlayAt below.
  animator_->SetSpeed(0.0f);
  struct Case {
    const char* clip;
    float at;
    bool loop;
    float clipTime;
  };
  // The share is multiplied by the clip's length. 1.7 of "close" clamps to 1 and gives 0.5 s, -1
  // clamps to 0, and 1.25 of the looping "blink" wraps to 0.25, which is 0.15 s of 0.6.
  for (const Case c : {Case{"close", 0.5f, false, 0.25f}, Case{"close", 1.7f, false, 0.5f}, Case{"close", -1, false, 0},
                       Case{"blink", 1.25f, true, 0.15f}, Case{"blink", 0.5f, true, 0.3f}}) {
    SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.at));
    ASSERT_TRUE(animator_->PlayAt(c.clip, c.at, c.loop));
    // The first pass checks the pose before any frame has run, the later ones that frames do not
    // move it.
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_NEAR(animator_->time(), c.clipTime, 1e-4f);
      if (std::string(c.clip) == "close") {
        EXPECT_NEAR(Angle(left_), 30 - 60 * c.clipTime, 1e-3f);
        EXPECT_NEAR(claw_->transform()->localPosition().y, -2 * c.clipTime, 1e-4f);
      } else {
        // Holds only on the rising half of the pulse, up to 0.3 s: 0.15 s gives 1.5 and 0.3 s
        // gives 2.
        EXPECT_NEAR(light_->transform()->localScale().x, 1 + c.clipTime / 0.3f, 1e-3f);
      }
      Frames(1);
    }
  }
  // The last case left "blink" at half its length; the refused PlayAt below must leave both the
  // clip and its time as they are.
  EXPECT_NEAR(animator_->normalizedTime(), 0.5f, 1e-5f);
  EXPECT_FALSE(animator_->PlayAt("wave", 0.5f));
  EXPECT_EQ(animator_->clipName(), "blink");
  EXPECT_NEAR(animator_->normalizedTime(), 0.5f, 1e-5f);
}

// A refused play completes at once, a replaced one never does, and a completion may itself start
// the next clip or destroy the animator's own object.
TEST_F(FrameAnimatorTest, CompletionsOfRefusedReplacedAndChainedPlays) {
  std::vector<std::string> journal;
  EXPECT_FALSE(animator_->Play("wave", false, [&] { journal.push_back("wave"); }));
  EXPECT_EQ(journal, std::vector<std::string>{"wave"}) << "called at once";

  animator_->Play("blink", false, [&] { journal.push_back("replaced"); });
  // Takes the place of "blink" before any frame has run, so "replaced" must not appear in the
  // journal.
  animator_->Play("close", false, [&] {
    journal.push_back("close");
    animator_->Play("blink", false, [&] {
      journal.push_back("blink");
      Engine::Object::Destroy(claw_);
    });
  });
  // Long enough for the 0.5 s of "close", but not for the 0.6 s of the "blink" it starts as well.
  Frames(6);
  EXPECT_EQ(journal, (std::vector<std::string>{"wave", "close"}));
  Frames(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"wave", "close", "blink"}));
  Frames(3);  // the claw is gone; nothing ticks it
}

TEST_F(FrameAnimatorTest, AThrowingCompletionIsLoggedAndTheOtherAnimatorsStillComplete) {
  // A clone of the whole claw, with its own animator and the same clips, that ticks after the
  // original.
  auto* other = Engine::Object::Instantiate(claw_)->GetComponent<FrameAnimator>();
  int done = 0;
  EXPECT_FALSE(animator_->Play("wave", false, [] { throw std::runtime_error("refused"); }));
  EXPECT_EQ(Count(Engine::LogType::Exception), 1) << "a refused play's completion is guarded too";
  animator_->Play("close", false, [] { throw std::runtime_error("broken"); });
  other->Play("close", false, [&] { ++done; });
  // 0.6 s in two frames: both clips pass their 0.5 s end in the second one, so the exception is
  // thrown in the tick in which the other animator must still complete.
  Frames(2, 0.3f);
  EXPECT_EQ(done, 1) << "the animator after the throwing one completed in the same tick";
  EXPECT_EQ(Count(Engine::LogType::Exception), 2);
  EXPECT_FALSE(animator_->isPlaying());
}

TEST_F(FrameAnimatorTest, TargetsAreFoundWhenPlayedAndADestroyedOneIsSkipped) {
  animator_->Play("blink", true);
  // With this name "fingers/left" finds nothing, yet Play still succeeds and drives the targets it
  // did find.
  left_->gameObject()->SetName("renamed");
  ASSERT_TRUE(animator_->Play("close", false));
  EXPECT_NEAR(Angle(right_), -30, 1e-3f);
  left_->gameObject()->SetName("left");  // found by the name it had when played
  // The right finger was found by Play and is now gone. The next frame has to pass over it and
  // still move the body.
  Engine::Object::DestroyImmediate(right_->gameObject());
  Frames(1, 0.25f);
  EXPECT_NEAR(Angle(left_), 0, 1e-3f) << "not driven (it starts at 0): missing when played";
  EXPECT_NEAR(claw_->transform()->localPosition().y, -0.5f, 1e-4f) << "the others go on";

  // Adding a clip under a name already in use replaces the old one, here while it is playing. By
  // now the left finger has its name back, so the new lookup finds it.
  animator_->AddClip(FrameClip{.name = "close",
                               .curves = {FrameCurve{"fingers/left", FrameProperty::LocalScale, {{0, {2, 2, 2}}}}},
                               .sprites = {}});
  Frames(1);
  EXPECT_EQ(left_->localScale(), Vector3(2, 2, 2)) << "a replaced playing clip finds its targets again";
}

TEST_F(FrameAnimatorTest, ACloneHasTheClipsAndSpeedButPlaysNothingAndADisabledOneStands) {
  animator_->SetSpeed(0.5f);
  animator_->Play("close", false);
  // Cloned while the original is playing: clips and speed come along, the running play does not.
  auto* copy = Engine::Object::Instantiate(claw_)->GetComponent<FrameAnimator>();
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->speed(), 0.5f);
  ASSERT_TRUE(copy->Play("close", false));
  EXPECT_NEAR(Angle(copy->transform()->Find("fingers/left")), 30, 1e-3f) << "it moves its own fingers";

  animator_->SetEnabled(false);
  // 0.5 s at speed 0.5 is 0.25 s of the clip, so the copy's finger is half way at 15 while the
  // disabled original keeps its starting 30.
  Frames(2, 0.25f);
  EXPECT_NEAR(Angle(left_), 30, 1e-3f);
  EXPECT_NEAR(Angle(copy->transform()->Find("fingers/left")), 15, 1e-3f);
  animator_->SetEnabled(true);
  // Stop leaves the pose alone: it neither returns to the start nor jumps to the end.
  animator_->Stop();
  Frames(1, 0.25f);
  EXPECT_NEAR(Angle(left_), 30, 1e-3f) << "stopped where it was";
}

}  // namespace
}  // namespace EngineTests
