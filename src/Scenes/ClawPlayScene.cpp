/*
 * Sets up a scene with the managers, input and camera the board needs, then plays claw rounds on
 * it one after another. Show resets the shared record and asks for the scene, BuildScene starts
 * the layout load, and Place receives the layout, finds the board in it and begins the rounds. The
 * steps pass their results on through the single Play record behind P(), which board() and
 * failure() read back.
 */
#include "Scenes/ClawPlayScene.h"

#include <cstdint>
#include <memory>

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/SceneManager.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Layout/LayoutTemplate.h"
#include "Main/GameManager/BattleTutorialStep.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/TutorialManager.h"
#include "Render/Camera.h"
#include "Runtime/Log.h"
#include "Scenes/GameComponentTypes.h"
#include "UI/EventSystem.h"

namespace {

// The handle is kept here because the load is finished by the Place callback, not by BuildScene,
// whose locals are gone by then.
struct Play {
  Engine::Ref<PuzzleManager> board;
  Engine::LayoutHandle handle;
  std::string failure;
  std::int32_t wave = 0;
};

Play& P() {
  static Play p;
  return p;
}

// Hands itself to the round as its finish callback, so the rounds chain without a loop. A null
// board ends the chain. The counter steps on after it is read: Place sets 1, so the first round
// plays wave 1 and leaves 2 for the next.
void NextRound() {
  PuzzleManager* board = P().board.Get();
  if (board == nullptr) return;
  const std::int32_t wave = P().wave++;
  GameChapterDataManager::data.currentWave = wave;
  board->StartClawRound(wave, false, nullptr, [] { NextRound(); });
}

// The layout comes with its atlases, so the item templates have their sprites when copied.
void Place(std::shared_ptr<const Engine::LayoutTemplate> layout) {
  // Keeps the first error logged while the layout is instanced. The listener refers to this local,
  // so it must be removed before the function returns.
  std::string problem;
  const auto token = Engine::Debug::LogMessageReceived().Add(
      [&problem](const std::string& message, const std::string&, Engine::LogType type) {
        if (type == Engine::LogType::Error && problem.empty()) problem = message;
      });
  Engine::GameObject* shown = layout ? layout->Instantiate(nullptr) : nullptr;
  Engine::Debug::LogMessageReceived().Remove(token);
  PuzzleManager* board = shown ? shown->GetComponentInChildren<PuzzleManager>(true) : nullptr;
  if (board == nullptr) {
    // With a null layout nothing is instanced, so no error is caught and the line ends after
    // "instanced"; otherwise the caught error follows a colon.
    P().failure = "the layout ClawBoard cannot be instanced" + (problem.empty() ? std::string() : ": " + problem);
    return;
  }
  P().board = board;
  P().wave = 1;
  board->SetupNewBoard();
  NextRound();
}

void BuildScene(Engine::Scene&) {
  Engine::GameObject* managers = Engine::GameObject::Create("Managers");
  managers->AddComponent<LocalizationManager>();
  managers->AddComponent<GameManager>();
  managers->AddComponent<InGameManager>();
  managers->AddComponent<FeatureManager>();
  managers->AddComponent<TutorialManager>();
  Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  // The board's canvas stands in the main camera's view.
  Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
  // Played past the first-run guides: the board alone has no guide to go on to.
  FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle, static_cast<std::int32_t>(BattleTutorialStep::NextGame));
  InGameManager::Instance()->SetSpecialTutorialStep(2);

  GameChapterDataManager::NewBattle();
  GameChapterDataManager::data.chapterId = ClawPlayScene::ChapterId;
  P().handle = Engine::LayoutTemplate::Load("ClawBoard", Place);
}

}  // namespace

void ClawPlayScene::Show() {
  GameComponentTypes::DeclareAll();
  // Cleared before the load, so that a board or failure of an earlier Show is not reported for
  // this one.
  P() = Play{};
  Engine::SceneManager::RegisterScene(SceneName, BuildScene);
  Engine::SceneManager::LoadSceneAsync(SceneName);
}

PuzzleManager* ClawPlayScene::board() { return P().board.Get(); }

const std::string& ClawPlayScene::failure() { return P().failure; }
