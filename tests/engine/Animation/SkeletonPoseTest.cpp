/*
 * Checks the skeleton parser, and the pose built on its result, against numbers worked out by
 * hand. SkeletonData::Parse turns JSON text into bones, slots, skins and animations; a
 * SkeletonPose on that data takes an animation at a given time and is read back as world
 * transforms or as quads to draw. Refusals are matched by fragments of their messages, so
 * rewording a parser error can fail a case. The expected poses rest on the keys in the shared
 * fixture JSON, so that text and the tables here have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Animation/SkeletonData.h"
#include "Animation/SkeletonPose.h"
#include "SkeletonFixture.h"

using Engine::SkeletonData;
using Engine::SkeletonPose;

TEST(SkeletonDataTest, ReadsTheFormatInFileOrder) {
  auto data = SkeletonData::Parse(EngineTests::kSkeletonJson);
  EXPECT_EQ(data->atlas(), "atlases/hero.json");
  // ASSERT rather than EXPECT, because the next line indexes the list and a wrong size has to end
  // the test before that.
  ASSERT_EQ(data->animations().size(), 3u);
  EXPECT_EQ(data->animations()[0].name, "wave") << "the first animation is the first written";
  EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 1.0f) << "without a duration: the last key's time";
  EXPECT_FLOAT_EQ(data->FindAnimation("blink")->duration, 0.5f);
  const auto& events = data->FindAnimation("wave")->events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "start") << "events are put in time order";
  EXPECT_EQ(events[1].intValue, 3);
  // A parent is an index into bones(): the third bone hangs from the second.
  EXPECT_EQ(data->bones()[2].parent, 1);
  // An alpha byte of 128 is divided by 255, giving about 0.502; dividing by 256 would give 0.5 and
  // fail.
  EXPECT_FLOAT_EQ(data->slots()[0].color.a, 128.0f / 255.0f);
  EXPECT_NE(data->FindSkin("gold"), nullptr);
  EXPECT_EQ(data->FindAnimation("none"), nullptr);
}

TEST(SkeletonDataTest, RefusesBrokenDescriptionsWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {"[1]", "not a JSON object"},
      {R"({"bones": []})", "needs a bone"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "not an earlier bone"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "named twice"},
      {R"({"bones": [{"name": "a", "x": "1"}]})", "not a number"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "no bone 'b'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "rrggbb"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {}}}})", "no slot 's'"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})", "no bone 'b'"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
       "time order"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bezier"}]}}}}})",
       "unknown curve"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": -1}}})", "negative duration"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 1}]}}})", "'name' is missing"},
  };
  for (const Case& c : cases) {
    // A refusal has to be a std::runtime_error: an exception not derived from it escapes the loop
    // and fails the test with the later cases unrun.
    try {
      SkeletonData::Parse(c.json);
      // Reached only when Parse returned, so a broken description that is accepted cannot pass in
      // silence.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.json << " gave: " << e.what();
    }
  }
}

TEST(SkeletonPoseTest, PosesBonesAndSlotsAtKnownTimes) {
  auto data = SkeletonData::Parse(EngineTests::kSkeletonJson);
  const auto& wave = *data->FindAnimation("wave");
  // The sine and cosine of 45 degrees, about 0.7071. At 0.5 s the arm has turned that far, so the
  // hand, 5 units along it from (10, 0), is at (10 + 5h, 5h), about (13.54, 3.54).
  const float h = std::sqrt(0.5f);
  struct Case {
    float time;
    float armRotation, armY;
    float handX, handY;  // world position
    float red, blue;
    bool armShown;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 15.0f, 0.0f, 1.0f, 0.0f, true},
      {0.5f, 45.0f, 0.0f, 10.0f + 5 * h, 5 * h, 0.5f, 0.5f, false},
      {1.0f, 90.0f, 10.0f, 10.0f, 15.0f, 0.0f, 1.0f, false},
      {2.0f, 90.0f, 10.0f, 10.0f, 15.0f, 0.0f, 1.0f, false},  // held after the last key
  };
  for (const Case& c : cases) {
    // A new pose for each time, so no case leans on what an earlier one applied. The animation
    // goes over the setup pose, and the world transforms come last because they are worked out
    // from the values Apply leaves.
    SkeletonPose pose(data);
    pose.SetToSetupPose();
    pose.Apply(wave, c.time);
    pose.UpdateWorldTransforms();
    const auto* arm = pose.FindBone("arm");
    const auto* hand = pose.FindBone("hand");
    EXPECT_NEAR(arm->worldRotation(), c.armRotation, 1e-4) << c.time;
    EXPECT_NEAR(arm->worldPosition().y, c.armY, 1e-4) << c.time;
    EXPECT_NEAR(hand->worldPosition().x, c.handX, 1e-4) << c.time;
    EXPECT_NEAR(hand->worldPosition().y, c.handY, 1e-4) << c.time;
    EXPECT_NEAR(pose.FindSlot("arm")->color.r, c.red, 1e-4) << c.time;
    EXPECT_NEAR(pose.FindSlot("arm")->color.b, c.blue, 1e-4) << c.time;
    // A slot that shows nothing has an empty attachment name.
    EXPECT_EQ(!pose.FindSlot("arm")->attachment.empty(), c.armShown) << c.time;
  }
}

TEST(SkeletonPoseTest, SlotQuadsFollowTheBonesAndTheSkin) {
  auto data = SkeletonData::Parse(EngineTests::kSkeletonJson);
  SkeletonPose pose(data);
  // Asked of a pose just built, with no other call first: it already stands in its setup pose.
  auto quads = pose.SlotQuads({1, 1, 1, 0.5f});
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].sprite, "arm_plain");
  // The arm's 4 x 2 sprite centred on (10, 0); the hand's 2 x 2 one on (15, 0), doubled in x.
  EXPECT_NEAR(quads[0].corners[0].x, 8.0f, 1e-5);
  // Half the size each way from the centre: 10 - 4/2 = 8 and 0 + 2/2 = 1 for the arm. The hand's
  // half width of 1 doubles to 2, so its edges are 15 - 2 = 13 and 15 + 2 = 17.
  EXPECT_NEAR(quads[0].corners[2].y, 1.0f, 1e-5);
  EXPECT_NEAR(quads[1].corners[0].x, 13.0f, 1e-5);
  EXPECT_NEAR(quads[1].corners[1].x, 17.0f, 1e-5);
  // The tint multiplies the slot's own colour: 0.5 times 128/255 is about 0.251.
  EXPECT_NEAR(quads[0].color.a, 0.5f * 128.0f / 255.0f, 1e-5);

  // An unknown skin is refused by the return value and leaves the current one in place.
  EXPECT_FALSE(pose.SetSkin("silver"));
  EXPECT_EQ(pose.skin()->name, "default");
  EXPECT_TRUE(pose.SetSkin("gold"));
  quads = pose.SlotQuads();
  EXPECT_EQ(quads[0].sprite, "arm_gold");
  EXPECT_EQ(quads[1].sprite, "hand_plain") << "what the skin lacks comes from the default skin";

  // At 0.75 s the arm's attachment is already gone, as the table of poses shows from 0.5 s on, so
  // only the hand's quad is left.
  pose.Apply(*data->FindAnimation("wave"), 0.75f);
  EXPECT_EQ(pose.SlotQuads().size(), 1u) << "a hidden slot draws nothing";
}
