/*
 * Implements the handle's setters and queries by looking up the tween's state by id on every call.
 * Nothing is cached in the handle, so a tween that has gone is simply not found: setters change
 * nothing but still return the handle, and queries give false or zero. The setters only store
 * values, which the tween engine reads when it next moves the tween.
 */
#include "Tween/Tween.h"

#include <algorithm>
#include <memory>

#include "Core/CloneContext.h"
#include "Tween/TweenData.h"
#include "Tween/Tweens.h"

namespace Engine {

// Ids start at 1, so 0 matches no tween and a cloned object cannot drive the original's tween.
// Assignment has no such check and copies the id.
Tween::Tween(const Tween& other) : id_(CloneContext::Current() != nullptr ? 0 : other.id_) {}

bool Tween::IsActive() const { return FindTween(id_) != nullptr; }

// Looks at the tween's own state only: one still in its delay counts as playing, and so does one
// inside a paused sequence.
bool Tween::IsPlaying() const {
  const TweenData* t = FindTween(id_);
  return t != nullptr && !t->paused && t->timeScale > 0.0f;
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
  if (TweenData* t = FindTween(id_)) {
    t->onComplete.clear();
    t->onComplete.push_back(std::move(callback));
  }
  return *this;
}

Tween& Tween::AddOnComplete(std::function<void()> callback) {
  if (TweenData* t = FindTween(id_)) t->onComplete.push_back(std::move(callback));
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenData* t = FindTween(id_)) t->onKill = std::move(callback);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenData* t = FindTween(id_)) {
    t->ease = ease;
    // A set curve takes precedence over the ease, so leaving it would make this call have no
    // effect.
    t->curve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(const EaseCurve& curve) {
  if (TweenData* t = FindTween(id_)) t->curve = std::make_shared<const EaseCurve>(curve);
  return *this;
}

// The delay is part of the tween's span, which a sequence reads when the tween is added, so set
// delay and loops before that.
Tween& Tween::SetDelay(float seconds) {
  if (TweenData* t = FindTween(id_)) t->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenData* t = FindTween(id_)) {
    // Any negative count becomes -1, and 0 becomes 1.
    t->loops = loops < 0 ? -1 : std::max(loops, 1);
    t->loopType = type;
  }
  return *this;
}

// Applied only to tweens outside a sequence; a sequence positions its children by its own
// timeline.
Tween& Tween::SetTimeScale(float factor) {
  if (TweenData* t = FindTween(id_)) t->timeScale = std::max(factor, 0.0f);
  return *this;
}

float Tween::timeScale() const {
  const TweenData* t = FindTween(id_);
  return t ? t->timeScale : 0.0f;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenData* t = FindTween(id_)) t->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLink(GameObject* target) {
  // Goes through LinkTween because the index by object must change with the link; it is how an
  // object's tweens are found when it goes.
  if (TweenData* t = FindTween(id_)) LinkTween(t, target);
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

float Tween::duration() const {
  const TweenData* t = FindTween(id_);
  return t ? t->duration : 0.0f;
}

float Tween::elapsed() const {
  const TweenData* t = FindTween(id_);
  if (t == nullptr || t->lastActive <= 0.0f) return 0.0f;
  // With a duration of 2, two loops done and 5 seconds past the delay, this gives 1. It counts up
  // in backward Yoyo loops too.
  return std::clamp(t->lastActive - static_cast<float>(t->completedLoops) * t->duration, 0.0f, t->duration);
}

int Tween::completedLoops() const {
  const TweenData* t = FindTween(id_);
  return t ? t->completedLoops : 0;
}

}  // namespace Engine
