#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Assets/AssetLoader.h"

namespace Engine {

class GameObject;

// An object template: a tree built once, outside every scene, by the builder registered under
// its name; Instantiate copies it under a parent, and the copy wakes there. As an asset kind its
// address is the builder's name, and it is built on the main thread when the load completes.
// Builders are dropped by Application::Shutdown, like registered scenes. A template made from
// a layout (LayoutTemplate::MakePrefab) keeps what it was made from, and its assets, alive.
class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;

  static void RegisterBuilder(const std::string& name, Builder builder);
  static bool HasBuilder(const std::string& name);
  static void ClearBuilders();
  // Builds the named template now; throws when no builder has that name (and lets a builder's
  // own exception through).
  static std::shared_ptr<const Prefab> Build(const std::string& name);
  static AssetLoader<Prefab> DefaultLoader();

  explicit Prefab(std::unique_ptr<GameObject> root, std::shared_ptr<const void> source = nullptr);
  ~Prefab();
  Prefab(const Prefab&) = delete;
  Prefab& operator=(const Prefab&) = delete;

  const GameObject& root() const { return *root_; }
  // A copy of the tree under `parent` (the active scene's root when null).
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 private:
  std::unique_ptr<GameObject> root_;
  std::shared_ptr<const void> source_;
};

}  // namespace Engine
