#include "Scenes/GameScenes.h"

#include "Audio/AudioSource.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/Scene.h"
#include "Core/SceneManager.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/AudioManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/ExceptionHandler.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/IAP/IAPManager.h"
#include "Framework/Social/CloudDataManager.h"
#include "Framework/Social/SocialHandler.h"
#include "Framework/Social/SocialManager.h"
#include "Framework/UI/InputManager.h"
#include "Framework/UI/UIController.h"
#include "Framework/UI/UIFeedback.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Game/Rpg/RpgManager.h"
#include "Layout/LayoutTemplate.h"
#include "Main/AdEventHandler.h"
#include "Main/AudioHandler.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/SessionManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/TalentManager.h"
#include "Main/MainController.h"
#include "Main/ResourceManager/LayoutPrefabs.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Main/SplashCanvas.h"
#include "Main/TutorialManager.h"
#include "Render/Camera.h"
#include "Scenes/SceneNames.h"
#include "Scenes/GameComponentTypes.h"
#include "Scenes/SplashOverlay.h"
#include "UI/EventSystem.h"

namespace {

// The layout of the fight's stage (content/layouts/BattleStage.json).
constexpr const char* BattleStageLayout = "BattleStage";
// The layout of the claw board (content/layouts/ClawBoard.json), below the fight.
constexpr const char* ClawBoardLayout = "ClawBoard";
// The stage's node that slides up while the board is in.
constexpr const char* StagePanelName = "Stage";

// The game's two audio outputs and its sound calls, on a child of the managers' object (so kept
// across scene loads), wired before they come up, the way a scene sets a component's fields.
void BuildAudio(Engine::GameObject* managers) {
  Engine::GameObject* audioObject = Engine::GameObject::Create("Audio", managers);
  audioObject->SetActive(false);
  auto* music = Engine::GameObject::Create("Music", audioObject)->AddComponent<Engine::AudioSource>();
  auto* effects = Engine::GameObject::Create("Effects", audioObject)->AddComponent<Engine::AudioSource>();
  auto* audio = audioObject->AddComponent<AudioManager>();
  audio->bgmSource = music;
  audio->audioSource = effects;
  AudioHandler* handler = audioObject->AddComponent<AudioHandler>();
  audioObject->SetActive(true);
  handler->LoadClips();
}

// The scene's UI input and the input lock over it; both belong to the scene, as each scene
// brings its own.
void BuildInput() {
  Engine::GameObject* input = Engine::GameObject::Create("EventSystem");
  input->AddComponent<Engine::EventSystem>();
  input->AddComponent<InputManager>();
}

// The start scene: the managers of the whole process, placed on one object kept across scene
// loads, since the record, the tables and the progression rules outlive every scene. The ones
// that must hear the first frame (the error forwarding, the record, the session) come first.
void BuildStartScene(Engine::Scene&) {
  Engine::GameObject* managers = Engine::GameObject::Create("Managers");
  Engine::Object::DontDestroyOnLoad(managers);
  managers->AddComponent<ExceptionHandler>();
  managers->AddComponent<EntityManager>();
  managers->AddComponent<Framework::UIController>();
  managers->AddComponent<UIFeedback>();
  managers->AddComponent<Framework::ProfileManager>();
  managers->AddComponent<PlayerManager>();
  managers->AddComponent<Framework::SessionManager>();
  managers->AddComponent<LocalizationManager>();
  managers->AddComponent<MainController>();
  managers->AddComponent<ResourceManager>();
  managers->AddComponent<TutorialManager>();
  managers->AddComponent<SocialManager>();
  managers->AddComponent<CloudDataManager>();
  managers->AddComponent<SocialHandler>();
  managers->AddComponent<IAPManager>();
  managers->AddComponent<AdManager>();
  managers->AddComponent<RedPointManager>();
  managers->AddComponent<FeatureManager>();
  managers->AddComponent<ProtagonistManager>();
  managers->AddComponent<InGameManager>();
  managers->AddComponent<ChapterManager>();
  managers->AddComponent<HeroManager>();
  managers->AddComponent<LootManager>();
  managers->AddComponent<EquipManager>();
  managers->AddComponent<TalentManager>();
  managers->AddComponent<BlessingManager>();
  managers->AddComponent<BattlePassManager>();
  managers->AddComponent<ShopManager>();
  managers->AddComponent<ActivityManager>();
  managers->AddComponent<AdEventHandler>();
  BuildAudio(managers);
  BuildInput();
  // The tables and assets load under the loading overlay.
  if (SplashCanvas* splash = SplashOverlay::Build()) splash->ShowSplash(false);
}

// The menu scene gets its pages in later work; it exists so that the scene flow can already
// move to it.
void BuildMenuScene(Engine::Scene&) { Engine::GameObject::Create("Menu"); }

// The battle scene: the run's managers, the scene's input, and the fight's stage (its
// background, anchors, layers and catalogues) in the upper part of the screen. The stage is
// read at once, since the fight looks it up as soon as the run starts.
void BuildBattleScene(Engine::Scene&) {
  Engine::GameObject* battle = Engine::GameObject::Create("Battle");
  GameManager* run = battle->AddComponent<GameManager>();
  battle->AddComponent<GameChapterDataManager>();
  BuildInput();
  auto stage = Engine::LayoutTemplate::LoadNow(BattleStageLayout);
  Engine::GameObject* stageRoot = stage ? stage->Instantiate() : nullptr;
  if (!stageRoot) return;
  // The wave fight's driver stands on the stage's object: it takes the stage from there.
  stageRoot->AddComponent<RpgManager>();

  // The board's camera-space canvas stands in the main camera's view.
  Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
  auto boardLayout = Engine::LayoutTemplate::LoadNow(ClawBoardLayout);
  Engine::GameObject* boardRoot = boardLayout ? boardLayout->Instantiate() : nullptr;
  PuzzleManager* board = boardRoot ? boardRoot->GetComponentInChildren<PuzzleManager>(true) : nullptr;

  // The run driver slides the fight's stage and the board between their rest and board places.
  if (Engine::Transform* panel = stageRoot->transform()->Find(StagePanelName))
    run->screens.rpgPanel = panel->gameObject()->GetComponent<Engine::RectTransform>();
  if (board != nullptr) {
    run->screens.puzzlePanel = board->gameObject()->GetComponent<Engine::RectTransform>();
    run->puzzleManager = board;
  }
}

}  // namespace

void GameScenes::RegisterAll() {
  GameComponentTypes::DeclareAll();
  LayoutPrefabs::Install();
  Engine::SceneManager::RegisterScene(SceneNames::Start, BuildStartScene);
  Engine::SceneManager::RegisterScene(SceneNames::Menu, BuildMenuScene);
  Engine::SceneManager::RegisterScene(SceneNames::Battle, BuildBattleScene);
}
