#pragma once
#include <cstdint>
#include <functional>

#include "Tween/Ease.h"

namespace Engine {

class GameObject;

enum class LoopType { Restart, Yoyo };

// A handle to a tween made by Tweens. It names the tween by id; once the tween has completed
// or was killed the handle is inactive and every call on it does nothing. The setters return
// the handle, so a tween is set up in one expression:
//
//   Tweens::Value(0, 1, 0.3f).SetEase(Ease::OutBack).SetLink(gameObject()).OnUpdate(...);
//
// A tween advances from the frame after the one it was made in: after its delay, its position
// runs from 0 to its duration (per loop) at `speed` times game time (or real time when
// unscaled), and each step reports the eased value to OnUpdate. Every callback is guarded.
class Tween {
 public:
  Tween() = default;

  std::uint64_t Id() const { return id_; }
  bool IsActive() const;
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween&) const = default;

  Tween& OnUpdate(std::function<void(float)> callback);
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of each loop
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);          // when it goes, completed or not

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: how many times it plays (-1: endless); Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // A factor on its time; 0 holds it. Can change at any time.
  Tween& SetSpeed(float factor);
  float Speed() const;
  // Advance in unscaled (real) time, ignoring Time::timeScale.
  Tween& SetUnscaled(bool unscaled);
  // Dies with the object, silently (no completion).
  Tween& SetLink(GameObject* target);
  // Reports whole numbers (rounded).
  Tween& SetSnapping(bool snapping);

  void Pause();
  void Play();
  // Goes now. With complete: jumps to the end first (OnUpdate with the end value, then
  // OnComplete), as if it had run out.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  float Duration() const;
  // Position in the current loop, in seconds.
  float Elapsed() const;
  int CompletedLoops() const;

 private:
  friend class Tweens;
  explicit Tween(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

}  // namespace Engine
