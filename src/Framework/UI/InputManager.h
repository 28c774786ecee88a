#pragma once
// The global input lock: while it is locked the scene's UI event system is off, so no tap, drag
// or scroll reaches any screen. Locks are timed (released after a delay) or held (released by
// their holder); every lock ends 10 s of game time after it was taken, whoever forgot it.
//
// The enabled flag and the pending timed unlock are process-wide: a lock taken just before a
// scene load is released on time by the next scene's manager, and a manager that comes up
// switches its event system to the current state, so no tap reaches a scene under a lock.
#include <optional>

#include "Core/Ref.h"
#include "Framework/Common/SingletonComponent.h"
#include "UI/EventSystem.h"

class InputManager : public SingletonComponent<InputManager> {
 public:
  // Game seconds after which any lock is released.
  static constexpr float SafetyUnlockSeconds = 10.0f;

  static bool IsInputEnabled() { return inputEnabled_; }

  void LockInput(bool hold);
  void UnlockInput();
  // A timed lock: released after `seconds` of game time unless a held lock replaced it.
  void LockInputFor(float seconds);
  // False while locked; otherwise locks for `seconds` when `lock` is true, then true.
  bool TryAcceptClick(float seconds, bool lock);

  Engine::EventSystem* UiInput() const { return uiInput_.Get(); }
  void SetUiInput(Engine::EventSystem* events) { uiInput_ = events; }
  bool IsHeld() const { return held_; }
  float LockedSeconds() const { return lockedSeconds_; }
  // Game time at which the pending timed unlock falls due; empty when none is pending.
  static std::optional<double> UnlockAt() { return unlockAt_; }

  // Back to a process start: input enabled, no timed unlock pending.
  static void ResetStatics();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyToEventSystem() const;

  Engine::Ref<Engine::EventSystem> uiInput_;
  bool held_ = false;
  float lockedSeconds_ = 0.0f;

  static inline bool inputEnabled_ = true;
  static inline std::optional<double> unlockAt_;
};
