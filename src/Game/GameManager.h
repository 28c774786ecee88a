#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Entities/BuffEntities.h"
#include "Entities/RpgChapterEntities.h"
#include "Entities/RpgChapterWaveEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/GameChapterData.h"
#include "Game/GameState.h"
#include "Game/Puzzle/ClawCollectionType.h"
#include "Game/Rogue/BuffCurrency.h"
#include "Game/Rpg/HeroData.h"
#include "Tween/Tween.h"

class GameTrans;
class RpgManager;
class PuzzleManager;

// The driver of one run of a chapter in the battle scene: the hero's entrance, each battle of
// each wave, the claw board or the mini game and the buff choice between waves, revive, win,
// loss and leave, saving the run snapshot at fixed points. It also owns the battle currencies,
// the buff flow and the game speed with the tweens and skeletons registered under it.
//
// Every step goes on in the completion of a visual (tween, animation, delayed call); nothing
// here completes synchronously. The screens of the run (HUD, buff choice, revive, result, mini
// games) are reached through the `screens` hooks, wired by the battle scene; an unset hook is
// skipped. Callbacks given to this class may be empty.
class GameManager : public SingletonComponent<GameManager> {
 public:
  using Callback = std::function<void()>;
  using BuffList = std::vector<const BuffEntity*>;

  // Timings of the run flow, in seconds (the panel slides follow the game speed).
  static constexpr float PanelSlideDuration = 1.0f;
  static constexpr float FightPanelLift = 200.0f;
  static constexpr float BoardPanelRestY = -200.0f;
  static constexpr float EnemyEntranceDuration = 3.0f;
  static constexpr float OnlineCheckInterval = 30.0f;
  static constexpr float BannerSwitchInterval = 5.0f;
  static constexpr float LowHpWaveRatio = 0.1f;
  static constexpr std::int64_t SpeedUpPackageId = 5;

  // The screens the run drives; the battle scene sets them to its views (tests set their own).
  struct Screens {
    // HUD (GameTrans): currency counters, wave and boss panels, speed icons.
    Callback redrawCurrency;
    std::function<void(std::int32_t wave)> showWavePanel;
    std::function<void(std::int32_t wave, float duration)> advanceWavePanel;
    std::function<void(float bossMax)> showBossWavePanel;
    std::function<void(std::int32_t killed)> setBattleProgress;
    std::function<void(float hp)> tweenBossValue;
    std::function<void(std::int32_t index)> showSpeedIcon;
    // Buff choice (RogueChoosePanel). ShowChoices: (heroId, resumed, currencies, counts,
    // refreshIndex, chapter, getAllCount, isFinal, refreshAdShowed).
    std::function<void(std::int64_t, bool, const GameChapterData::CurrencyCountMap&, const GameChapterData::IdCountMap&,
                       std::int32_t, const RpgChapterEntity*, std::int32_t, bool, bool)>
        showChoices;
    // ShowSpecialChoices: (heroId, currencies, counts, refreshCount, isFinal, refreshAdUsed).
    std::function<void(std::int64_t, const GameChapterData::CurrencyCountMap&, const GameChapterData::IdCountMap&,
                       std::int32_t, bool, bool)>
        showSpecialChoices;
    // FillChoices: (heroId, resumed, currencies, counts, isFinal): a new roll.
    std::function<void(std::int64_t, bool, const GameChapterData::CurrencyCountMap&, const GameChapterData::IdCountMap&,
                       bool)>
        fillChoices;
    // UpdateRefresh: (refreshIndex, refreshAdShowed, white held).
    std::function<void(std::int32_t, bool, std::int32_t)> updateRefresh;
    Callback hideChoicePanel;
    // Mini game frame: (id, onWin, onFail).
    std::function<void(std::int64_t, Callback, Callback)> openMiniGame;
    // Result screen: (won, chapterId, currentWave, isTryHero).
    std::function<void(bool, std::int64_t, std::int32_t, bool)> showGameOver;
    // Revive popup (answers with Revive or DeclineRevive).
    Callback showRevive;
    // The speed offer (package 5): opened with the callback to run when it hides.
    std::function<void(Callback onClosed)> showSpeedOffer;
    // The no-connection warning: opened with the callback to run when it closes.
    std::function<void(Callback onClosed)> showConnectWarning;
    // The fight panel and the board panel, slid between their rest and board positions.
    Engine::Ref<Engine::RectTransform> rpgPanel;
    Engine::Ref<Engine::RectTransform> puzzlePanel;
  };
  Screens screens;

