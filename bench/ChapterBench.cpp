// A whole chapter played headless by the test bot, as fast as the simulated clock allows:
// reported as simulated seconds of play per real second ("sim_per_real").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/SceneManager.h"
#include "Data/GameData.h"
#include "DataProxy/GameDataProxy.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/RandomUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Rpg/RpgPanel.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/TalentManager.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Main/TutorialManager.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "RunBot.h"
#include "Runtime/Clock.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "Storage/PreferenceStore.h"

namespace {

constexpr std::int64_t Chapter = 1;
constexpr std::int64_t Hero = 1;
// Upper bound handed to the bot for one run, in the same simulated seconds that its result is
// counted in.
constexpr float LimitSeconds = 1800.0f;

// One fresh process: a new player in memory, the managers the start scene would hold, the
// battle scene loaded; then one chapter played to its end.
float PlayOneChapter(Engine::NullInputSource& input, float frameSeconds) {
  // Iterations share one process, so whatever the previous one left in the engine is torn down
  // here before anything is set up again.
  Engine::Application::Shutdown();
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  // A fixed seed, set again for each run, so that repeated iterations start from the same random
  // sequence and their times can be compared.
  RandomUtils::Seed(7);
  GameScenes::RegisterAll();
  Engine::GameObject* managers = Engine::GameObject::Create("Managers");
  // The managers are made before the battle scene is loaded and must outlive that load.
  Engine::Object::DontDestroyOnLoad(managers);
  managers->AddComponent<EntityManager>();
  managers->AddComponent<Framework::ProfileManager>();
  // The player's record goes in before the managers below are added, so it is already there if
  // they read it as they come up.
  Framework::ProfileManager::Instance()->SetGameData(std::make_unique<GameDataProxy>(std::make_unique<GameData>()));
  managers->AddComponent<LocalizationManager>();
  managers->AddComponent<ResourceManager>();
  managers->AddComponent<ChapterManager>();
  managers->AddComponent<HeroManager>();
  managers->AddComponent<EquipManager>();
  managers->AddComponent<TalentManager>();
  managers->AddComponent<BlessingManager>();
  managers->AddComponent<BattlePassManager>();
  managers->AddComponent<ActivityManager>();
  managers->AddComponent<InGameManager>();
  managers->AddComponent<FeatureManager>();
  managers->AddComponent<TutorialManager>();
  managers->AddComponent<ShopManager>();
  managers->AddComponent<AdManager>();
  FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle, 8);
  GameChapterDataManager::NewBattle();

  Engine::SceneManager::LoadSceneAsync(SceneNames::Battle);
  // The load finishes over stepped frames, so the run cannot start until the panel exists. The
  // wait ends after 600 frames at most: 10 simulated seconds at 60 frames a second, 20 at 30.
  for (int i = 0; i < 600 && !Engine::Object::FindFirstObjectOfType<RpgPanel>(); ++i)
    Engine::Application::StepFrames(1, frameSeconds);
  RunBot bot(input, {.frameSeconds = frameSeconds});
  GameManager* game = GameManager::Instance();
  // The end of the run leaves the battle scene in place instead of going back to a menu. This and
  // the bot are hooked up before StartRun, so they cover the run from its first frame.
  game->returnToMenuOverride = [] {};
  bot.Attach(*game);
  game->StartRun(Hero, Chapter, false);
  const float played = bot.PlayToEnd(LimitSeconds);
  // The sign carries the outcome: a win after 300 seconds returns 300, any other ending at 300
  // returns -300. The caller takes the sign off again before adding up the time.
  return bot.outcome() == RunBot::Outcome::Won ? played : -played;
}

void BM_Chapter(benchmark::State& state) {
  const float frameSeconds = 1.0f / static_cast<float>(state.range(0));
  Engine::NullRenderer renderer;
  Engine::NullInputSource input;
  Engine::Screen::SetSize(720, 1280);
  Engine::Screen::SetRenderer(&renderer);
  Engine::Input::SetSource(&input);
  double simulated = 0.0;
  double real = 0.0;
  bool allWon = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const float played = PlayOneChapter(input, frameSeconds);
    // Real time covers the whole call, with teardown, set-up and scene load, while the simulated
    // time is only what the bot reports as played.
    real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allWon = allWon && played > 0.0f;
    simulated += played > 0.0f ? played : -played;
  }
  // The engine stops while the renderer and input are still installed. Both are locals of this
  // function, so the global pointers to them are cleared before it returns.
  Engine::Application::Shutdown();
  Engine::Input::SetSource(nullptr);
  Engine::Screen::SetRenderer(nullptr);
  // A ratio of totals, not a mean of each iteration's ratio: runs of 300 and 500 simulated seconds
  // taking 4 real seconds together give 200.
  state.counters["sim_per_real"] = real > 0.0 ? simulated / real : 0.0;
  state.counters["won"] = allWon ? 1.0 : 0.0;
}

}  // namespace

// Frames per simulated second: the game's own rate, and coarser steps.
BENCHMARK(BM_Chapter)->Arg(60)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
