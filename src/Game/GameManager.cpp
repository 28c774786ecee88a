/*
 * Drives a run as a chain of callbacks: enemies walk in, the fight plays, a won wave leads to the
 * claw board or mini game, then to a buff choice. Each step writes gameState into the shared run
 * record before it starts, and a resumed run uses that state to pick its re-entry point. StartRun
 * and ResumeRun must come first, since they bind the managers, chapter and waves that the other
 * steps read. Callbacks hold an Engine::Ref to the manager and test it when they fire, because the
 * manager may be gone by then.
 */
#include "Game/GameManager.h"

#include <cmath>
#include <string>

#include "Core/RectTransform.h"
#include "Core/SceneManager.h"
#include "Runtime/Time.h"
#include "Framework/Managers/EventName.h"
#include "Framework/Managers/EventParam.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/Managers/LogVelkEventManager.h"
#include "Framework/Managers/RewardChannel.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Game/Rpg/RpgManager.h"
#include "Main/AudioHandler.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Main/MainController.h"
#include "Main/SplashCanvas.h"
#include "Main/TutorialManager.h"
#include "Tween/TransformTweens.h"

namespace {
// The battle tutorial's tap text before the first claw board: its tag and place.
constexpr const char* BattleTutorialTextTag = "tutorial_battle_claw";
constexpr float BattleTutorialTextX = 0.0f;
constexpr float BattleTutorialTextY = -500.0f;
// The battle tutorial steps up to this one still lead to the claw board with the tap text.
constexpr std::int32_t BattleTutorialLastStep = 3;

GameChapterData& Run() { return GameChapterDataManager::data; }

void SplashDone() {
  if (SplashCanvas* splash = SplashCanvas::ExistingInstance()) splash->HideSplash();
}

std::string Text(std::int64_t value) { return std::to_string(value); }
}  // namespace

// --- entry points ---

void GameManager::StartRun(std::int64_t hero, std::int64_t chapterIdIn, bool tryHero) {
  // The ids are set before BindSession, which looks up the chapter and its waves by chapterId, and
  // before SetupNewRun, which copies them into the record.
  heroId = hero;
  chapterId = chapterIdIn;
  isTryHero = tryHero;
  BindSession();
  SetupNewRun();
  onlineCheckTimer = 0.0f;
  // Cleared because Update starts no connectivity check while one is marked pending.
  isOnlineCheckPending = false;
}

void GameManager::ResumeRun(std::int64_t hero, std::int64_t chapterIdIn, bool tryHero) {
  heroId = hero;
  chapterId = chapterIdIn;
  isTryHero = tryHero;
  BindSession();
  // RestoreRun reads the live record but doesn't load it, so the snapshot must already be in
  // GameChapterDataManager::data when ResumeRun is called.
  RestoreRun();
  onlineCheckTimer = 0.0f;
  isOnlineCheckPending = false;
}

void GameManager::BindSession() {
  if (screens.hideChoicePanel) screens.hideChoicePanel();
  rpgManager = Engine::Ref<RpgManager>(RpgManager::Instance());
  puzzleManager = Engine::Ref<PuzzleManager>(PuzzleManager::Instance());
  pauseRequests_ = 0;
  std::int32_t index = 0;
  gameSpeed = InGameManager::Instance()->GetGameSpeed(index);
  if (screens.showSpeedIcon) screens.showSpeedIcon(index);
  ApplyGameSpeed();
  // Taken as the fight panel's rest height, which SlidePanels later lifts from and returns to. The
  // panel must therefore be at rest when a session is bound.
  if (Engine::RectTransform* fight = screens.rpgPanel.Get()) rpgPanelY = fight->anchoredPosition().y;
  if (Engine::RectTransform* board = screens.puzzlePanel.Get()) board->SetAnchoredPosition({0.0f, BoardPanelRestY});
  chapter = ChapterManager::Instance()->GetChapter(chapterId);
  waves = ChapterManager::Instance()->GetChapterWaves(chapterId);
}

