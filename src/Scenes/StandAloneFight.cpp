/*
 * Drives a chapter's battles through chained callbacks. Start resets the run data and has
 * RpgManager set up the battle and load the actors; PlayBattle then shows and fights one battle,
 * and OnBattleEnd moves on and calls PlayBattle again until an outcome is set. The position in the
 * chapter lives in the shared GameChapterDataManager::data, while the outcome and the win count
 * belong to this component.
 */
#include "Scenes/StandAloneFight.h"

#include <algorithm>
#include <string>

#include "Core/Ref.h"
#include "Game/GameChapterDataManager.h"
#include "Game/Rpg/RpgManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/HeroManager.h"

void StandAloneFight::Start() {
  GameChapterDataManager::NewBattle();
  GameChapterData& run = GameChapterDataManager::data;
  run.chapterId = chapterId;
  run.heroId = heroId;
  run.currentWave = 0;
  run.currentBattleOfWave = 0;
  // A hero level below 1 is raised to 1, so a level of 0 fights as level 1.
  const std::int32_t level = std::max(1, HeroManager::Instance()->GetHeroLevel(heroId));

  // The callbacks hold a Ref instead of this, so one that arrives after the component is gone does
  // nothing.
  Engine::Ref<StandAloneFight> self(this);
  RpgManager* fight = RpgManager::Instance();
  fight->SetupNewBattle(chapterId, heroId, level, false, [self] {
    if (!self) return;
    RpgManager::Instance()->LoadActors(false, [self] {
      if (StandAloneFight* live = self.Get()) live->PlayBattle();
    });
  });
}

void StandAloneFight::PlayBattle() {
  GameChapterData& run = GameChapterDataManager::data;
  const auto waves = ChapterManager::Instance()->GetChapterWaves(run.chapterId);
  // The wave index counts from 0. A chapter with no waves ends as Failed, while running past the
  // last wave of a filled one means Won.
  if (run.currentWave < 0 || static_cast<std::size_t>(run.currentWave) >= waves.size()) {
    outcome_ = waves.empty() ? Outcome::Failed : Outcome::Won;
    return;
  }
  const RpgChapterWaveEntity& wave = *waves[static_cast<std::size_t>(run.currentWave)];
  Engine::Ref<StandAloneFight> self(this);
  RpgManager::Instance()->ShowBattle(
      wave, run.currentBattleOfWave,
      [self] {
        if (!self) return;
        RpgManager::Instance()->BeginRounds([self](bool won) {
          if (StandAloneFight* live = self.Get()) live->OnBattleEnd(won);
        });
      },
      ShowDuration);
}

void StandAloneFight::OnBattleEnd(bool won) {
  if (!won) {
    outcome_ = Outcome::Lost;
    return;
  }
  ++battlesWon_;
  GameChapterData& run = GameChapterDataManager::data;
  const auto waves = ChapterManager::Instance()->GetChapterWaves(run.chapterId);
  const std::size_t battles = static_cast<std::size_t>(run.currentWave) < waves.size()
                                  ? waves[static_cast<std::size_t>(run.currentWave)]->Enemies.size()
                                  : 0;
  // With two battles in the wave, the first win moves the index to 1 and stays in the wave; the
  // second makes it 2, which resets it to 0 and steps to the next wave.
  if (static_cast<std::size_t>(++run.currentBattleOfWave) >= battles) {
    run.currentBattleOfWave = 0;
    ++run.currentWave;
  }
  if (static_cast<std::size_t>(run.currentWave) >= waves.size()) {
    outcome_ = Outcome::Won;
    return;
  }
  // Reached only when another battle follows: a loss or the chapter's last win has already
  // returned.
  RpgManager::Instance()->HealHero(1.0f);
  PlayBattle();
}

std::string StandAloneFight::Summary() const {
  const GameChapterData& run = GameChapterDataManager::data;
  std::string state;
  switch (outcome_) {
    case Outcome::Running: state = "still fighting"; break;
    case Outcome::Won: state = "won"; break;
    case Outcome::Lost: state = "lost"; break;
    case Outcome::Failed: state = "could not start"; break;
  }
  // The chapter and hero come from this component but the wave from the shared run data, shown
  // counting from 1, so index 0 reads as wave 1.
  return "chapter " + std::to_string(chapterId) + " with hero " + std::to_string(heroId) + ": " + state + " after " +
         std::to_string(battlesWon_) + " battles won (wave " + std::to_string(run.currentWave + 1) + ")";
}
