#pragma once
#include <cstddef>

#include "Core/ObjectId.h"

namespace Engine {

class Object;
class Component;
class GameObject;

// The engine's side of the component lifecycle: it calls the hooks (guarded), keeps the list
// of components the frame loop walks (in creation order), and does the deferred destroys.
// Internal to the engine; the game uses GameObject, Component and Object.
class Lifecycle {
 public:
  // Work that the subsystems above the object model bind to an object (routines, tweens,
  // delayed calls) ends through these hooks, which run at once and must not call into the
  // object: `stopped` when a component stops being active and enabled (and again after its
  // OnDestroy), `gone` when an object (component or game object) leaves the object table, so
  // that no callback of a destroyed object ever runs.
  using OwnerHook = void (*)(ObjectId owner);
  static void AddStoppedHook(OwnerHook hook);
  static void AddGoneHook(OwnerHook hook);
  static void Stopped(const Component* c);
  static void Gone(ObjectId id);

  static void Register(Component* c);
  // Leaves a hole in the list (its index stays valid); see CompactComponents.
  static void Unregister(Component* c) noexcept;
  // Erases the holes left by destroyed components (unless a walk is running, whose end does).
  // Called after batches of destroys: the destroy phase and a scene unload.
  static void CompactComponents();
  // Takes a component that overrides none of the frame hooks out of the list: the frame loop
  // need not visit it. Its Awake, OnEnable, OnDisable and OnDestroy still run (they do not
  // go through the list); its Start, updates and application notices do not.
  static void SkipFrameHooks(Component* c) noexcept { Unregister(c); }

  // After a component is attached to an object.
  static void Attached(Component* c);
  // The object (and the part of its subtree with activeSelf set) became active / inactive in
  // the hierarchy.
  static void Activated(GameObject* go);
  static void Deactivated(GameObject* go, bool destroying = false);
  static void EnabledChanged(Component* c);

  static void QueueDestroy(Object* o, float delaySeconds);
  static void DestroyNow(Object* o);
  // The frame loop's destroy phase: delayed destroys that are due join the queue, and the
  // queue is emptied (a destroy hook that destroys more is served in the same phase).
  static void ProcessDestroys();
  static std::size_t pendingDestroyCount();

  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();

  // Forgets the queues (teardown, after every object is gone).
  static void Reset();
  // A component's place in the frame loop's list.
  static std::size_t& IndexOf(Component* c);

 private:
  static void Wake(Component* c);
  static void Sleep(Component* c);
  static void NotifyDestroy(Component* c);
  static void NotifyDestroyTree(GameObject* go);
  static void DestroyComponent(Component* c);
  static void DestroyGameObject(GameObject* go);
  static void ReleaseIds(GameObject* go);
};

}  // namespace Engine