void GameManager::SetupNewRun() {
  // A snapshot left by an interrupted earlier run is closed first, its buffered task progress
  // applied, so the new run neither drops it nor counts it again later.
  if (GameChapterDataManager::HasSavedBattle()) {
    GameChapterDataManager::LoadSavedBattle();
    EventDispatcher::OnRunClosed();
  }
  // Replaces the whole live record, so it has to follow the closing of the old run above and
  // precede the setup calls below.
  GameChapterDataManager::NewBattle();
  GameChapterData& run = Run();
  run.gameState = GameState::Loading;
  run.isTryHero = isTryHero;
  run.chapterId = chapterId;
  run.heroId = heroId;
  run.currentWave = 0;
  run.currentBattleOfWave = 0;
  run.currentRevive = 0;
  run.buffGetAllCount = 0;
  run.buffRefreshIndex = 0;
  run.startExtraRogueCount = 0;
  run.buffRefreshAdShowed = false;
  run.isExtraRogue = false;

  const std::int32_t level = HeroManager::Instance()->GetHeroLevel(heroId);
  if (RpgManager* fight = rpgManager.Get()) fight->SetupNewBattle(chapterId, heroId, level, isTryHero, SplashDone);
  if (PuzzleManager* board = puzzleManager.Get()) board->SetupNewBoard();
  // The entry is recorded before EnterCount is read for the stage start log. RestoreRun logs a
  // start too but records no entry, so resuming isn't counted as entering again.
  ChapterManager::Instance()->RecordChapterEnter(chapterId);
  if (!isTryHero) LogVelkEventManager::LogStageStart(chapterId, EnterCount());
  Engine::Ref<GameManager> self(this);
  ShowHero(
      [self] {
        if (GameManager* live = self.Get()) live->GrantStartCurrencies();
      },
      false);
  RefreshCurrencyHud();
  if (!isTryHero) LogEventManager::LogEventWithParams(EventName::StageStart, {{EventParam::Level, Text(chapterId)}});
}

void GameManager::RestoreRun() {
  if (!isTryHero) LogVelkEventManager::LogStageStart(chapterId, EnterCount());
  const std::int32_t level = HeroManager::Instance()->GetHeroLevel(heroId);
  if (RpgManager* fight = rpgManager.Get())
    fight->SetupResumedBattle(chapterId, heroId, level, isTryHero, SplashDone);
  if (PuzzleManager* board = puzzleManager.Get()) board->RestoreBoard();
  GameChapterData& run = Run();
  // A stored wave past the end is pulled back to the last one, at its first battle: with 20 waves,
  // 20 becomes 19. With no waves it becomes 0. This must precede ShowHero, since ShowEnemies
  // starts nothing for a wave out of range.
  if (run.currentWave >= WaveCount()) {
    run.currentWave = std::max(0, WaveCount() - 1);
    run.currentBattleOfWave = 0;
  }
  ShowHero({}, true);
  RefreshCurrencyHud();
}

void GameManager::ShowHero(Callback after, bool resumed) {
  ShowWavePanel();
  RpgManager* fight = rpgManager.Get();
  if (fight == nullptr) return;
  Engine::Ref<GameManager> self(this);
  // Everything below waits until the actors are loaded. The after step runs first, so a new run
  // has its start currencies before any enemy or choice appears.
  fight->LoadActors(resumed, [self, after = std::move(after), resumed] {
    GameManager* live = self.Get();
    if (live == nullptr) return;
    if (after) after();
    GameChapterData& run = Run();
    if (resumed) {
      if (RpgManager* rpg = live->rpgManager.Get()) rpg->RestoreSummons();
      // Copied before ShowEnemies, which overwrites gameState with RpgShow; read later, the switch
      // would always take the RpgShow case.
      const GameState stored = run.gameState;
      live->ShowEnemies([self, stored] {
        GameManager* g = self.Get();
        if (g == nullptr) return;
        switch (stored) {
          case GameState::Rogue: g->ShowRogueChoice(true); break;
          case GameState::Puzzle: g->StartPuzzle(true); break;
          case GameState::RpgShow: g->OnWaveShown(); break;
          // States without a step of their own here, such as Rpg, Revive or MiniGame, start the
          // current battle again.
          default: g->StartBattle(); break;
        }
      });
      return;
    }
    const HeroData::EquipStatMap& equip = live->GetEquipStats();
    const HeroData::TalentStatMap& talents = live->GetTalentStats();
    // Equipment and talent bonuses add up, each cut to a whole number on its own: 1 from equipment
    // and 1.9 from a talent make 2 extra choices. With none, the run goes straight into the first
    // battle; otherwise a buff choice comes first.
    if (const auto* v = equip.Find(EquipStatType::StartRogueBuff))
      run.startExtraRogueCount += static_cast<std::int32_t>((*v)[0]);
    if (const float* t = talents.Find(TalentIdType::StartRogueBuff))
      run.startExtraRogueCount += static_cast<std::int32_t>(*t);
    if (run.startExtraRogueCount <= 0) {
      live->ShowEnemies([self] {
        if (GameManager* g = self.Get()) g->StartBattle();
      });
    } else {
      live->ShowEnemies([self] {
        if (GameManager* g = self.Get()) g->ShowRogueChoice(false);
      });
    }
  });
}

