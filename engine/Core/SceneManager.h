#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Core/Scene.h"

namespace Engine {

// Named scenes, each made by a registered builder function. Loading is single-mode and
// asynchronous: LoadSceneAsync only queues the load; at the start of the next frame the
// active scene is unloaded (every object not kept across loads is destroyed, OnDisable and
// OnDestroy running), the new scene becomes active, its builder runs, and when it returns its
// objects Awake and OnEnable (so Awake sees the fields the builder wired); then `onLoaded` is
// called. One queued load is done per frame, in call order.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  // False (with an error line) for a scene that is not registered.
  static bool LoadSceneAsync(const std::string& name, std::function<void()> onLoaded = {});
  static bool IsLoading();

  // The scene new objects go to. Before any load it is an empty scene named "Untitled".
  static Scene& GetActiveScene();
  // The scene of the objects kept across loads.
  static Scene& PersistentScene();

 private:
  friend class Application;
  friend class Lifecycle;
  // The frame loop's first phase: does one queued load.
  static void ProcessPendingLoad();
  // Destroys every object of every scene and forgets the registered scenes (teardown).
  static void Reset();
};

}  // namespace Engine
