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

  // The rule these keep: a component is enabled-notified (OnEnable has run, OnDisable not since)
  // exactly while it is enabled, its object is active in the hierarchy, and neither is being
  // destroyed. Each brings what it is given in line with that rule from the flags as they are
  // when it gets there, so hooks that toggle, move or destroy objects on the way cannot leave
  // a component awake in a hidden pool or asleep in an active list.
  // After a component is attached to an object, or its enabled flag changed.
  static void Attached(Component* c) { Sync(c); }
  static void EnabledChanged(Component* c) { Sync(c); }
  // After the object's own flag, its place or its scene changed: its components, then its
  // children with their own flag set (an inactive one is asleep already, whatever its parents).
  static void Refresh(GameObject* go) { Refresh(go, false); }

  static void QueueDestroy(Object* o, float delaySeconds);
  // Destroys at once; the engine's own teardown and Object::DestroyImmediate outside a frame.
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
  // Active itself and up to a loaded scene, with nothing on the way being destroyed.
  static bool IsLive(const GameObject* go);
  static void Sync(Component* c);
  // `all`: every child, inactive ones too (a tree going to its destroy).
  static void Refresh(GameObject* go, bool all);
  static void Sleep(Component* c);
  static void NotifyDestroy(Component* c);
  static void NotifyDestroyTree(GameObject* go);
  static void DestroyComponent(Component* c);
  static void DestroyGameObject(GameObject* go);
  static void ReleaseIds(GameObject* go);
};

}  // namespace Engine
