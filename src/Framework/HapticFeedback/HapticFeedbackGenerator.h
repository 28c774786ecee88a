#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Framework/HapticFeedback/FeedbackType.h"

// Plays a short vibration pattern for a FeedbackType on the device's vibrator: through the
// effect factory (waveforms with amplitudes) from API level 26 on, through the legacy pattern
// and one-shot calls below it or while the level is unknown (-1, before Initialize, or when the
// system description names none). The caller decides whether vibration is on; the generator
// plays whatever it is asked. Main thread only.
class HapticFeedbackGenerator {
 public:
  // The operating-system description read by Initialize ("Android OS 13 / API-33 (...)" on a
  // phone). The desktop and headless builds name no API level.
  static inline std::string OperatingSystemDescription = "Linux";
  // The platform's text before the API level in that description.
  static constexpr const char* ApiLevelSeparator = "API-";
  // The first level with the effect factory.
  static constexpr int EffectApiLevel = 26;

  // A pattern: timings alternate off and on from an off time of 0 (ms); amplitudes 0..255.
  struct Pattern {
    std::vector<std::int64_t> Timings;
    std::vector<int> Amplitudes;
  };

  // Reads the API level: the three characters after the separator, blanks allowed around the
  // number. A description without a number there leaves the level unknown (-1).
  static void Initialize();
  static void Release();
  static void PlayHaptic(FeedbackType type);

  // The pattern of a type; an empty one for Selection (a one-shot) and unknown values.
  static Pattern PatternOf(FeedbackType type);
  static int ApiLevel() { return apiLevel_; }
  // How often the profile manager set the generator up and let it go.
  static int InitializeCount() { return initializeCount_; }
  static int ReleaseCount() { return releaseCount_; }
  static int ParseApiLevel(const std::string& description);
  static void Reset();

 private:
  static void PlayFeedback(FeedbackType type);
  static void VibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes, int repeat);
  static void VibrateOneShot(std::int64_t milliseconds, int amplitude);

  static inline int apiLevel_ = -1;
  static inline int initializeCount_ = 0;
  static inline int releaseCount_ = 0;
};
