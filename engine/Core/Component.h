#pragma once
#include <memory>
#include <string>

#include "Core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Routine;
struct Coroutine;

// A behaviour attached to a game object. The engine calls the lifecycle hooks:
//   Awake      once, when the component is first on an object active in the hierarchy
//   OnEnable   each time it becomes enabled on an active object (right after Awake the first time)
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate / Update / LateUpdate   each fixed step / frame while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when it is destroyed, if Awake ran
//   OnApplicationPause(paused), OnApplicationQuit   notices sent to every live component
// Every hook runs inside a guard: an exception is reported to the engine's log and the frame
// goes on. Components are made by GameObject::AddComponent and owned by their object.
//
// Derive game components from Script<Derived> (Core/Script.h), which makes them cloneable by
// Instantiate; a plain Component subclass is skipped (with an error) when its object is cloned.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  // Its object's transform; null only for a component not yet attached.
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and enabled-notified.
  bool isActiveAndEnabled() const { return enabledActive_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Starts a routine owned by this component; it runs to its first wait at once. Allowed from
  // Awake on; refused (with an error line) when the component is disabled or its object is
  // not active in the hierarchy. The routine ends when the component stops being active and
  // enabled, or is destroyed. Defined with the routines (Routines/RoutineScheduler.cpp), so
  // callers include Routines/Routine.h.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // A copy of this component for Instantiate, not yet attached; null when it cannot be copied.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

 protected:
  Component();
  // Copies the component's own settings (enabled), not its place or lifecycle state.
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Seen by engine-level bases ahead of the hooks above, so that a subclass overriding a hook
  // without calling its base cannot hide the notice from them.
  enum class Notice { Destroy, ApplicationQuit };
  virtual void OnEngineNotice(Notice /*notice*/) {}

 private:
  friend class Lifecycle;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;  // the owner, which outlives its components
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledActive_ = false;
  bool destroying_ = false;
  std::size_t updateIndex_ = 0;  // place in the frame loop's list
};

}  // namespace Engine

#include "Core/GameObject.h"

namespace Engine {

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace Engine
