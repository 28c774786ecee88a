#pragma once
#include <cstdint>
#include <functional>

#include "Core/Scene.h"
#include "Framework/Common/SingletonComponent.h"

// The scene switcher. Only the way back to the menu exists so far. Kept across scene loads.
class MainController : public SingletonComponent<MainController> {
 public:
  enum class Status : std::int32_t { Menu = 0, Game = 1 };
  using LoadedCallback = std::function<void(Engine::Scene&)>;

  // Shows the loading overlay and loads the menu scene; when it has loaded, the status becomes
  // Menu, the callback (may be empty) runs with the scene, then the menu music is started.
  // False when the menu scene cannot be loaded.
  bool LoadMenu(LoadedCallback callback = {});

  Status CurrentStatus = Status::Menu;
  int MenuLoadCount() const { return menuLoads_; }

 protected:
  void Awake() override;

 private:
  int menuLoads_ = 0;
};
