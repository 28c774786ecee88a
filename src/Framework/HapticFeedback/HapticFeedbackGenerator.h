#pragma once
#include <array>
#include <cstddef>
#include <string>

// Vibration feedback. Initialize reads the platform's API level from the operating-system
// description, which later picks the vibration interface. The desktop and headless builds have
// no vibrator: PlayHaptic only counts the pulses asked for, per kind.
enum class HapticType { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2 };

class HapticFeedbackGenerator {
 public:
  // The operating-system description read by Initialize ("Android OS 13 / API-33 (...)" on a
  // phone). The desktop and headless builds have no API level.
  static inline std::string OperatingSystemDescription = "Linux";

  static void Initialize();
  static void Release();

  // The API level found by the last Initialize; 0 when the description names none.
  static int ApiLevel() { return apiLevel_; }
  static int InitializeCount() { return initializeCount_; }
  static int ReleaseCount() { return releaseCount_; }
  // The number after "API-" in the text; 0 when there is none.
  static int ParseApiLevel(const std::string& description);
  static void Reset();

  static void PlayHaptic(HapticType type);
  static int HapticCount(HapticType type) { return hapticCounts_[static_cast<std::size_t>(type)]; }

 private:
  static inline int apiLevel_ = 0;
  static inline int initializeCount_ = 0;
  static inline int releaseCount_ = 0;
  static inline std::array<int, 3> hapticCounts_{};
};