  // --- run fields ---
  Engine::Ref<RpgManager> rpgManager;
  Engine::Ref<PuzzleManager> puzzleManager;
  float rpgPanelY = 0.0f;
  bool isTryHero = false;
  std::int64_t heroId = 0;
  std::int64_t chapterId = 0;
  float onlineCheckTimer = 0.0f;
  bool isOnlineCheckPending = false;
  const RpgChapterEntity* chapter = nullptr;
  std::vector<const RpgChapterWaveEntity*> waves;
  bool isFloatBannerOn = false;
  bool isBannerRotationArmed = false;
  bool isBannerRotating = false;
  float bannerTimer = 0.0f;
  bool isSpecialBannerShown = false;

  // --- entry points (the menu, after the battle scene is loaded) ---
  void StartRun(std::int64_t heroId, std::int64_t chapterId, bool isTryHero);
  void ResumeRun(std::int64_t heroId, std::int64_t chapterId, bool isTryHero);
  // Leave from the pause popup: no win or loss is counted; the snapshot is deleted.
  void LeaveRun(Callback after);
  // Kills every registered tween (not completing it), empties the registry and loads the menu;
  // `after` runs once the menu is loaded.
  void ReturnToMenu(Callback after = {});
  // Replaces the scene load of ReturnToMenu (tests and the stand-alone fight scene).
  Callback returnToMenuOverride;

  // --- run flow (called back by the fight, the board and the screens) ---
  void BindSession();
  void SetupNewRun();
  void RestoreRun();
  void ShowHero(Callback after, bool resumed);
  void ShowEnemies(Callback next);
  void StartBattle();
  void OnBattleEnd(bool won);
  void ApplyEndWaveEffects();
  void OnWaveShown();
  void StartPuzzle(bool resumed);
  void OnPuzzleComplete();
  void StartMiniGame();
  void OnMiniGameWin();
  void OnMiniGameFail();
  void ContinueToRogueChoice();
  void OfferRevive();
  void WinRun();
  void LoseRun();
  // From the revive popup, after the rewarded video.
  void Revive();
  void DeclineRevive();

  // --- queries ---
  GameState GetGameState() const;
  std::int32_t GetWaveNumber() const;
  bool IsLastWave() const;
  bool IsFinalRogueChoice() const;
  const GameChapterData::IdCountMap& GetSelectedBuffCounts() const;
  const GameChapterData::BuffStatMap& GetBuffStats() const;
  const HeroData::EquipStatMap& GetEquipStats() const;
  const HeroData::TalentStatMap& GetTalentStats() const;

  // --- HUD ---
  void RefreshCurrencyHud();
  void ShowWavePanel();
  void AdvanceWavePanel(float duration);
  void ShowBossWavePanel();
  void UpdateBossHp(float hp);
  void UpdateEnemiesLeft(std::int32_t alive);
  float lastBossHp = 0.0f;
  std::int32_t lastEnemiesLeft = 0;

  // --- currencies ---
  // Adds to what the player holds and to what the run gained; gems and balls score the task
  // events and the gem and ball races unless the run is a trial.
  void AddBuffCurrency(BuffCurrency currency, std::int32_t amount);
  // Takes at most what is held; returns what was taken.
  std::int32_t SpendBuffCurrency(BuffCurrency currency, std::int32_t amount);
  std::int32_t GetBuffCurrency(BuffCurrency currency) const;
  // The catch of the claw board: each count goes to its currency (Ball White, Gem1 Green, Gem2
  // Blue, Gem3 Red, Special Special) through AddBuffCurrency; then the counters are redrawn,
  // also for an empty catch.
  void CollectClawItems(const ClawCatchCounts& counts);
  // Redraws the currency counters of the HUD; set by the HUD (kept beside screens.redrawCurrency).
  Callback redrawCurrencyCounters;
  void GrantStartCurrencies();

