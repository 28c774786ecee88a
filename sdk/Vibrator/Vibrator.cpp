/*
 * Turns each request into a Call appended to one list, in call order, which grows until Reset. The
 * factory methods only build an Effect; nothing is recorded until Vibrate takes it.
 */
#include "Vibrator/Vibrator.h"

#include <utility>

namespace Sdk {

Vibrator& Vibrator::Get() {
  static Vibrator vibrator;
  return vibrator;
}

Vibrator::Effect Vibrator::CreateWaveform(std::vector<std::int64_t> timings, std::vector<int> amplitudes, int repeat) {
  return Effect{Effect::Kind::Waveform, std::move(timings), std::move(amplitudes), repeat};
}

Vibrator::Effect Vibrator::CreateOneShot(std::int64_t milliseconds, int amplitude) {
  // A one-shot is held as one-element lists: 50 ms at amplitude 120 becomes Timings {50},
  // Amplitudes {120}, Repeat -1.
  return Effect{Effect::Kind::OneShot, {milliseconds}, {amplitude}, -1};
}

void Vibrator::VibratePattern(const std::vector<std::int64_t>& timings, int repeat) {
  // Amplitudes stay empty, since the legacy call takes none.
  calls_.push_back({Call::Kind::LegacyPattern, Effect{Effect::Kind::Waveform, timings, {}, repeat}});
}

void Vibrator::VibrateMilliseconds(std::int64_t milliseconds) {
  calls_.push_back({Call::Kind::LegacyOneShot, Effect{Effect::Kind::OneShot, {milliseconds}, {}, -1}});
}

void Vibrator::Vibrate(const Effect& effect) { calls_.push_back({Call::Kind::Effect, effect}); }

}  // namespace Sdk
