/*
 * Keeps the event system in step with one shared enabled flag: each lock or unlock changes the
 * flag and pushes it at once. Update ends locks in two ways, first by the pending timed unlock,
 * then by counting locked game time up to the safety limit.
 */
#include "Framework/UI/InputManager.h"

#include "Input/Input.h"
#include "Runtime/Time.h"

void InputManager::Awake() {
  if (!uiInput_) uiInput_ = Engine::Object::FindFirstObjectOfType<Engine::EventSystem>();
  // One touch at a time: a second finger must not press a second button under the lock.
  Engine::Input::SetMultiTouchEnabled(false);
  held_ = false;
  ApplyToEventSystem();
}

void InputManager::LockInput(bool hold) {
  inputEnabled_ = false;
  held_ = hold;
  // Each new lock restarts the safety count from zero.
  lockedSeconds_ = 0.0f;
  ApplyToEventSystem();
}

void InputManager::UnlockInput() {
  inputEnabled_ = true;
  held_ = false;
  ApplyToEventSystem();
}

void InputManager::LockInputFor(float seconds) {
  LockInput(false);
  // A newer timed lock replaces the pending one.
  unlockAt_ = Engine::Time::time() + static_cast<double>(seconds);
}

bool InputManager::TryAcceptClick(float seconds, bool lock) {
  if (!inputEnabled_) return false;
  if (lock) LockInputFor(seconds);
  return true;
}

void InputManager::Update() {
  if (unlockAt_ && Engine::Time::time() + Engine::Time::Epsilon >= *unlockAt_) {
    unlockAt_.reset();
    // A held lock taken over a timed one outlives its due time: the pending time is dropped but
    // input stays off.
    if (!held_) UnlockInput();
  }
  if (inputEnabled_) return;
  lockedSeconds_ += Engine::Time::deltaTime();
  if (lockedSeconds_ + static_cast<float>(Engine::Time::Epsilon) >= SafetyUnlockSeconds) UnlockInput();
}

void InputManager::ApplyToEventSystem() const {
  if (Engine::EventSystem* events = uiInput_.Get()) events->SetEnabled(inputEnabled_);
}

void InputManager::ResetStatics() {
  inputEnabled_ = true;
  unlockAt_.reset();
}
