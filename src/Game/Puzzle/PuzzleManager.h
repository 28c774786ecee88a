#pragma once
// The claw board: the box of items under 2D physics, the claw round played on it and its
// payout, and the special events a caught special item starts. One per battle scene, on the
// board object (with its PuzzlePanel); the run driver sets a board up once per run (new or
// rebuilt from the snapshot) and starts a round per wave.
//
// The board steps the physics itself (script mode while it is enabled): each fixed step of the
// engine adds fixed step x game speed to its budget and runs whole steps of the fixed length
// from it, so speed 3 runs three ordinary steps and speed 0 freezes the board. The claw's drop
// and rise, the fingers, the held items and the jackpot's suction move inside those steps.
//
// Every timed step of a round starts a tween or delayed call registered under the game speed
// and goes on in its completion. What the board holds lives in the run snapshot
// (GameChapterDataManager::data): RestCollectionMap counts the items by template, so a resumed
// board has the same items at new places. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Entities/RpgClawBallEntities.h"
#include "Entities/SpecialEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/Puzzle/ClawCollection.h"
#include "Game/Puzzle/SpecialIcon.h"
#include "Math/Gradient.h"
#include "Runtime/OrderedMap.h"
#include "Tween/Tween.h"

namespace Engine {
class Canvas;
class Collider2D;
}  // namespace Engine

class Claw;
class PuzzlePanel;

class PuzzleManager : public SingletonComponent<PuzzleManager> {
 public:
  using SpecialType = PuzzleSpecialType;
  using SpecialIcon = ::SpecialIcon;

  // --- the round's numbers (world units per second of game time, seconds, canvas units) ---
  static constexpr float DropSpeed = 5.0f;
  static constexpr float RiseSpeed = 6.0f;
  static constexpr float ClawXLimit = 250.0f;
  static constexpr float RoundStartDelay = 1.5f;
  static constexpr float ClawMoveSeconds = 1.0f;
  static constexpr float HintDelay = 0.2f;
  static constexpr float GrabDelay = 0.8f;
  static constexpr float FlySeconds = 0.5f;
  // --- the specials' ---
  static constexpr float SpecialStartDelay = 3.0f;
  static constexpr float ExtraBuffDelay = 1.0f;
  static constexpr float FeastSeconds = 4.0f;
  static constexpr float FeastSpawnSeconds = 1.5f;
  static constexpr float FeastItemGrowSeconds = 0.5f;
  static constexpr float FeastItemPause = 0.2f;
  static constexpr float FeastJitter = 50.0f;
  static constexpr float JackpotMoveSeconds = 0.5f;
  static constexpr float JackpotSuctionSeconds = 10.0f;
  static constexpr float JackpotRespawnDelay = 2.0f;
  static constexpr float SuctionForce = 15.0f;
  static constexpr float SuctionMinDistance = 0.00001f;
  static constexpr float IconGrowSeconds = 1.0f;
  static constexpr float IconHoldSeconds = 1.0f;
  static constexpr float BurstSeconds = 2.0f;
  static constexpr int BurstAngle = 130;
  // The spawn row of a run's first board.
  static constexpr std::int32_t FirstRowId = 1;
  // The special draw's forced row: every player's first special.
  static constexpr std::int64_t FirstSpecialRowId = 1;
  // Tutorial texts (tags) and where they show.
  static constexpr const char* ClawStartTextTag = "tutorial_claw_start";
  static constexpr const char* ClawHoldTextTag = "tutorial_claw_hold";
  static constexpr const char* SpecialItemTextTag = "tutorial_claw_special";
  static constexpr float TutorialTextX = 0.0f;
  static constexpr float TutorialTextY = -500.0f;
  // The jackpot effect's parts, found by name below it.
  static constexpr const char* JackpotPartA = "Glow";
  static constexpr const char* JackpotPartB = "Ring";
  static constexpr const char* JackpotHole = "Hole";

  // --- scene parts ---
  Engine::Ref<Claw> claw;
  Engine::Ref<Engine::Transform> collectionLayout;
  std::vector<Engine::Ref<Engine::Transform>> collectionStartPos;
  // Index 0 the ball, 1..3 the gems in the order of the gem weights, and the special.
  std::vector<Engine::Ref<ClawCollection>> collectionTmp;
  std::vector<Engine::Ref<Engine::Collider2D>> wallColliders;
  Engine::Ref<Engine::Transform> clawStartPos;
  Engine::Ref<Engine::Transform> clawEndPos;
  Engine::Ref<Engine::Transform> clawTopPos;
  Engine::Ref<Engine::Transform> clawBottomPos;
  Engine::Ref<Engine::Transform> collectionFlyTrans;
  Engine::Ref<Engine::Transform> collectionFlyPos;
  Engine::Ref<Engine::RectTransform> specialEffTrans;
  std::vector<Engine::Ref<SpecialIcon>> specialIconList;
  Engine::Ref<Engine::RectTransform> jackpotEff;
  Engine::Ref<Engine::RectTransform> jackpotPos;
  std::vector<Engine::Ref<Engine::Transform>> feastStartPosList;

