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
#include "Game/Mini/MiniGamePanel.h"
#include "Game/Popup/BossWavePanel.h"
#include "Game/Popup/GameOver.h"
#include "Game/Popup/GamePopupTrans.h"
#include "Game/Popup/GameTrans.h"
#include "Game/Popup/PauseGame.h"
#include "Game/Popup/ReviveGame.h"
#include "Game/Popup/WavePanel.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Game/Rogue/RogueChoosePanel.h"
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
#include "Framework/Utils/SystemUtils.h"
#include "Game/Puzzle/PuzzlePanel.h"
#include "Game/Rpg/RpgPanel.h"
#include "Render/Camera.h"
#include "Render/Screen.h"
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
// The battle's screens over the fight and the board, in drawing order.
constexpr const char* BattleHudLayout = "BattleHud";
constexpr const char* ChoiceLayout = "RogueChoosePanel";
constexpr const char* WinLayout = "GameOver";
constexpr const char* LoseLayout = "GameOverLose";
constexpr const char* MiniGameLayout = "MiniGamePanel";
constexpr const char* ReviveLayout = "ReviveGame";
constexpr const char* PauseLayout = "PauseGame";
// What shows between the fight and the board while the board rests low: the board's dark tone.
constexpr Engine::Color BattleBackdrop{0.11f, 0.11f, 0.17f, 1.0f};

// An instance of the layout under `parent` (null: at the scene's root), hidden when asked; null
// when the layout cannot be instanced.
template <class T>
T* Place(const char* layout, Engine::GameObject* parent, bool hidden) {
  auto found = Engine::LayoutTemplate::LoadNow(layout);
  Engine::GameObject* root = found ? found->Instantiate(parent) : nullptr;
  if (root == nullptr) return nullptr;
  if (hidden) root->SetActive(false);
  return root->GetComponentInChildren<T>(true);
}

// The run driver's screens, wired to the views of the scene.
void WireScreens(GameManager& run, GameTrans* hud, RogueChoosePanel* choice, GamePopupTrans& popups) {
  Engine::Ref<GameTrans> trans(hud);
  Engine::Ref<RogueChoosePanel> panel(choice);
  GameManager::Screens& s = run.screens;
  auto held = [] {
    static const GameChapterData::CurrencyCountMap empty;
    const auto& counts = GameChapterDataManager::data.BuffCurrencyCount;
    return counts ? *counts : empty;
  };
  s.redrawCurrency = [trans, held] {
    if (GameTrans* t = trans.Get()) t->RefreshCurrencies(held());
  };
  s.showSpeedIcon = [trans](std::int32_t index) {
    if (GameTrans* t = trans.Get()) t->ShowSpeedIcon(index);
  };
  s.showWavePanel = [trans](std::int32_t wave) {
    GameTrans* t = trans.Get();
    if (t == nullptr) return;
    GameManager* game = GameManager::Instance();
    std::vector<std::int32_t> enemies;
    if (wave >= 0 && static_cast<std::size_t>(wave) < game->waves.size())
      for (const auto& battle : game->waves[static_cast<std::size_t>(wave)]->Enemies)
        enemies.push_back(static_cast<std::int32_t>(battle.size()));
    t->ShowWavePanel(wave, static_cast<std::int32_t>(game->waves.size()), enemies);
  };
  s.advanceWavePanel = [trans](std::int32_t, float duration) {
    if (GameTrans* t = trans.Get(); t != nullptr && t->wavePanel) t->wavePanel->NextBattle(duration);
  };
  s.showBossWavePanel = [trans](float bossMax) {
    if (GameTrans* t = trans.Get()) t->ShowBossWavePanel(bossMax);
  };
  s.setBattleProgress = [trans](std::int32_t killed) {
    if (GameTrans* t = trans.Get(); t != nullptr && t->wavePanel) t->wavePanel->SetBattleProgress(killed);
  };
  s.tweenBossValue = [trans](float hp) {
    if (GameTrans* t = trans.Get(); t != nullptr && t->bossWavePanel) t->bossWavePanel->TweenBossValue(hp);
  };
  s.showChoices = [panel](std::int64_t heroId, bool resumed, const GameChapterData::CurrencyCountMap& currencies,
                          const GameChapterData::IdCountMap& counts, std::int32_t refreshIndex,
                          const RpgChapterEntity* chapter, std::int32_t getAll, bool isFinal, bool adUsed) {
    if (RogueChoosePanel* p = panel.Get())
      p->ShowChoices(heroId, resumed, currencies, counts, refreshIndex, chapter, getAll, isFinal, adUsed);
  };
  s.fillChoices = [panel](std::int64_t heroId, bool resumed, const GameChapterData::CurrencyCountMap& currencies,
                          const GameChapterData::IdCountMap& counts, bool isFinal) {
    if (RogueChoosePanel* p = panel.Get()) p->FillChoices(heroId, resumed, currencies, counts, isFinal);
  };
  s.updateRefresh = [panel](std::int32_t index, bool adUsed, std::int32_t white) {
    if (RogueChoosePanel* p = panel.Get()) p->UpdateRefresh(index, adUsed, white);
  };
  s.showSpecialChoices = [panel](std::int64_t heroId, const GameChapterData::CurrencyCountMap& currencies,
                                 const GameChapterData::IdCountMap& counts, std::int32_t refreshCount, bool isFinal,
                                 bool adUsed) {
    if (RogueChoosePanel* p = panel.Get()) p->ShowSpecialChoices(heroId, currencies, counts, refreshCount, isFinal, adUsed);
  };
  s.hideChoicePanel = [panel] {
    if (RogueChoosePanel* p = panel.Get()) p->gameObject()->SetActive(false);
  };
  Engine::Ref<GamePopupTrans> registry(&popups);
  s.openMiniGame = [registry](std::int64_t id, std::function<void()> onWin, std::function<void()> onFail) {
    GamePopupTrans* r = registry.Get();
    MiniGamePanel* mini = r ? r->miniGamePanel.Get() : nullptr;
    if (mini == nullptr) {
      SystemUtils::DelayCall(std::move(onFail), 0.0f);
      return;
    }
    mini->OpenMiniGame(id, std::move(onWin), std::move(onFail));
  };
  s.showGameOver = [registry](bool won, std::int64_t chapterId, std::int32_t wave, bool isTryHero) {
    GamePopupTrans* r = registry.Get();
    GameOver* screen = r ? (won ? r->winGame.Get() : r->loseGame.Get()) : nullptr;
    if (screen != nullptr) screen->ShowGameOver(won, chapterId, wave, isTryHero);
  };
  s.showRevive = [registry] {
    GamePopupTrans* r = registry.Get();
    if (ReviveGame* revive = r ? r->reviveGame.Get() : nullptr) revive->Show();
  };
}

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
  Engine::Screen::SetClearColor(Engine::Colors::Black);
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
void BuildMenuScene(Engine::Scene&) {
  Engine::Screen::SetClearColor(Engine::Colors::Black);
  Engine::GameObject::Create("Menu");
}

