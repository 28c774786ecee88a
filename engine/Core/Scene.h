#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: a name and its root objects, which it owns. Made and unloaded by
// SceneManager; the objects kept across loads live in a scene of their own.
class Scene {
 public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::size_t rootCount() const { return roots_.size(); }
  GameObject* GetRoot(std::size_t index) const;
  std::vector<GameObject*> GetRootGameObjects() const;
  // The first root object of that name, or null.
  GameObject* FindRoot(const std::string& name) const;

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Lifecycle;
  friend class Object;
  explicit Scene(std::string name);

  void AddRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> TakeRoot(const GameObject* root);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  // False while its builder runs: the objects it makes stay inactive in the hierarchy (no
  // hooks) until the builder has wired them all.
  bool loaded_ = true;
};

}  // namespace Engine
