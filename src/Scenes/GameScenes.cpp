#include "Scenes/GameScenes.h"

#include "Core/GameObject.h"
#include "Core/Scene.h"
#include "Core/SceneManager.h"
#include "Scenes/SceneNames.h"

namespace {

// The start scene: the managers that must be up from the first frame.
void BuildStartScene(Engine::Scene&) { Engine::GameObject::Create("Managers"); }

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
