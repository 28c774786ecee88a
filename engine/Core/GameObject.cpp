/*
 * Keeps the ownership tree: an object's unique_ptr sits in its parent's children_ or its scene's
 * roots_, and parent_ and scene_ point back to that owner. A move takes the pointer out of one
 * list and puts it into the other. The Quiet methods only change the structure; their callers tell
 * Lifecycle afterwards, so hooks meet a tree that is already in place.
 */
#include "Core/GameObject.h"

#include <algorithm>
#include <utility>

#include "Core/Lifecycle.h"
#include "Runtime/Log.h"
#include "Core/Scene.h"
#include "Core/SceneManager.h"
#include "Core/Transform.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) { AttachQuiet(std::make_unique<Transform>()); }

// The unchecked cast holds because the constructor puts a Transform in slot 0 and AttachQuiet
// replaces it only with another Transform.
Transform* GameObject::transform() const { return static_cast<Transform*>(components_.front().get()); }

GameObject::~GameObject() {
  // Children first, then the components in reverse order of adding.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  if (parent != nullptr) {
    parent->AdoptQuiet(std::move(go));
  } else {
    SceneManager::GetActiveScene().AddRoot(std::move(go));
  }
  // Its transform, like any component, is enabled-notified while the object is active.
  Lifecycle::Attached(raw->transform());
  return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
    // Only a root has scene_ set, so the loaded check waits for the top of the chain. A detached
    // root has no scene and counts as inactive.
    if (o->parent_ == nullptr) return o->scene_ != nullptr && o->scene_->isLoaded();
  }
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Always walked: inside another walk, "was active" read from the flags would be wrong.
  Lifecycle::Refresh(this);
}

void GameObject::SetParent(GameObject* parent) {
  // A null parent is a no-op only for a root already in a scene; a detached root goes on and is
  // refused at TakeFromOwner.
  if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) return;
  // Walks up from the new parent: moving A under its grandchild C visits C, B, then A, and is
  // refused. Otherwise the subtree would own itself, cut off from any scene.
  for (GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      Debug::Log("SetParent: '" + name_ + "' cannot be moved under itself", LogType::Error);
      return;
    }
  }
  if (destroying_) {
    Debug::Log("SetParent: '" + name_ + "' is being destroyed", LogType::Error);
    return;
  }
  // An object moved under a tree being destroyed might miss its destroy hooks.
  for (GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p->destroying_) {
      Debug::Log("SetParent: '" + name_ + "' cannot be moved under '" + parent->name_ + "', which is being destroyed",
                 LogType::Error);
      return;
    }
  }
  // Read before TakeFromOwner cuts the parent link, since a child finds its scene only through its
  // root. It is null inside a detached tree, and a move to the root then goes to the active scene.
  Scene* home = scene();
  std::unique_ptr<GameObject> self = TakeFromOwner();
  if (!self) {
    Debug::Log("SetParent: '" + name_ + "' is a detached root owned by its creator", LogType::Error);
    return;
  }
  if (parent != nullptr) {
    parent->AdoptQuiet(std::move(self));
  } else {
    (home != nullptr ? *home : SceneManager::GetActiveScene()).AddRoot(std::move(self));
  }
  transform()->OnParentChanged();
  // Always walked, as in SetActive: a hook may move an object whose components a running walk
  // has not reached yet.
  Lifecycle::Refresh(this);
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o;
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o->scene_;
}

Component* GameObject::GetComponentAt(std::size_t index) const {
  return index < components_.size() ? components_[index].get() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Copied before AttachQuiet, which destroys the transform these values come from.
  if (auto* t = dynamic_cast<Transform*>(raw); t != nullptr && !components_.empty()) {
    t->localRotation_ = transform()->localRotation_;
    t->localScale_ = transform()->localScale_;
  }
  AttachQuiet(std::move(component));
  Lifecycle::Attached(raw);
}

void GameObject::AttachQuiet(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  auto* t = dynamic_cast<Transform*>(component.get());
  // A transform (or rect transform) has no frame hook, and every object has one.
  if (t != nullptr) Lifecycle::SkipFrameHooks(t);
  if (t == nullptr || components_.empty()) {
    components_.push_back(std::move(component));
    return;
  }
  // A transform (a clone's, or a rect transform) takes the place of the first one.
  std::unique_ptr<Component> replaced = std::exchange(components_.front(), std::move(component));
  // Destroyed here and not at the end of the scope, so the old transform is gone before
  // OnParentChanged runs. The new one is already in slot 0, so transform() does not return the
  // dying one.
  replaced.reset();
  t->dirty_ = false;
  t->OnParentChanged();
}

void GameObject::AdoptQuiet(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  // Cleared because a child's scene is looked up through its root, and siblings() and
  // TakeFromOwner treat scene_ as the owner of a root.
  child->scene_ = nullptr;
  children_.push_back(std::move(child));
  children_.back()->transform()->OnParentChanged();
}

std::vector<std::unique_ptr<GameObject>>* GameObject::siblings() const {
  if (parent_ != nullptr) return &parent_->children_;
  return scene_ != nullptr ? &scene_->roots_ : nullptr;
}

std::size_t GameObject::siblingIndex() const {
  auto* list = siblings();
  if (list == nullptr) return 0;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& c) { return c.get() == this; });
  // Gives the list's size when the object is not in it, which MoveToSiblingIndex checks for.
  return static_cast<std::size_t>(it - list->begin());
}

void GameObject::MoveToSiblingIndex(std::size_t index) {
  auto* list = siblings();
  if (list == nullptr) return;
  const std::size_t from = siblingIndex();
  // An index past the end means the last place.
  const std::size_t to = std::min(index, list->size() - 1);
  if (from == to || from >= list->size()) return;
  auto first = list->begin();
  // Rotating only the span between the two places keeps the others in order: in A B C D, moving A
  // to 2 gives B C A D, and moving D to 1 gives A D B C.
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Moved out before the erase, so only an empty slot is removed. The returned pointer is then
    // the sole owner, and dropping it destroys the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
  }
  if (scene_ != nullptr) return scene_->TakeRoot(this);
  return nullptr;
}

}  // namespace Engine
