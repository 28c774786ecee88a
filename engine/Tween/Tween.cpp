#include "Tween/Tween.h"

#include "Tween/TweenData.h"
#include "Tween/Tweens.h"

namespace Engine {

bool Tween::IsActive() const { return FindTween(id_) != nullptr; }

bool Tween::IsPlaying() const {
  const TweenData* t = FindTween(id_);
  return t != nullptr && !t->paused && t->speed > 0.0f;
}

Tween& Tween::OnUpdate(std::function<void(float)> callback) {
  if (TweenData* t = FindTween(id_)) t->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenData* t = FindTween(id_)) t->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenData* t = FindTween(id_)) t->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenData* t = FindTween(id_)) t->onKill = std::move(callback);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenData* t = FindTween(id_)) t->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenData* t = FindTween(id_)) t->delayLeft = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenData* t = FindTween(id_)) {
    t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType = type;
  }
  return *this;
}

Tween& Tween::SetSpeed(float factor) {
  if (TweenData* t = FindTween(id_)) t->speed = factor > 0.0f ? factor : 0.0f;
  return *this;
}

float Tween::Speed() const {
  const TweenData* t = FindTween(id_);
  return t ? t->speed : 0.0f;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenData* t = FindTween(id_)) t->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLink(GameObject* target) {
  if (TweenData* t = FindTween(id_)) {
    t->linked = target != nullptr;
    t->link = target;
  }
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (TweenData* t = FindTween(id_)) t->snapping = snapping;
  return *this;
}

void Tween::Pause() {
  if (TweenData* t = FindTween(id_)) t->paused = true;
}

void Tween::Play() {
  if (TweenData* t = FindTween(id_)) t->paused = false;
}

float Tween::Duration() const {
  const TweenData* t = FindTween(id_);
  return t ? t->duration : 0.0f;
}

float Tween::Elapsed() const {
  const TweenData* t = FindTween(id_);
  return t ? t->position : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenData* t = FindTween(id_);
  return t ? t->completedLoops : 0;
}

}  // namespace Engine
