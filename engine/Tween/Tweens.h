#pragma once
#include <cstddef>
#include <functional>

#include "Tween/Tween.h"

namespace Engine {

class GameObject;

// The tween engine: makes tweens and advances them once a frame (Application::Step, after the
// routines). New kinds of tween (positions, colours, fades) are Value tweens whose OnUpdate sets
// the property, so they share the timing, eases, delays, loops and speed of every tween.
class Tweens {
 public:
  // The default ease of new tweens.
  static constexpr Ease DefaultEase = Ease::OutQuad;

  // A value from `from` to `to` over `duration` seconds.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate = {});

  // Kills every tween linked to the object (without completing).
  static void KillLinked(const GameObject* target);
  static void KillAll(bool complete = false);
  static std::size_t ActiveCount();

 private:
  friend class Tween;
  static void Install();
  static void Update();
  static void Clear();
};

}  // namespace Engine