  // --- buff flow ---
  void ShowRogueChoice(bool resumed);
  // The free high-quality choice of the board's ExtraBuff special: `done` runs once a buff has
  // been taken. The state stays Puzzle and nothing is saved. When no choice screen is wired the
  // board goes on through a delayed call of 0 s.
  void ShowSpecialRogueChoice(Callback done);
  std::function<void(Callback)> specialRogueChoiceHandler;
  void OnBuffTaken();
  void OnBuyBuff(const BuffEntity* buff);
  void OnBuyBuffByAd(const BuffEntity* buff);
  void OnGetAllBuffs(const BuffList& buffs);
  void OnRefreshChoices();
  void OnRefreshChoicesByAd();
  void OnRefreshAdResult(bool rewarded);
  void TakeBuff(const BuffEntity* buff, bool free);
  void ApplyTakenBuff(const BuffEntity* buff);
  bool IsSpecialChoiceOpen() const { return static_cast<bool>(specialBuffDone); }
  Callback specialBuffDone;
  std::int32_t specialRefreshCount = 0;
  bool specialRefreshAdUsed = false;

  // --- game speed ---
  // The factor of the run's time: 1 until a run binds, then the record's speed, 0 while paused.
  float gameSpeed = 1.0f;
  void OnClickChangeSpeed();
  void OnSpeedOfferClosed();
  // Pause requests are counted: every SetPaused(true) holds one (the pause screen, the
  // connection warning and the speed offer each hold their own) and SetPaused(false) releases
  // one; the run resumes only when none is left. A release without a request is ignored.
  void SetPaused(bool paused);
  bool IsPaused() const { return pauseRequests_ > 0; }
  std::int32_t PauseRequestCount() const { return pauseRequests_; }
  void ApplyGameSpeed();
  // Registers a tween under the game speed: its time scale follows gameSpeed from now on and it
  // leaves the set when it completes. A killed tween stays until ReturnToMenu. The registry's
  // step is appended to the completion: set the tween's own OnComplete before registering it.
  Engine::Tween AddTween(Engine::Tween tween);
  // Registers a skeleton under the game speed; destroyed ones are skipped, never removed.
  Engine::SkeletonAnimation* AddSkeleton(Engine::SkeletonAnimation* skeleton);
  // Set by the claw board: makes its animator follow the game speed.
  std::function<void(float)> syncClawAnimatorSpeed;
  std::size_t RegisteredTweenCount() const { return tweens_.size(); }
  std::size_t RegisteredSkeletonCount() const { return skeletons_.size(); }

  // --- connectivity and banners, run every frame on the unscaled frame time ---
  void OnConnectivityResult(bool online);
  void OnConnectWarningClosed();

 protected:
  void Update() override;

 private:
  std::int32_t WaveCount() const { return static_cast<std::int32_t>(waves.size()); }
  std::int32_t EnterCount() const;
  const RpgChapterWaveEntity* CurrentWaveRow() const;
  const std::vector<std::int64_t>* CurrentBattleRow() const;
  void StopBattleAds();
  void SlidePanels(float rpgY, float puzzleY, Callback arrived);
  void FlushRunTasks();
  bool CanAfford(const BuffEntity& buff) const;
  void SpendCosts(const BuffEntity& buff);
  void ReopenSpecialChoices();
  void RollNormalChoicesAgain();
  void ShowRewardedForBuff(std::function<void(bool)> result);

  std::int32_t pauseRequests_ = 0;
  std::vector<Engine::Tween> tweens_;
  std::vector<Engine::Ref<Engine::SkeletonAnimation>> skeletons_;
};

// Shorthands that put a tween or a skeleton of the battle under the game speed.
namespace GameExtension {
Engine::Tween RegisterTween(Engine::Tween tween);
Engine::SkeletonAnimation* RegisterSkeleton(Engine::SkeletonAnimation* skeleton);
}  // namespace GameExtension
