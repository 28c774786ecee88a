/*
 * Taps and holds buttons on a built screen and checks what an accepted click sets off: the click
 * event, a vibrator pulse, the sound and a short lock on input. The tests share one pattern: make
 * a button, run a frame, drive the pointer, then compare counters with the pulses and sounds
 * recorded. Time advances in frames of 0.125 s, so the number of frames between taps decides
 * whether the lock or the long press applies.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "DataProxy/GameDataProxy.h"
#include "Framework/UI/GuideMask.h"
#include "Framework/UI/HapticButton.h"
#include "UIScreenFixture.h"
#include "Vibrator/Vibrator.h"

#include "CaseNames.h"

// The sound kind is listed by its name, not as its bytes.
void PrintTo(HapticButton::SoundType type, std::ostream* os) { *os << (type == HapticButton::SoundType::Go ? "Go" : "Back"); }

namespace {

using TestCases::PrintTo;

class HapticButtonTest : public UIScreenFixture {
 protected:
  // Each light pulse is one call on the vibrator.
  static int Pulses() { return static_cast<int>(Sdk::Vibrator::Get().Calls().size()); }
};

class ButtonSoundTest : public HapticButtonTest, public ::testing::WithParamInterface<HapticButton::SoundType> {};

TEST_P(ButtonSoundTest, AcceptedTapPulsesPlaysTheClickSoundAndRaisesOnlyTheOwnClick) {
  int clicks = 0;
  int baseClicks = 0;
  HapticButton* button = MakeButton("Go", {0, 0}, &clicks);
  button->SetSoundType(GetParam());
  // MakeButton's counter and this one listen to different events of the same button, so a tap that
  // raised both would show here as a base click.
  button->onClick().Add([&] { ++baseClicks; });
  Frames(1);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(baseClicks, 0);
  EXPECT_EQ(Pulses(), 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"buttonClick"});
  // The accepted click locks all input for a quarter second.
  EXPECT_FALSE(InputManager::IsInputEnabled());
}

INSTANTIATE_TEST_SUITE_P(BothSounds, ButtonSoundTest,
                         ::testing::Values(HapticButton::SoundType::Go, HapticButton::SoundType::Back),
                         [](const auto& info) { return info.param == HapticButton::SoundType::Go ? "Go" : "Back"; });

TEST_F(HapticButtonTest, VibrationSwitchedOffGivesNoPulse) {
  Framework::ProfileManager::Instance()->GetGameData().SetIsVibration(false);
  int clicks = 0;
  MakeButton("Go", {0, 0}, &clicks);
  Frames(1);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Pulses(), 0);
}

TEST_F(HapticButtonTest, ASecondTapOnAnyButtonWithinAQuarterSecondIsIgnored) {
  int left = 0;
  int right = 0;
  MakeButton("Left", {-200, 0}, &left);
  MakeButton("Right", {200, 0}, &right);
  Frames(1);
  Tap({-200, 0});
  Tap({200, 0});  // 0.125 s later
  EXPECT_EQ(right, 0);
  Frames(1);
  // The extra frame lets the left button's lock run out, so the same tap now counts. Two pulses
  // and two sounds in total show that the ignored tap gave neither.
  Tap({200, 0});
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(Pulses(), 2);
  EXPECT_EQ(Sounds().size(), 2u);
}

TEST_F(HapticButtonTest, ARefusedClickGivesNothingAndTakesNoLock) {
  int clicks = 0;
  MakeButton("Off", {0, 0}, &clicks)->SetInteractable(false);
  Frames(1);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Pulses(), 0);
  EXPECT_TRUE(Sounds().empty());
  // A lock taken by a refused click would block the other buttons as well, since the lock is
  // shared by the whole screen.
  EXPECT_TRUE(InputManager::IsInputEnabled());
}

struct PressCase {
  const char* name;
  // With 0.125 s frames, 2 is 0.25 s, 8 is exactly 1 s and still a normal click, and 10 is 1.25 s,
  // past the limit.
  int frames;  // held for frames × FrameSeconds
  bool longClick;
};

class LongPressTest : public HapticButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(LongPressTest, OnlyAPressOfMoreThanASecondRunsTheLongClick) {
  int clicks = 0;
  int longClicks = 0;
  HapticButton* button = MakeButton("Hold", {0, 0}, &clicks);
  button->OnLongClick = [&] { ++longClicks; };
  Frames(1);
  input_.Press(Screen({0, 0}));
  Frames(GetParam().frames);
  input_.Release(Screen({0, 0}));
  Frames(1);
  EXPECT_EQ(longClicks, GetParam().longClick ? 1 : 0);
  // The long click replaces the normal one, so exactly one of the two counters moves.
  EXPECT_EQ(clicks, GetParam().longClick ? 0 : 1);
  // Either way the click was accepted: pulse and sound.
  EXPECT_EQ(Pulses(), 1);
  EXPECT_EQ(Sounds().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Durations, LongPressTest,
                         ::testing::Values(PressCase{"Short", 2, false}, PressCase{"ExactlyOneSecond", 8, false},
                                           PressCase{"OneAndAQuarter", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HapticButtonTest, AnAcceptedClickRunsThePendingGuideStepOnceAndHidesTheGuideMask) {
  int clicks = 0;
  int steps = 0;
  MakeButton("Go", {0, 0}, &clicks);
  Engine::RectTransform* maskRect = MakeRect("Mask", {0, 0}, {720, 1280});
  // The hole lies over the tapped point, at the button's centre.
  MakeRect(GuideMask::HoleName, {0, 0}, {10, 10}, maskRect);
  auto* mask = maskRect->gameObject()->AddComponent<GuideMask>();
  mask->Init();
  mask->gameObject()->SetActive(true);
  tutorial_->SetPendingGuide([&] { ++steps; });
  Frames(1);
  Tap({0, 0});
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(tutorial_->HasPendingGuide());
  EXPECT_FALSE(mask->gameObject()->activeSelf());
  // Outlasts the first click's lock. The second tap is then accepted, so an unchanged step count
  // means the guide step was used up, not that the tap was refused.
  Wait(0.25f);
  Tap({0, 0});
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
