#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "Core/ObjectId.h"
#include "Core/Ref.h"

namespace Engine {

class GameObject;
class Component;
class CloneContext;

// The base of every engine object (game objects and components). It owns the object's slot in
// the object table, and carries the engine's object-wide operations as statics, so the game's
// components call them unqualified: Destroy, Instantiate, DontDestroyOnLoad, the searches.
class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  ObjectId GetInstanceId() const { return id_; }
  // True from Destroy until the object is gone at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  // Deferred destroy: the object goes at the end of the current frame, or in the first frame
  // that ends at least `delaySeconds` of game time from now. A game object takes its children
  // and components with it. Null is ignored.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  template <class T>
  static void Destroy(const Ref<T>& object, float delaySeconds = 0.0f) {
    Destroy(static_cast<Object*>(object.Get()), delaySeconds);
  }
  // Destroys at once (hooks run now). For teardown and tests; game code uses Destroy. Inside a
  // frame it is Destroy with a warning: the hook or callback that asked, or the engine code
  // that called it, may still be using the object (or its own) when it returns.
  static void DestroyImmediate(Object* object);

  // Clones a game object with its components and children under `parent` (the active scene's
  // root when null). Handles inside the clone that named objects of the original tree name
  // the cloned ones; the rest are kept. The clone's root is named "<name>(Clone)". Null when
  // the clone's own hooks destroyed it while it woke (outside a frame, where that is at once).
  static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  // Clones the component's game object and returns the matching component of the clone.
  template <class T>
  static T* Instantiate(const T* original, GameObject* parent = nullptr)
    requires(!std::is_same_v<T, GameObject>)
  {
    return dynamic_cast<T*>(InstantiateComponent(original, parent));
  }

  // Moves the object's root into the scene kept across scene loads.
  static void DontDestroyOnLoad(Object* object);

  // The first component of type T on the objects of the loaded scenes (the active scene first,
  // then the kept objects), depth-first in creation order; objects inactive in the hierarchy
  // and objects pending destroy are skipped unless asked for.
  template <class T>
  static T* FindFirstObjectOfType(bool includeInactive = false) {
    return dynamic_cast<T*>(FindFirst(&IsA<T>, includeInactive));
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Object* o : FindAll(&IsA<T>, includeInactive)) found.push_back(dynamic_cast<T*>(o));
    return found;
  }

  using Match = bool (*)(const Object*);

 protected:
  Object();
  // A copy is a new object: it takes a slot of its own.
  Object(const Object&);

  // Leaves the object table early, so handles read null while the object is torn down, and
  // ends the work bound to it (Lifecycle::Gone). Once only.
  void ReleaseId() noexcept;

 private:
  friend class Lifecycle;
  template <class T>
  static bool IsA(const Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
  }
  static Object* FindFirst(Match match, bool includeInactive);
  static std::vector<Object*> FindAll(Match match, bool includeInactive);
  static Component* InstantiateComponent(const Component* original, GameObject* parent);
  static GameObject* InstantiateTree(const GameObject* original, GameObject* parent, const Component* wanted,
                                     Component** found);
  static std::unique_ptr<GameObject> CloneTree(const GameObject* original, CloneContext& context);

  ObjectId id_;
  bool destroyPending_ = false;
  bool released_ = false;
};

}  // namespace Engine
