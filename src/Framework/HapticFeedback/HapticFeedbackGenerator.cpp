/*
 * Maps a feedback type to timings and amplitudes and sends them to the vibrator. Initialize reads
 * the API level from the system description, and every later play compares that level with
 * EffectApiLevel to choose between effects and legacy calls. All state is static, so one level and
 * one pair of counters serve every caller.
 */
#include "Framework/HapticFeedback/HapticFeedbackGenerator.h"

#include "Framework/Utils/DebugUtils.h"
#include "Vibrator/Vibrator.h"

namespace {

// The building blocks: light, medium and heavy taps, with 20 ms gaps at amplitude 0.
constexpr std::int64_t LightMs = 20, MediumMs = 40, HeavyMs = 80, GapMs = 20;
// On the 0 to 255 scale, so a heavy tap runs at full strength.
constexpr int LightAmp = 40, MediumAmp = 120, HeavyAmp = 255;

}  // namespace

void HapticFeedbackGenerator::Initialize() {
  apiLevel_ = ParseApiLevel(OperatingSystemDescription);
  ++initializeCount_;
  // A desktop names no level: not a fault, the legacy calls serve.
  if (apiLevel_ < 0) DebugUtils::Log("HapticFeedbackGenerator: no API level in the system description");
}

// Nothing is held that needs letting go; counted so the pairing can be seen.
void HapticFeedbackGenerator::Release() { ++releaseCount_; }

// Reads at most three characters after the separator: "API-33 (" leaves "33 " and gives 33, while
// "API-33)" leaves "33)" and gives -1.
int HapticFeedbackGenerator::ParseApiLevel(const std::string& description) {
  const std::string separator = ApiLevelSeparator;
  const auto at = description.find(separator);
  if (at == std::string::npos) return -1;
  const std::string field = description.substr(at + separator.size(), 3);
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size() || field[i] < '0' || field[i] > '9') return -1;
  int level = 0;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9') level = level * 10 + (field[i++] - '0');
  while (i < field.size() && field[i] == ' ') ++i;
  // Anything but blanks after the number: the three characters are not a number.
  return i == field.size() ? level : -1;
}

// Both lists must have the same length, as each amplitude belongs to the timing at its index.
// Success is off 0, on 20, off 20, on 80 ms, 120 ms in all; Failure adds up to 240 ms.
HapticFeedbackGenerator::Pattern HapticFeedbackGenerator::PatternOf(FeedbackType type) {
  switch (type) {
    case FeedbackType::LightImpact: return {{0, LightMs}, {0, LightAmp}};
    case FeedbackType::MediumImpact: return {{0, MediumMs}, {0, MediumAmp}};
    case FeedbackType::HeavyImpact: return {{0, HeavyMs}, {0, HeavyAmp}};
    case FeedbackType::Success: return {{0, LightMs, GapMs, HeavyMs}, {0, LightAmp, 0, HeavyAmp}};
    case FeedbackType::Warning: return {{0, HeavyMs, GapMs, MediumMs}, {0, HeavyAmp, 0, MediumAmp}};
    case FeedbackType::Failure:
      return {{0, MediumMs, GapMs, MediumMs, GapMs, HeavyMs, GapMs, LightMs},
              {0, MediumAmp, 0, MediumAmp, 0, HeavyAmp, 0, LightAmp}};
    case FeedbackType::Selection: break;
  }
  return {};
}

void HapticFeedbackGenerator::PlayHaptic(FeedbackType type) { PlayFeedback(type); }

void HapticFeedbackGenerator::PlayFeedback(FeedbackType type) {
  // Handled first because PatternOf gives Selection an empty pattern, which would be dropped
  // below.
  if (type == FeedbackType::Selection) {
    VibrateOneShot(LightMs, LightAmp);
    return;
  }
  const Pattern pattern = PatternOf(type);
  if (pattern.Timings.empty()) return;
  // A repeat index of -1 plays the pattern once.
  VibrateWaveform(pattern.Timings, pattern.Amplitudes, -1);
}

void HapticFeedbackGenerator::VibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                                              int repeat) {
  auto& vibrator = Sdk::Vibrator::Get();
  // An unknown level is -1 and so also takes this branch. The legacy call has no amplitudes, which
  // leaves only the durations to tell the types apart.
  if (apiLevel_ < EffectApiLevel) {
    vibrator.VibratePattern(timings, repeat);
    return;
  }
  vibrator.Vibrate(Sdk::Vibrator::CreateWaveform(timings, amplitudes, repeat));
}

void HapticFeedbackGenerator::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
  auto& vibrator = Sdk::Vibrator::Get();
  if (apiLevel_ < EffectApiLevel) {
    vibrator.VibrateMilliseconds(milliseconds);
    return;
  }
  vibrator.Vibrate(Sdk::Vibrator::CreateOneShot(milliseconds, amplitude));
}

// Also resets the shared vibrator, and puts back the description that names no level.
void HapticFeedbackGenerator::Reset() {
  OperatingSystemDescription = "Linux";
  apiLevel_ = -1;
  initializeCount_ = 0;
  releaseCount_ = 0;
  Sdk::Vibrator::Get().Reset();
}
