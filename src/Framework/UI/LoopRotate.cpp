/*
 * Tweens a plain 0 to 1 progress value and turns it into angles through Apply, which also serves
 * the reset.
 */
#include "Framework/UI/LoopRotate.h"

#include "Tween/Tweens.h"

void LoopRotate::Awake() { target_ = transform(); }

void LoopRotate::Apply(const Engine::Vector3& angles) {
  angles_ = angles;
  if (Engine::Transform* t = target_.Get()) t->SetLocalEulerAngles(angles_);
}

void LoopRotate::ResetTarget() { Apply(startValue); }

Engine::Tween LoopRotate::MakeLeg() {
  Engine::Transform* t = target_.Get();
  if (t == nullptr) return {};
  Engine::Ref<LoopRotate> self(this);
  const Engine::Vector3 from = startValue;
  const Engine::Vector3 to = endValue;
  return Engine::Tweens::Value(0.0f, 1.0f, time,
                               [self, from, to](float eased) {
                                 // With 0 to 360 degrees, an eased value of 0.25 sets 90. The Ref
                                 // skips steps once the component is gone.
                                 if (LoopRotate* r = self.Get()) r->Apply(from + (to - from) * eased);
                               })
      .SetLink(t->gameObject());
}