  // The chance of the equipment's extra drop (the hero's ExtraPuzzle total), or none when the
  // hero has no such stat; set by the run driver. Unset: no extra drop.
  std::function<std::optional<float>()> extraPuzzleChance;

  // --- the board ---
  void SetupNewBoard();
  void RestoreBoard();
  void StartClawRound(std::int32_t wave, bool resumed, std::function<void()> onReady, std::function<void()> onDone);
  void AddClawScale(float delta);
  void SyncClawAnimatorSpeed();
  void SpawnWaveCollections(std::int32_t rowId, bool allowSpecial);
  // Null when the template index names no template.
  ClawCollection* SpawnCollection(std::int32_t templateIndex, bool counted);
  void RefillBalls(std::int32_t current);
  void SetClawCollidersEnabled(bool enabled);

  // --- the round ---
  bool BeginCharge();
  float GetPower() const;
  void MoveClawX(float worldX);
  void ReleaseClaw();
  void CloseClaw();
  void GrabTouchingItems();
  void CollectGrabbedItems();
  void SettleCollections(ClawCatchCounts counts);
  void FinishClawTurn();
  void SetClawReady();

  // --- the specials ---
  bool TriggerSpecialEvent();
  void JackpotSpecial();
  void StartJackpot();
  void StopJackpotSuction();
  void EndJackpot();
  void RespawnAfterJackpot();
  void ExtraClawSpecial();
  void ReturnClawForExtraDrop();
  void HarvestFeast(std::int32_t p);
  void ExtraBuffSpecial();
  void OpenSpecialBuffChoice();
  void OnSpecialBuffTaken();
  void GemFeast(std::int32_t p);
  void BallFeast(std::int32_t p);
  void SpawnFeastItem(std::int32_t pointIndex, std::int32_t templateIndex);

  // --- read-outs for the run driver, the views and tests ---
  const std::vector<Engine::Ref<ClawCollection>>& collections() const { return collectionList; }
  const std::vector<Engine::Ref<ClawCollection>>& grabbed() const { return grabbedList; }
  bool clawReady() const { return isClawReady; }
  bool charging() const { return isCharging; }
  bool specialSpawned() const { return isSpecialSpawned; }
  bool jackpotActive() const { return isJackpotActive; }
  bool dropping() const { return motion_ == ClawMotion::Dropping; }
  bool rising() const { return motion_ == ClawMotion::Rising; }
  // The template index of a type; -1 when no template has it.
  std::int32_t TemplateIndexOf(ClawCollection::Type type) const;
  std::int32_t CountOnBoard(ClawCollection::Type type) const;
  // The physics steps the board has run (each of the fixed step's length).
  std::int64_t stepCount() const { return stepCount_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void PrepareBoard();
  enum class ClawMotion { None, Dropping, Rising };
  struct HeldPose {
    Engine::Ref<ClawCollection> item;
    Engine::Vector3 localPosition{0.0f};
    Engine::Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  // One physics step of the board, of `dt` seconds.
  void BoardStep(float dt);
  void StepClawMotion(float dt);
  bool WallTouched() const;
  void StepSuction();
  void StartSuction();
  // Counts, takes off the board, destroys and pays the items.
  void PayAndRemove(const std::vector<ClawCollection*>& items);
  void RemoveFromBoard(const ClawCollection* item);
  // Moves the claw to `target` in ClawMoveSeconds, then runs `then`.
  void MoveClawTo(const Engine::Transform* target, std::function<void()> then);
  void OnClawArrivedForRound(std::function<void()> onReady);
  void RunClawTutorials();
  void AnnounceSpecial(SpecialType type);
  void FlyFeast(std::int32_t total, bool harvest);
  void FlyToCounter(ClawCollection* item, std::function<void()> then);
  Engine::Tween Delay(std::function<void()> action, float seconds);
  float ClawHeight() const;
  float GameSpeed() const;
  const RpgClawBallEntity* SpawnRow(std::int32_t rowId) const;
  std::int32_t PickGemTemplate(const RpgClawBallEntity& row) const;

  PuzzlePanel* puzzlePanel = nullptr;
  Engine::Canvas* canvas = nullptr;
  std::vector<Engine::Ref<ClawCollection>> collectionList;
  std::vector<Engine::Ref<ClawCollection>> grabbedList;
  Engine::OrderedMap<std::int64_t, const RpgClawBallEntity*> clawBallMap;
  Engine::OrderedMap<std::int64_t, const SpecialEntity*> specialMap;
  Engine::OrderedMap<ClawCollection::Type, std::int32_t> collectionTmpIndexMap;
  bool isSpecialSpawned = false;
  std::function<void()> onPuzzleDone;
  bool isClawReady = false;
  bool isCharging = false;
  float chargeTime = 0.0f;
  Engine::Tween hintTween;
  Engine::Gradient powerGradient;
  bool isJackpotActive = false;

  ClawMotion motion_ = ClawMotion::None;
  float dropTarget_ = 0.0f;
  bool collectNextStep_ = false;
  bool suctionRunning_ = false;
  Engine::Ref<Engine::Transform> jackpotHole_;
  std::vector<HeldPose> held_;
  float stepBudget_ = 0.0f;
  std::int64_t stepCount_ = 0;
};
