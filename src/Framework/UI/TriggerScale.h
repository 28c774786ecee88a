#pragma once
// A one-shot scale pulse, started by Trigger (bound to a control's or an animation's event).
// A pulse runs its progress from 0 to 1 at `speed` per second of game time: the local scale
// rises linearly from `start` to the midpoint between `start` and `end` at half way and falls
// back to `start` at the end (z scale 0). A trigger during a pulse restarts it from `start`
// at once; the overtaken pulse stops without touching the scale again. Triggers while the
// object or the component is not active count but play nothing.
#include <cstdint>

#include "Core/Script.h"
#include "Math/Vector.h"
#include "Routines/Routine.h"

class TriggerScale : public Engine::Script<TriggerScale> {
 public:
  TriggerScale() = default;
  TriggerScale(const TriggerScale&) = default;

  // Progress per second.
  float speed = 1.0f;
  Engine::Vector2 start{1.0f, 1.0f};
  Engine::Vector2 end{1.0f, 1.0f};

  void Trigger();

  // end - start, taken when the component starts.
  Engine::Vector2 Delta() const { return delta_; }
  float Progress() const { return progress_; }
  // Pulses triggered so far.
  std::int32_t PulseId() const { return pulseId_; }

 protected:
  void Start() override;

 private:
  Engine::Routine PulseRoutine();
  void ApplyPulse(float t);

  Engine::Vector2 delta_{0.0f};
  float progress_ = 0.0f;
  std::int32_t pulseId_ = 0;
};
