/*
 * Returns the game to the menu: the splash goes up if one exists, then an asynchronous load
 * updates the controller's state, runs the callback and switches the music.
 */
#include "Main/MainController.h"

#include <utility>

#include "Core/SceneManager.h"
#include "Main/AudioHandler.h"
#include "Main/SplashCanvas.h"
#include "Scenes/SceneNames.h"

void MainController::Awake() { DontDestroyOnLoad(gameObject()); }

bool MainController::LoadMenu(LoadedCallback callback) {
  if (SplashCanvas* splash = SplashCanvas::ExistingInstance()) splash->ShowSplash(false);
  // A weak handle: the controller may be gone by the time the load completes.
  Engine::Ref<MainController> self(this);
  return Engine::SceneManager::LoadSceneAsync(SceneNames::Menu, [self, callback = std::move(callback)] {
    MainController* controller = self.Get();
    if (controller) {
      controller->CurrentStatus = Status::Menu;
      ++controller->menuLoads_;
    }
    // Outside the controller check on purpose: the callback and the music still run when the
    // controller is gone.
    if (callback) callback(Engine::SceneManager::GetActiveScene());
    if (AudioHandler* audio = AudioHandler::ExistingInstance()) audio->SetMusic(BgmType::Main);
  });
}
