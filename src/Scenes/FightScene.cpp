/*
 * Builds the fight scene in a fixed order: managers, battle objects, stage, then the driver.
 * Register only stores the choice of chapter and hero and names BuildScene as the builder; the
 * work happens when the scene is loaded. The static Settings carry the choice into the builder and
 * the finished driver back out to Driver().
 */
#include "Scenes/FightScene.h"

#include "Audio/AudioSource.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/Ref.h"
#include "Core/SceneManager.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/AudioManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Rpg/RpgManager.h"
#include "Layout/LayoutTemplate.h"
#include "Main/AudioHandler.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/TalentManager.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Scenes/GameComponentTypes.h"
#include "Scenes/StandAloneFight.h"

namespace {

constexpr const char* StageLayout = "BattleStage";

// Bridges Register and BuildScene, as the scene manager hands the builder nothing but the scene.
struct Settings {
  std::int64_t chapterId = 1;
  std::int64_t heroId = 1;
  Engine::Ref<StandAloneFight> driver;
};

Settings& S() {
  static Settings settings;
  return settings;
}

void PlaceManagers() {
  Engine::GameObject* managers = Engine::GameObject::Create("Managers");
  managers->AddComponent<EntityManager>();
  managers->AddComponent<Framework::ProfileManager>();
  managers->AddComponent<PlayerManager>();
  managers->AddComponent<LocalizationManager>();
  managers->AddComponent<ResourceManager>();
  managers->AddComponent<ChapterManager>();
  managers->AddComponent<HeroManager>();
  managers->AddComponent<EquipManager>();
  managers->AddComponent<TalentManager>();
  managers->AddComponent<BlessingManager>();
  managers->AddComponent<BattlePassManager>();
  managers->AddComponent<ActivityManager>();
  // The fighters' sounds, wired before they come up.
  Engine::GameObject* audioObject = Engine::GameObject::Create("Audio", managers);
  audioObject->SetActive(false);
  auto* audio = audioObject->AddComponent<AudioManager>();
  audio->bgmSource = Engine::GameObject::Create("Music", audioObject)->AddComponent<Engine::AudioSource>();
  audio->audioSource = Engine::GameObject::Create("Effects", audioObject)->AddComponent<Engine::AudioSource>();
  AudioHandler* handler = audioObject->AddComponent<AudioHandler>();
  // Switched on only after both sources are assigned and the handler is added, so code that runs
  // on activation finds them in place. Music and Effects are children, so they come up together
  // with this object.
  audioObject->SetActive(true);
  handler->LoadClips();
}

// GameManager has to be added before its Instance() is used for the override below.
void BuildScene(Engine::Scene&) {
  PlaceManagers();
  Engine::GameObject* battle = Engine::GameObject::Create("Battle");
  battle->AddComponent<GameManager>();
  battle->AddComponent<GameChapterDataManager>();
  // The fight has no menu to go back to: the driver stops where it is.
  GameManager::Instance()->returnToMenuOverride = [] {};
  auto stage = Engine::LayoutTemplate::LoadNow(StageLayout);
  Engine::GameObject* stageRoot = stage ? stage->Instantiate() : nullptr;
  // Without a stage there is neither an RpgManager nor a driver, and Driver() stays null, which is
  // how a caller can tell that the build failed. The managers and the Battle object remain in the
  // scene.
  if (!stageRoot) return;
  stageRoot->AddComponent<RpgManager>();
  auto* driver = Engine::GameObject::Create("Fight")->AddComponent<StandAloneFight>();
  // The driver reads these in its Start, on the scene's first frame, so setting them right after
  // AddComponent is early enough. Register(3, 2) gives chapter 3 and hero 2 in place of the
  // default 1 and 1.
  driver->chapterId = S().chapterId;
  driver->heroId = S().heroId;
  S().driver = driver;
}

}  // namespace

void FightScene::Register(std::int64_t chapterId, std::int64_t heroId) {
  GameComponentTypes::DeclareAll();
  S().chapterId = chapterId;
  S().heroId = heroId;
  // Forgets the driver of an earlier registration, so that a build which stops early cannot leave
  // the old one on show.
  S().driver = nullptr;
  Engine::SceneManager::RegisterScene(SceneName, BuildScene);
}

StandAloneFight* FightScene::Driver() { return S().driver.Get(); }
