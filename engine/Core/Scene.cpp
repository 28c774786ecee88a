/*
 * Owns the scene's root objects in one ordered vector: AddRoot and TakeRoot pass ownership in and
 * out, setting the root's scene_ pointer to match, while lookups hand out plain pointers the scene
 * still owns.
 */
#include "Core/Scene.h"

#include <algorithm>

#include "Core/GameObject.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { roots_.clear(); }

GameObject* Scene::GetRoot(std::size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& r : roots_) roots.push_back(r.get());
  return roots;
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (const auto& r : roots_) {
    if (r->name() == name) return r.get();
  }
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  root->parent_ = nullptr;
  root->scene_ = this;
  roots_.push_back(std::move(root));
}

// Returns null, changing nothing, when the object is not a root here. The pointer is moved out
// before the erase, which would otherwise destroy the object.
std::unique_ptr<GameObject> Scene::TakeRoot(const GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(*it);
  roots_.erase(it);
  taken->scene_ = nullptr;
  return taken;
}

}  // namespace Engine
