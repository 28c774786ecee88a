#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace Sdk {

// The device's vibrator as the platform offers it: the legacy calls (a pattern of off/on
// timings with a repeat index, a one-shot of some milliseconds) and, from API level 26, effects
// made by the effect factory (a waveform with amplitudes, a one-shot with an amplitude).
// The local stand-in records every call; it never fails.
class Vibrator {
 public:
  struct Effect {
    enum class Kind { OneShot, Waveform } EffectKind = Kind::OneShot;
    std::vector<std::int64_t> Timings;  // a one-shot: its one duration
    std::vector<int> Amplitudes;        // 0..255
    int Repeat = -1;                    // -1: no repeat
  };
  struct Call {
    enum class Kind { LegacyPattern, LegacyOneShot, Effect } CallKind = Kind::Effect;
    Effect Played;  // for the legacy calls only Timings (and Repeat) are used
  };

  static Vibrator& Get();

  // The effect factory.
  static Effect CreateWaveform(std::vector<std::int64_t> timings, std::vector<int> amplitudes, int repeat);
  static Effect CreateOneShot(std::int64_t milliseconds, int amplitude);

  void VibratePattern(const std::vector<std::int64_t>& timings, int repeat);
  void VibrateMilliseconds(std::int64_t milliseconds);
  void Vibrate(const Effect& effect);

  const std::vector<Call>& Calls() const { return calls_; }
  void Reset() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace Sdk
