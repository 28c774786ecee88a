#pragma once
#include <cstddef>
#include <functional>
#include <utility>

#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Tween/Sequence.h"
#include "Tween/Tween.h"

namespace Engine {

// The tween engine: makes tweens and advances them once a frame, in the frame loop's tween
// phase (after the routines). Every kind of tween is a Value tween underneath, so all share
// the timing, eases, delays, loops and time scale.
//
// Property tweens are one line over To: a getter and a setter on a bound component (or any
// callables taking it), e.g.
//   Tweens::To(image, &Image::alpha, &Image::SetAlpha, 0.0f, 0.2f);
// The start value is read when the tween starts (after its delay); the value type needs only
// a + (b - a) * t (floats, vectors, colours). The tween is linked to the component's object.
class Tweens {
 public:
  // The default ease of new tweens.
  static constexpr Ease DefaultEase = Ease::OutQuad;

  // A value from `from` to `to` over `duration` seconds.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate = {});

  // A property of `target` from its value at the start to `end` over `duration` seconds.
  template <class C, class Get, class Set, class V>
  static Tween To(C* target, Get get, Set set, V end, float duration);

  static Sequence MakeSequence();

  // Kills every tween linked to the object (without completing).
  static void KillLinked(const GameObject* target);
  static void KillAll(bool complete = false);
  static std::size_t activeCount();

 private:
  friend class Tween;
  friend class Sequence;
  static void Install();
  static void Update();
  static void Clear();
};

template <class C, class Get, class Set, class V>
Tween Tweens::To(C* target, Get get, Set set, V end, float duration) {
  if (target == nullptr) return {};
  struct Run {
    Ref<C> target;
    V start{};
    bool started = false;
  };
  auto run = std::make_shared<Run>(Run{Ref<C>(target)});
  Tween t = Value(0.0f, 1.0f, duration, [run, get, set, end](float eased) {
    C* c = run->target.Get();
    if (c == nullptr) return;
    if (!run->started) {
      run->started = true;
      run->start = std::invoke(get, *c);
    }
    std::invoke(set, *c, static_cast<V>(run->start + (end - run->start) * eased));
  });
  return t.SetLink(target->gameObject());
}

}  // namespace Engine
