#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Framework/UI/TriggerScale.h"
#include "UIScreenFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// A pulse from (1, 1) towards (1.2, 1.2), one frame after it was added so that it has started.
class TriggerScaleTest : public UIScreenFixture {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    pulse_ = MakeRect("Pulse", {0, 0}, {100, 100})->gameObject()->AddComponent<TriggerScale>();
    pulse_->end = Vector2(1.2f, 1.2f);
    Frames(1);
  }
  void ExpectScale(float xy, const std::string& when) const {
    const Vector3 s = pulse_->transform()->localScale();
    EXPECT_NEAR(s.x, xy, 1e-5f) << when;
    EXPECT_NEAR(s.y, xy, 1e-5f) << when;
    EXPECT_EQ(s.z, 0.0f) << when;
  }

  TriggerScale* pulse_ = nullptr;
};

TEST_F(TriggerScaleTest, RisesToTheMidpointHalfWayAndFallsBackToTheStart) {
  EXPECT_NEAR(pulse_->Delta().x, 0.2f, 1e-6f);
  pulse_->Trigger();
  EXPECT_EQ(pulse_->PulseId(), 1);
  ExpectScale(1.0f, "at once");
  // Every eighth of a second, for a one second pulse: up to 1.1 (not 1.2) at half way, down again.
  const float expected[] = {1.025f, 1.05f, 1.075f, 1.1f, 1.075f, 1.05f, 1.025f, 1.0f};
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    ExpectScale(expected[i], "frame " + std::to_string(i + 1));
  }
  EXPECT_FLOAT_EQ(pulse_->Progress(), 1.0f);
  Frames(4);
  ExpectScale(1.0f, "after the pulse");
}

struct SpeedCase {
  const char* name;
  float speed;
  int frames;  // of an eighth of a second: 1 / speed seconds
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class PulseLengthTest : public TriggerScaleTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PulseLengthTest, APulseLastsOneOverSpeedSeconds) {
  pulse_->speed = GetParam().speed;
  pulse_->Trigger();
  Frames(GetParam().frames - 1);
  EXPECT_LT(pulse_->Progress(), 1.0f);
  EXPECT_GT(pulse_->transform()->localScale().x, 1.0f) << "still on its way";
  Frames(1);
  EXPECT_GE(pulse_->Progress(), 1.0f);
  ExpectScale(1.0f, "over");
}

INSTANTIATE_TEST_SUITE_P(Speeds, PulseLengthTest,
                         ::testing::Values(SpeedCase{"Default", 1.0f, 8}, SpeedCase{"Double", 2.0f, 4},
                                           SpeedCase{"Half", 0.5f, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// The overtaken pulse stops without touching the scale or the progress again, so the new one
// runs its full length from the start.
TEST_F(TriggerScaleTest, ATriggerHalfWayRestartsFromTheStartAtOnce) {
  pulse_->Trigger();
  Frames(4);
  ExpectScale(1.1f, "half way");
  pulse_->Trigger();
  EXPECT_EQ(pulse_->PulseId(), 2);
  EXPECT_EQ(pulse_->Progress(), 0.0f);
  ExpectScale(1.0f, "retriggered");
  Frames(1);
  EXPECT_FLOAT_EQ(pulse_->Progress(), 0.125f);
  ExpectScale(1.025f, "one frame into the new pulse");
  Frames(3);
  ExpectScale(1.1f, "half way through the new pulse");
  Frames(4);
  ExpectScale(1.0f, "the new pulse is over");
  EXPECT_FLOAT_EQ(pulse_->Progress(), 1.0f);
}

TEST_F(TriggerScaleTest, ATriggerOnAHiddenObjectCountsButPlaysNothing) {
  pulse_->transform()->SetLocalScale({2, 2, 2});
  pulse_->gameObject()->SetActive(false);
  pulse_->Trigger();
  EXPECT_EQ(pulse_->PulseId(), 1);
  pulse_->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(pulse_->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(CountErrors(), 0);
}

// Hiding the object mid-pulse stops it where it was; the next trigger plays a whole pulse.
TEST_F(TriggerScaleTest, HidingStopsThePulseAndTheNextTriggerPlaysAWholeOne) {
  pulse_->Trigger();
  Frames(2);
  pulse_->gameObject()->SetActive(false);
  pulse_->gameObject()->SetActive(true);
  Frames(2);
  ExpectScale(1.05f, "stopped where it was");
  pulse_->Trigger();
  Frames(8);
  ExpectScale(1.0f, "whole pulse");
  EXPECT_FLOAT_EQ(pulse_->Progress(), 1.0f);
}

}  // namespace
