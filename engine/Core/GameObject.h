#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Object.h"

namespace Engine {

class Component;
class Scene;
class Transform;

// A node of a scene: a name, its own active flag, a parent and children, and components. Root
// objects are owned by their scene, children by their parent, components by their object;
// everyone else holds Ref<GameObject>. The engine's hooks run only for objects in a loaded
// scene; a detached object (CreateDetached, a template) is inert until cloned into one.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  // A new object outside every scene, owned by the caller: a template to Instantiate from.
  static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  // Active itself, all its ancestors active, and in a loaded scene (not one whose builder is
  // still running).
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Its transform, the first component: made with the object, never removed. Adding a
  // RectTransform replaces a plain one (rotation and scale kept); do it while building the
  // object, since handles to the replaced transform read null.
  Transform* transform() const;

  GameObject* parent() const { return parent_; }
  // Moves the object under `parent` (the root of its scene when null), keeping its local pose
  // (Transform::SetParent can keep the world pose instead). Refused when `parent` is the object
  // itself or one of its descendants, and when the object or `parent` is being destroyed (a
  // hook may still move a child out of a tree whose destroy has not reached it: a pool taking
  // its cells back).
  void SetParent(GameObject* parent);
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const;
  // The first direct child of that name, or null.
  GameObject* FindChild(const std::string& name) const;
  GameObject* root();
  // The scene it lives in; null for a detached object.
  Scene* scene() const;

  // Constructs T(args...) on this object; Awake and OnEnable run at once when the object is
  // active in the hierarchy. Inside a scene builder they wait until the builder returns, so
  // Awake sees the fields the builder wired.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  std::size_t componentCount() const { return components_.size(); }
  Component* GetComponentAt(std::size_t index) const;

 private:
  friend class Lifecycle;
  friend class Object;
  friend class Scene;
  friend class Transform;
  explicit GameObject(std::string name);

  // Place among the parent's children, or among the scene's roots.
  std::size_t siblingIndex() const;
  void MoveToSiblingIndex(std::size_t index);
  std::vector<std::unique_ptr<GameObject>>* siblings() const;

  void Attach(std::unique_ptr<Component> component);
  // Without hooks: the caller runs them when the tree is in place.
  void AttachQuiet(std::unique_ptr<Component> component);
  void AdoptQuiet(std::unique_ptr<GameObject> child);
  // Takes the object out of its parent or scene; null for a detached root, which its creator owns.
  std::unique_ptr<GameObject> TakeFromOwner();

  std::string name_;
  bool activeSelf_ = true;
  GameObject* parent_ = nullptr;  // owner when set
  Scene* scene_ = nullptr;        // owner when this is a root in a scene
  bool destroying_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace Engine

#include "Core/Component.h"

namespace Engine {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace Engine
