#include "Scenes/GameScenes.h"

#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/Scene.h"
#include "Core/SceneManager.h"
#include "Framework/Managers/ExceptionHandler.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/UI/UIController.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/SessionManager.h"
#include "Scenes/SceneNames.h"

namespace {

// The start scene: the managers that must be up from the first frame. They live on one object
// kept across scene loads, since the record and the session outlive every scene.
void BuildStartScene(Engine::Scene&) {
  Engine::GameObject* managers = Engine::GameObject::Create("Managers");
  managers->AddComponent<ExceptionHandler>();
  managers->AddComponent<Framework::UIController>();
  managers->AddComponent<Framework::ProfileManager>();
  managers->AddComponent<PlayerManager>();
  managers->AddComponent<Framework::SessionManager>();
  Engine::Object::DontDestroyOnLoad(managers);
}

// The menu and battle scenes get their pages and boards in later work; they exist so that the
// scene flow can already move between them.
void BuildMenuScene(Engine::Scene&) { Engine::GameObject::Create("Menu"); }
void BuildBattleScene(Engine::Scene&) { Engine::GameObject::Create("Battle"); }

}  // namespace

void GameScenes::RegisterAll() {
  Engine::SceneManager::RegisterScene(SceneNames::Start, BuildStartScene);
  Engine::SceneManager::RegisterScene(SceneNames::Menu, BuildMenuScene);
  Engine::SceneManager::RegisterScene(SceneNames::Battle, BuildBattleScene);
}
