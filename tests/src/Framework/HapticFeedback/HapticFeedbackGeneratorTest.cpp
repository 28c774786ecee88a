/*
 * Checks which vibrator call each haptic feedback type leads to, and how the Android API level
 * that picks the call is read from the operating system's description. OnApi feeds a description
 * through Initialize and empties the vibrator's record; a test then plays a type and looks at the
 * recorded call through OnlyCall. The generator's level and the vibrator's record are shared
 * static state, so a test has to reset the record before it counts calls again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/HapticFeedback/HapticFeedbackGenerator.h"
#include "GameTestFixture.h"
#include "Vibrator/Vibrator.h"

namespace {

class HapticFeedbackGeneratorTest : public GameTestFixture {
 protected:
  // The description must be set before Initialize, which reads the level from it. The record is
  // cleared last, so that OnlyCall counts from here.
  static void OnApi(const std::string& description) {
    HapticFeedbackGenerator::OperatingSystemDescription = description;
    HapticFeedbackGenerator::Initialize();
    Sdk::Vibrator::Get().Reset();
  }
  // The one call made to the vibrator; null (and a failure) when there were none or several.
  static const Sdk::Vibrator::Call* OnlyCall() {
    const auto& calls = Sdk::Vibrator::Get().Calls();
    EXPECT_EQ(calls.size(), 1u);
    return calls.size() == 1 ? &calls.back() : nullptr;
  }
};

using Kind = Sdk::Vibrator::Call::Kind;

TEST_F(HapticFeedbackGeneratorTest, TheApiLevelIsTheNumberInTheThreeCharactersAfterTheSeparator) {
  struct Case {
    const char* description;
    int level;
  };
  // Padding within the three characters is accepted, so " 9 " gives 9, and "33 " gives 33. A
  // letter among them spoils the whole number: "12a" gives -1, not 12.
  const std::vector<Case> cases = {
      {"Android OS 13 / API-33 (TQ3A)", 33}, {"Android OS 7.0 / API-24 (NRD90M)", 24}, {"API- 9 ", 9},
      {"API-100", 100},  {"API-12a", -1},  {"API-", -1}, {"Linux 6.1", -1}, {"API-x26", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(HapticFeedbackGenerator::ParseApiLevel(c.description), c.level) << c.description;
  EXPECT_EQ(HapticFeedbackGenerator::ApiLevel(), -1) << "unknown before Initialize";
}

TEST_F(HapticFeedbackGeneratorTest, BelowApi26OrUnknownTheLegacyCallsPlayWithoutAmplitudes) {
  HapticFeedbackGenerator::PlayHaptic(FeedbackType::MediumImpact);
  // Points into the vibrator's own record, so it must not be used after the Reset in OnApi below.
  const auto* pattern = OnlyCall();
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->CallKind, Kind::LegacyPattern) << "level still unknown";
  // Timings alternate between pause and vibration in milliseconds: start at once, then vibrate for
  // 40. A repeat of -1 plays the pattern once.
  EXPECT_EQ(pattern->Played.Timings, (std::vector<std::int64_t>{0, 40}));
  EXPECT_EQ(pattern->Played.Repeat, -1);

  OnApi("Android OS 7.0 / API-24 (NRD90M)");
  HapticFeedbackGenerator::PlayHaptic(FeedbackType::Selection);
  const auto* oneShot = OnlyCall();
  ASSERT_NE(oneShot, nullptr);
  EXPECT_EQ(oneShot->CallKind, Kind::LegacyOneShot);
  EXPECT_EQ(oneShot->Played.Timings, (std::vector<std::int64_t>{20}));
}

TEST_F(HapticFeedbackGeneratorTest, FromApi26EveryTypePlaysItsEffect) {
  OnApi("Android OS 11 / API-30 (RP1A)");
  using Effect = Sdk::Vibrator::Effect;
  struct Case {
    FeedbackType type;
    Effect::Kind kind;
    std::vector<std::int64_t> timings;
    std::vector<int> amplitudes;
  };
  // Light is 20 ms at 40, medium 40 ms at 120 and heavy 80 ms at 255; the last three types are
  // chains of these with 20 ms pauses at amplitude 0. Warning, for example, is heavy then medium:
  // 80 at 255, pause 20, 40 at 120.
  const std::vector<Case> cases = {
      {FeedbackType::LightImpact, Effect::Kind::Waveform, {0, 20}, {0, 40}},
      {FeedbackType::MediumImpact, Effect::Kind::Waveform, {0, 40}, {0, 120}},
      {FeedbackType::HeavyImpact, Effect::Kind::Waveform, {0, 80}, {0, 255}},
      {FeedbackType::Selection, Effect::Kind::OneShot, {20}, {40}},
      {FeedbackType::Success, Effect::Kind::Waveform, {0, 20, 20, 80}, {0, 40, 0, 255}},
      {FeedbackType::Warning, Effect::Kind::Waveform, {0, 80, 20, 40}, {0, 255, 0, 120}},
      {FeedbackType::Failure, Effect::Kind::Waveform, {0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}},
  };
  for (const auto& c : cases) {
    Sdk::Vibrator::Get().Reset();
    HapticFeedbackGenerator::PlayHaptic(c.type);
    const auto* call = OnlyCall();
    // OnlyCall has already failed the test here; skipping to the next type avoids a null
    // dereference and still checks the rest.
    if (call == nullptr) {
      ADD_FAILURE() << "no single call for type " << static_cast<int>(c.type);
      continue;
    }
    EXPECT_EQ(call->CallKind, Kind::Effect) << static_cast<int>(c.type);
    EXPECT_EQ(call->Played.EffectKind, c.kind) << static_cast<int>(c.type);
    EXPECT_EQ(call->Played.Timings, c.timings) << static_cast<int>(c.type);
    EXPECT_EQ(call->Played.Amplitudes, c.amplitudes) << static_cast<int>(c.type);
  }
  Sdk::Vibrator::Get().Reset();
  HapticFeedbackGenerator::PlayHaptic(static_cast<FeedbackType>(42));
  EXPECT_TRUE(Sdk::Vibrator::Get().Calls().empty()) << "an unknown type plays nothing";
}

}  // namespace
