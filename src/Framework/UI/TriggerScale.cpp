#include "Framework/UI/TriggerScale.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Runtime/Time.h"

void TriggerScale::Start() { delta_ = end - start; }

void TriggerScale::Trigger() {
  ++pulseId_;
  // The engine refuses routines of a component that is not active and enabled.
  if (gameObject()->activeSelf() && isActiveAndEnabled()) StartCoroutine(PulseRoutine());
}

Engine::Routine TriggerScale::PulseRoutine() {
  progress_ = 0.0f;
  ApplyPulse(0.0f);
  const std::int32_t id = pulseId_;
  for (;;) {
    co_await Engine::NextFrame{};
    // Overtaken: the newer pulse owns the progress now.
    if (pulseId_ != id) co_return;
    progress_ += Engine::Time::deltaTime() * speed;
    ApplyPulse(progress_);
    if (progress_ >= 1.0f) break;
  }
  ApplyPulse(1.0f);
}

void TriggerScale::ApplyPulse(float t) {
  const float rise = t <= 0.5f ? t : 1.0f - t;
  transform()->SetLocalScale({start.x + delta_.x * rise, start.y + delta_.y * rise, 0.0f});
}