void GameManager::ShowEnemies(Callback next) {
  GameChapterData& run = Run();
  // The state changes even when the guard below returns. In that case next is not called, so a
  // step that relies on it doesn't follow.
  run.gameState = GameState::RpgShow;
  RpgManager* fight = rpgManager.Get();
  if (fight == nullptr || run.currentWave < 0 || run.currentWave >= WaveCount()) return;
  fight->ShowBattle(*waves[static_cast<std::size_t>(run.currentWave)], run.currentBattleOfWave, std::move(next),
                    EnemyEntranceDuration);
}

void GameManager::StartBattle() {
  Run().gameState = GameState::Rpg;
  Engine::Ref<GameManager> self(this);
  if (RpgManager* fight = rpgManager.Get())
    fight->BeginRounds([self](bool won) {
      if (GameManager* live = self.Get()) live->OnBattleEnd(won);
    });
  AdManager* ads = AdManager::Instance();
  ads->ShowFloatBanner(MediationType::Special);
  isFloatBannerOn = true;
  // The two banner kinds alternate: if the flag says Special was shown last, Common is shown now,
  // and the flag flips. Update carries on from the same flag, so the alternation continues across
  // battles.
  ads->ShowBanner(isSpecialBannerShown ? MediationType::Common : MediationType::Special);
  bannerTimer = 0.0f;
  isBannerRotationArmed = isBannerRotating = true;
  isSpecialBannerShown = !isSpecialBannerShown;
}

void GameManager::OnBattleEnd(bool won) {
  GameChapterData& run = Run();
  Engine::Ref<GameManager> self(this);
  // Must be tested before waves is indexed below, because a wave equal to the count has no row.
  if (run.currentWave >= WaveCount()) {
    WinRun();
  } else if (!won) {
    // With MaxRevive 1 the first defeat, at count 0, offers a revive; after Revive raises the
    // count to 1 the next defeat loses the run.
    if (chapter != nullptr && run.currentRevive < chapter->MaxRevive)
      OfferRevive();
    else
      LoseRun();
  } else {
    run.currentBattleOfWave += 1;
    const RpgChapterWaveEntity& wave = *waves[static_cast<std::size_t>(run.currentWave)];
    // A wave holds one or more battles in a row. With two, the first win moves the index from 0 to
    // 1 and shows the second battle; the next win makes it 2 and the wave is cleared.
    if (static_cast<std::size_t>(run.currentBattleOfWave) < wave.Enemies.size()) {
      ShowEnemies([self] {
        if (GameManager* live = self.Get()) live->StartBattle();
      });
      AdvanceWavePanel(EnemyEntranceDuration);
      // Leaves before StopBattleAds, so the banners stay up between battles of one wave.
      return;
    }
    // From here currentWave equals the number of waves cleared, so the record and logs below get 1
    // after the first wave.
    run.currentWave += 1;
    if (!isTryHero) {
      EventDispatcher::OnPassWave(heroId);
      if (chapter != nullptr) ChapterManager::Instance()->RecordWaveReached(*chapter, run.currentWave);
      // Measured before ApplyEndWaveEffects, whose healing would hide a narrow win. The HpMax test
      // prevents a division by zero.
      bool lowHp = false;
      if (RpgManager* fight = rpgManager.Get())
        if (HeroData* hero = fight->GetHeroData(); hero != nullptr && hero->HpMax() > 0.0f)
          lowHp = hero->Hp() / hero->HpMax() < LowHpWaveRatio;
      LogEventManager::LogEventWithParams(EventName::WaveWin, {{EventParam::Level, Text(chapterId)},
                                                               {EventParam::Wave, Text(run.currentWave)},
                                                               {EventParam::IsEdgeOut, lowHp ? "true" : "false"}});
      LogVelkEventManager::LogWaveWin(chapterId, EnterCount(), run.currentWave);
    }
    // Runs before SaveBattle, so whatever these effects change in the record is part of the
    // snapshot.
    ApplyEndWaveEffects();
    run.currentBattleOfWave = 0;
    if (run.currentWave < WaveCount()) {
      ShowEnemies([self] {
        if (GameManager* live = self.Get()) live->OnWaveShown();
      });
      // ShowEnemies has already set RpgShow, and both wave and battle index point at the new wave.
      // A run resumed from this snapshot shows those enemies and goes on through OnWaveShown, not
      // straight into a fight.
      GameChapterDataManager::SaveBattle();
    } else {
      WinRun();
    }
    AdvanceWavePanel(EnemyEntranceDuration);
  }
  StopBattleAds();
}