// The battle scene: the run's managers, the scene's input, and the fight's stage (its
// background, anchors, layers and catalogues) in the upper part of the screen. The stage is
// read at once, since the fight looks it up as soon as the run starts.
void BuildBattleScene(Engine::Scene&) {
  Engine::Screen::SetClearColor(BattleBackdrop);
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

  // The HUD and the screens over it; the buff choice, the results and the mini games stand on
  // the HUD's canvas, the revive and pause popups bring their own.
  GameTrans* hud = Place<GameTrans>(BattleHudLayout, nullptr, false);
  Engine::GameObject* hudCanvas = hud ? hud->gameObject() : nullptr;
  RogueChoosePanel* choice = Place<RogueChoosePanel>(ChoiceLayout, hudCanvas, true);
  if (hud != nullptr) {
    hud->rougeChoosePanel = choice;
    hud->rpgPanel = Engine::Object::FindFirstObjectOfType<RpgPanel>();
    if (board != nullptr) hud->puzzlePanel = board->GetComponent<PuzzlePanel>();
  }
  GamePopupTrans* popups = battle->AddComponent<GamePopupTrans>();
  popups->winGame = Place<GameOver>(WinLayout, hudCanvas, true);
  popups->loseGame = Place<GameOver>(LoseLayout, hudCanvas, true);
  popups->miniGamePanel = Place<MiniGamePanel>(MiniGameLayout, hudCanvas, true);
  popups->reviveGame = Place<ReviveGame>(ReviveLayout, nullptr, true);
  popups->pauseGame = Place<PauseGame>(PauseLayout, nullptr, true);
  WireScreens(*run, hud, choice, *popups);
}

}  // namespace

void GameScenes::RegisterAll() {
  GameComponentTypes::DeclareAll();
  LayoutPrefabs::Install();
  Engine::SceneManager::RegisterScene(SceneNames::Start, BuildStartScene);
  Engine::SceneManager::RegisterScene(SceneNames::Menu, BuildMenuScene);
  Engine::SceneManager::RegisterScene(SceneNames::Battle, BuildBattleScene);
}
