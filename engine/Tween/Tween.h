#pragma once
#include <cstdint>
#include <functional>

#include "Tween/Ease.h"

namespace Engine {

class GameObject;
class EaseCurve;

enum class LoopType { Restart, Yoyo };

// A handle to a tween (or a sequence) made by Tweens. It names the tween by id; once the tween
// has completed or was killed the handle is inactive and every call on it does nothing. The
// setters return the handle, so a tween is set up in one expression:
//
//   Tweens::Value(0, 1, 0.3f).SetEase(Ease::OutBack).SetLink(gameObject()).OnUpdate(...);
//
// A tween advances from the frame after the one it was made in: after its delay, its position
// runs from 0 to its duration (per loop) at timeScale() times game time (or real time with
// SetUpdate(true)), and each step reports the eased value to OnUpdate. Every callback is
// guarded. A tween bound to an object (SetLink) dies with it at once and silently: none of its
// callbacks runs again. Handles compare and hash by id, so they can be kept in sets; a handle
// copied while a clone is made (Instantiate) is empty.
class Tween {
 public:
  Tween() = default;
  Tween(const Tween& other);
  Tween& operator=(const Tween& other) = default;

  std::uint64_t id() const { return id_; }
  bool IsActive() const;
  // Active, not paused, and with a time scale above zero.
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& other) const { return id_ == other.id_; }

  Tween& OnUpdate(std::function<void(float)> callback);
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of each loop
  // Replaces every completion callback with this one.
  Tween& OnComplete(std::function<void()> callback);
  // Adds a completion callback after those already set (they run in the order added).
  Tween& AddOnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);  // when it goes, completed or not

  Tween& SetEase(Ease ease);
  Tween& SetEase(const EaseCurve& curve);
  Tween& SetDelay(float seconds);
  // loops: how many times it plays (-1: endless); Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // A factor on its time; 0 holds it. Can change at any time.
  Tween& SetTimeScale(float factor);
  float timeScale() const;
  // Advance in unscaled (real) time, ignoring Time::timeScale.
  Tween& SetUpdate(bool unscaled);
  // Dies with the object, silently (no completion, no kill callback).
  Tween& SetLink(GameObject* target);
  // Reports whole numbers (rounded).
  Tween& SetSnapping(bool snapping);

  void Pause();
  void Play();
  // Goes now. With complete: jumps to the end first (OnUpdate with the end value, then the
  // completion callbacks), as if it had run out; from its own completion callbacks it is at
  // its end already and just goes. A tween inside a sequence goes with it.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  float duration() const;
  // Position in the current loop, in seconds.
  float elapsed() const;
  int completedLoops() const;

 protected:
  friend class Tweens;
  explicit Tween(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

}  // namespace Engine

template <>
struct std::hash<Engine::Tween> {
  std::size_t operator()(const Engine::Tween& t) const noexcept { return std::hash<std::uint64_t>{}(t.id()); }
};