void GameManager::ApplyEndWaveEffects() {
  RpgManager* fight = rpgManager.Get();
  HeroData* hero = fight ? fight->GetHeroData() : nullptr;
  if (hero == nullptr) return;
  // Copies: healing and stat changes must not touch the tables while they are walked.
  const HeroData::EquipStatMap equip = hero->EquipStats;
  const HeroData::TalentStatMap talents = hero->TalentStats;
  for (const auto& [type, values] : equip) {
    switch (type) {
      case EquipStatType::EndWaveHeal:
        fight->HealHero(values[0]);
        break;
      case EquipStatType::EndWaveAttackDefenseRate:
        // Only the three end-of-wave types act here; others fall to the default branch.
        HeroData::ApplyEquipStat(type, values);
        break;
      case EquipStatType::EndWaveGem:
        AddBuffCurrency(BuffCurrency::Red, 1);
        AddBuffCurrency(BuffCurrency::Blue, 1);
        AddBuffCurrency(BuffCurrency::Green, 1);
        RefreshCurrencyHud();
        break;
      default:
        break;
    }
  }
  // Talent healing is applied after the equipment effects, so it adds to what they gave.
  for (const auto& [type, value] : talents)
    if (type == TalentIdType::EndWaveHeal) fight->HealHero(value);
}

void GameManager::OnWaveShown() {
  FeatureManager* features = FeatureManager::Instance();
  Engine::Ref<GameManager> self(this);
  // Step 3 still shows the text; the tap stores 4, so later waves pass this test. The step is
  // stored even if the manager is gone by then. During the tutorial the claw board is used even on
  // a last wave that has a mini game.
  if (features->GetFeatureTutorialStep(FeatureType::Battle) <= BattleTutorialLastStep) {
    TutorialManager::Instance()->ShowTapText(BattleTutorialTextTag, BattleTutorialTextX, BattleTutorialTextY, [self] {
      FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle, BattleTutorialLastStep + 1);
      if (GameManager* live = self.Get()) live->StartPuzzle(false);
    });
    return;
  }
  if (IsLastWave() && chapter != nullptr && !chapter->MiniGameID.empty())
    StartMiniGame();
  else
    StartPuzzle(false);
}

void GameManager::StartPuzzle(bool resumed) {
  Run().gameState = GameState::Puzzle;
  // Chapters 1 and 2 show no interstitial, 3 and 4 request the Special kind, and 5 onward the
  // Common kind.
  if (chapterId > 4) {
    ShopManager::Instance()->NeedCheckNoAdPackageAutoShow = false;
    AdManager::Instance()->ShowInterstitial(false, MediationType::Common, true);
  } else if (chapterId > 2) {
    ShopManager::Instance()->NeedCheckNoAdPackageAutoShow = false;
    AdManager::Instance()->ShowInterstitial(false, MediationType::Special, false);
  }
  if (IsLastWave())
    ShowBossWavePanel();
  else
    ShowWavePanel();
  Engine::Ref<GameManager> self(this);
  SlidePanels(rpgPanelY + FightPanelLift, 0.0f, [self, resumed] {
    GameManager* live = self.Get();
    if (live == nullptr) return;
    PuzzleManager* board = live->puzzleManager.Get();
    if (board == nullptr) return;
    // The round starts only once the panels have arrived. Saving is handed over as a callback, so
    // the board picks the moment; gameState is already Puzzle, so such a snapshot resumes through
    // StartPuzzle(true).
    board->StartClawRound(
        Run().currentWave, resumed, [] { GameChapterDataManager::SaveBattle(); },
        [self] {
          if (GameManager* g = self.Get()) g->OnPuzzleComplete();
        });
  });
}

void GameManager::OnPuzzleComplete() {
  // Cleared before the panels move, so ShowRogueChoice begins with the flag down.
  Run().isExtraRogue = false;
  Engine::Ref<GameManager> self(this);
  SlidePanels(rpgPanelY, BoardPanelRestY, [self] {
    if (GameManager* live = self.Get()) live->ShowRogueChoice(false);
  });
}

void GameManager::SlidePanels(float rpgY, float puzzleY, Callback arrived) {
  Engine::RectTransform* board = screens.puzzlePanel.Get();
  if (board != nullptr) {
    Engine::Tween slide = Engine::TransformTweens::AnchoredPosition(board, {board->anchoredPosition().x, puzzleY},
                                                                    PanelSlideDuration);
    slide.SetEase(Engine::Ease::InOutQuad);
    GameExtension::RegisterTween(slide);
  }
  Engine::RectTransform* fight = screens.rpgPanel.Get();
  if (fight != nullptr) {
    Engine::Tween slide =
        Engine::TransformTweens::AnchoredPosition(fight, {fight->anchoredPosition().x, rpgY}, PanelSlideDuration);
    slide.SetEase(Engine::Ease::InOutQuad);
    // Only the fight panel's slide carries the callback, so arrived fires once although two panels
    // move for the same time. The return below is needed because arrived has been moved from and
    // can't be handed on again.
    slide.OnComplete(std::move(arrived));
    GameExtension::RegisterTween(slide);
    return;
  }
  // Without a fight panel the step still goes on in a completion of the same length.
  GameExtension::RegisterTween(SystemUtils::DelayCall(std::move(arrived), PanelSlideDuration));
}

void GameManager::StartMiniGame() {
  Run().gameState = GameState::MiniGame;
  std::int64_t id = 0;
  if (chapter != nullptr && !chapter->MiniGameID.empty()) {
    // The id is the first value of the picked row. It stays 0 when the chapter has no rows, the
    // pick is out of range or the row is empty.
    const std::int32_t row = RandomUtils::PickWeightedRowLong(chapter->MiniGameID, 1);
    if (row >= 0 && static_cast<std::size_t>(row) < chapter->MiniGameID.size() &&
        !chapter->MiniGameID[static_cast<std::size_t>(row)].empty())
      id = chapter->MiniGameID[static_cast<std::size_t>(row)][0];
  }
  Engine::Ref<GameManager> self(this);
  Callback onWin = [self] {
    if (GameManager* live = self.Get()) live->OnMiniGameWin();
  };
  Callback onFail = [self] {
    if (GameManager* live = self.Get()) live->OnMiniGameFail();
  };
  // With no screen to open the mini game it counts as failed. The fail step is scheduled with a
  // zero delay instead of being called in place.
  if (screens.openMiniGame)
    screens.openMiniGame(id, std::move(onWin), std::move(onFail));
  else
    GameExtension::RegisterTween(SystemUtils::DelayCall(std::move(onFail), 0.0f));
  if (IsLastWave())
    ShowBossWavePanel();
  else
    ShowWavePanel();
}

void GameManager::OnMiniGameWin() {
  RpgManager* fight = rpgManager.Get();
  if (fight == nullptr) return;
  // The damage addition is the whole difference between winning and failing: both outcomes lead to
  // the same buff choice, a win after the effect has played.
  fight->AddDamageAddition();
  Engine::Ref<GameManager> self(this);
  fight->PlayHeroBuffEffect([self] {
    if (GameManager* live = self.Get()) live->ContinueToRogueChoice();
  });
}

void GameManager::OnMiniGameFail() { ShowRogueChoice(false); }

void GameManager::ContinueToRogueChoice() { ShowRogueChoice(false); }

void GameManager::OfferRevive() {
  // The run rests in this state until the screen answers with Revive or DeclineRevive.
  Run().gameState = GameState::Revive;
  if (screens.showRevive) screens.showRevive();
}

void GameManager::WinRun() {
  GameChapterData& run = Run();
  run.gameState = GameState::Win;
  if (!isTryHero && chapter != nullptr) {
    // Whether this is the first win comes from WinChapter's result, which the events and logs
    // below share. A trial hero's run skips all of this, so it neither marks the chapter won nor
    // logs a win.
    const bool first = ChapterManager::Instance()->WinChapter(*chapter);
    EventDispatcher::OnEnterChapter();
    EventDispatcher::OnBeatBoss(heroId);
    EventDispatcher::OnPassChapter(heroId, first);
    LogEventManager::LogEventWithParams(
        EventName::StageWin, {{EventParam::Level, Text(chapterId)}, {EventParam::IsFirst, first ? "true" : "false"}});
    if (first) {
      if (EventParam::IsLevelMilestone(chapterId)) {
        LogEventManager::LogEventFormat(EventName::Lvl, chapterId);
        LogEventManager::LogEventFormat(EventName::LevelAchieved, chapterId);
      }
      LogEventManager::LogEventWithParams(EventName::StageFirstWin, {{EventParam::Level, Text(chapterId)}});
    }
    FeatureManager::Instance()->LogAdMilestones();
  }
  if (AudioHandler* audio = AudioHandler::ExistingInstance()) audio->PlaySound(audio->win);
  // The run's bookkeeping comes before the result screen: a fault while it lists the rewards
  // must not leave a finished run resumable.
  EventDispatcher::OnRunClosed();
  // run refers to the live record, which outlives the deletion of the snapshot, so currentWave can
  // still be read after the run is closed.
  if (screens.showGameOver) screens.showGameOver(true, chapterId, run.currentWave, isTryHero);
}

void GameManager::LoseRun() {
  GameChapterData& run = Run();
  run.gameState = GameState::Lose;
  if (!isTryHero) {
    // Trial runs skip the chapter's loss and the logs, as in WinRun, but still close the run and
    // show the result.
    ChapterManager::Instance()->LoseChapter();
    EventDispatcher::OnEnterChapter();
    LogEventManager::LogEventWithParams(
        EventName::StageLose, {{EventParam::Level, Text(chapterId)}, {EventParam::Wave, Text(run.currentWave)}});
  }
  if (AudioHandler* audio = AudioHandler::ExistingInstance()) audio->PlaySound(audio->lose);
  EventDispatcher::OnRunClosed();
  if (screens.showGameOver) screens.showGameOver(false, chapterId, run.currentWave, isTryHero);
}

void GameManager::Revive() {
  if (RpgManager* fight = rpgManager.Get()) fight->ReviveHero();
  // Counted when the revive is used, not when it is offered; OnBattleEnd compares this count with
  // MaxRevive.
  Run().currentRevive += 1;
}

void GameManager::DeclineRevive() { LoseRun(); }

void GameManager::LeaveRun(Callback after) {
  isFloatBannerOn = false;
  // Logged before the run is closed, while the record still describes the run being left. Unlike a
  // win or loss, leaving shows no result screen.
  if (!isTryHero) LogVelkEventManager::LogStageQuit(chapterId, EnterCount(), Run().currentWave);
  EventDispatcher::OnRunClosed();
  ReturnToMenu(std::move(after));
}

void GameManager::ReturnToMenu(Callback after) {
  std::vector<Engine::Tween> registered;
  // The list is emptied before the first Kill, so anything a kill sets off can touch tweens_
  // without disturbing the loop.
  registered.swap(tweens_);
  for (Engine::Tween& tween : registered) tween.Kill();
  // The override replaces the scene load, and after then runs at once; otherwise it waits for the
  // menu scene.
  if (returnToMenuOverride) {
    returnToMenuOverride();
    if (after) after();
    return;
  }
  MainController::Instance()->LoadMenu([after = std::move(after)](Engine::Scene&) {
    if (after) after();
  });
}

void GameManager::StopBattleAds() {
  AdManager* ads = AdManager::Instance();
  ads->HideFloatBanners();
  isFloatBannerOn = false;
  ads->HideBanners();
  // Clearing isBannerRotating is what stops Update from bringing a banner back at the next
  // interval.
  isBannerRotationArmed = isBannerRotating = false;
}

// --- queries ---

GameState GameManager::GetGameState() const { return Run().gameState; }

// One-based: wave index 0 is shown as 1.
std::int32_t GameManager::GetWaveNumber() const { return Run().currentWave + 1; }

// With 20 waves this is true for index 19 and also for 20, the value left after the last wave is
// cleared.
bool GameManager::IsLastWave() const { return Run().currentWave + 1 >= WaveCount(); }

bool GameManager::IsFinalRogueChoice() const {
  // A chapter with a mini game has its final choice one wave earlier: with 20 waves, from index 18
  // instead of 19.
  if (chapter != nullptr && !chapter->MiniGameID.empty()) return Run().currentWave >= WaveCount() - 2;
  return IsLastWave();
}

const GameChapterData::IdCountMap& GameManager::GetSelectedBuffCounts() const {
  // A static empty map lets the method return a reference when the record has no container yet.
  // Otherwise the reference points into the live record, so don't hold it across NewBattle or a
  // load, which replace that record.
  static const GameChapterData::IdCountMap empty;
  const auto& counts = Run().BuffSelectedCount;
  return counts ? *counts : empty;
}

const GameChapterData::BuffStatMap& GameManager::GetBuffStats() const {
  static const GameChapterData::BuffStatMap empty;
  const auto& stats = Run().BuffStats;
  return stats ? *stats : empty;
}

const HeroData::EquipStatMap& GameManager::GetEquipStats() const {
  // The maps belong to the hero, so before the fight has one callers get an empty map and their
  // lookups simply find nothing.
  static const HeroData::EquipStatMap empty;
  const RpgManager* fight = rpgManager.Get();
  const HeroData* hero = fight ? fight->GetHeroData() : nullptr;
  return hero ? hero->EquipStats : empty;
}

const HeroData::TalentStatMap& GameManager::GetTalentStats() const {
  static const HeroData::TalentStatMap empty;
  const RpgManager* fight = rpgManager.Get();
  const HeroData* hero = fight ? fight->GetHeroData() : nullptr;
  return hero ? hero->TalentStats : empty;
}

std::int32_t GameManager::EnterCount() const { return ChapterManager::Instance()->GetChapterEnterCount(chapterId); }

// --- HUD ---

void GameManager::RefreshCurrencyHud() {
  if (screens.redrawCurrency) screens.redrawCurrency();
  if (redrawCurrencyCounters) redrawCurrencyCounters();
}

void GameManager::ShowWavePanel() {
  if (screens.showWavePanel) screens.showWavePanel(Run().currentWave);
}

const RpgChapterWaveEntity* GameManager::CurrentWaveRow() const {
  const std::int32_t wave = Run().currentWave;
  // Null once the last wave is cleared, as currentWave then equals the wave count.
  // CurrentBattleRow passes that null on, so its callers must test for it.
  return wave >= 0 && wave < WaveCount() ? waves[static_cast<std::size_t>(wave)] : nullptr;
}

const std::vector<std::int64_t>* GameManager::CurrentBattleRow() const {
  const RpgChapterWaveEntity* wave = CurrentWaveRow();
  const std::int32_t battle = Run().currentBattleOfWave;
  if (wave == nullptr || battle < 0 || static_cast<std::size_t>(battle) >= wave->Enemies.size()) return nullptr;
  return &wave->Enemies[static_cast<std::size_t>(battle)];
}

void GameManager::AdvanceWavePanel(float duration) {
  if (screens.advanceWavePanel) screens.advanceWavePanel(Run().currentWave, duration);
}

void GameManager::ShowBossWavePanel() {
  if (!screens.showBossWavePanel) return;
  float bossMax = 0.0f;
  // The first positive id in the battle is taken as the boss: for 0, 301, 302 the panel gets the
  // HpMax of 301. If that id has no row the search still ends and the maximum stays 0.
  if (const auto* battle = CurrentBattleRow())
    for (std::int64_t id : *battle)
      if (id > 0) {
        if (const EnemyEntity* enemy = ChapterManager::Instance()->GetEnemy(id)) bossMax = enemy->HpMax;
        break;
      }
  screens.showBossWavePanel(bossMax);
}

void GameManager::UpdateBossHp(float hp) {
  // Kept on each call, though the panel is only moved on the last wave.
  lastBossHp = hp;
  if (IsLastWave() && screens.tweenBossValue) screens.tweenBossValue(hp);
}

void GameManager::UpdateEnemiesLeft(std::int32_t alive) {
  lastEnemiesLeft = alive;
  const auto* battle = CurrentBattleRow();
  // The panel is given the number defeated, not the number alive: 5 entries with 2 alive give 3.
  if (battle != nullptr && screens.setBattleProgress)
    screens.setBattleProgress(static_cast<std::int32_t>(battle->size()) - alive);
}

// --- banners and connectivity, on the unscaled frame time ---

void GameManager::Update() {
  // Unscaled time keeps both timers running at real speed whatever the game speed, and during a
  // pause.
  const float dt = Engine::Time::unscaledDeltaTime();
  if (isBannerRotating) {
    bannerTimer += dt;
    if (bannerTimer > BannerSwitchInterval) {
      // Restarts from zero, so time beyond the interval isn't carried into the next one.
      bannerTimer = 0.0f;
      AdManager* ads = AdManager::Instance();
      ads->HideBanners();
      ads->ShowBanner(isSpecialBannerShown ? MediationType::Common : MediationType::Special);
      isSpecialBannerShown = !isSpecialBannerShown;
    }
  }
  if (!RewardChannel::NeedsOnlineCheck(chapterId) || isOnlineCheckPending) return;
  onlineCheckTimer += dt;
  if (onlineCheckTimer >= OnlineCheckInterval) {
    // Marked before the request is made, so a callback that answers at once clears the flag
    // instead of having it set again afterwards.
    isOnlineCheckPending = true;
    onlineCheckTimer = 0.0f;
    Engine::Ref<GameManager> self(this);
    SystemUtils::CheckConnectivity([self](bool online) {
      if (GameManager* live = self.Get()) live->OnConnectivityResult(online);
    });
  }
}

void GameManager::OnConnectivityResult(bool online) {
  if (online) {
    isOnlineCheckPending = false;
    return;
  }
  // Offline, the pending flag stays set until the warning is closed, so no second check can stack
  // another warning or pause on top. OnConnectWarningClosed undoes both, and the next check comes
  // a full interval later.
  SetPaused(true);
  Engine::Ref<GameManager> self(this);
  Callback closed = [self] {
    if (GameManager* live = self.Get()) live->OnConnectWarningClosed();
  };
  if (screens.showConnectWarning)
    screens.showConnectWarning(std::move(closed));
  else
    SystemUtils::DelayCall(std::move(closed), 0.0f);  // plain time: the run is paused
}

void GameManager::OnConnectWarningClosed() {
  isOnlineCheckPending = false;
  SetPaused(false);
}

namespace GameExtension {
Engine::Tween RegisterTween(Engine::Tween tween) { return GameManager::Instance()->AddTween(tween); }

Engine::SkeletonAnimation* RegisterSkeleton(Engine::SkeletonAnimation* skeleton) {
  return GameManager::Instance()->AddSkeleton(skeleton);
}
}  // namespace GameExtension
