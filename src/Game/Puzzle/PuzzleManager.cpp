/*
 * Runs the claw board's rounds as a chain of delays, tweens and physics steps. A round spawns
 * items and brings the claw to its start; a press and release choose the depth; BoardStep drops
 * and raises the claw; then the catch flies off, is paid, and a special or the end of the turn
 * follows. Items are tracked twice: live in collectionList, and as counts in the run data, from
 * which RestoreBoard rebuilds the board. isClawReady gates the player's input and motion_ drives
 * the claw. PrepareBoard must run before aiming, as it finds the canvas.
 */
#include "Game/Puzzle/PuzzleManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "Animation/FrameAnimator.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/Claw.h"
#include "Game/Puzzle/PuzzlePanel.h"
#include "Main/AudioHandler.h"
#include "Main/GameManager/BattleTutorialStep.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/TutorialManager.h"
#include "Physics/Collider2D.h"
#include "Physics/Physics2D.h"
#include "Physics/Rigidbody2D.h"
#include "Runtime/Time.h"
#include "Tween/TransformTweens.h"
#include "Tween/Tweens.h"
#include "UI/Canvas.h"
#include "UI/Image.h"

namespace {

GameChapterData& Run() { return GameChapterDataManager::data; }

// The keys are indexes into collectionTmp, not item types; TemplateIndexOf converts between them.
// The map is made on first use, so a run without one reads as an empty board.
GameChapterData::IntCountMap& RestCounts() {
  auto& run = Run();
  if (!run.RestCollectionMap) run.RestCollectionMap.emplace();
  return *run.RestCollectionMap;
}

// These are spawn row ids, not wave numbers: the round of wave 4 looks for row 5.
// SpawnWaveCollections takes an id out once it is reached.
std::vector<std::int32_t>& SpecialRows() {
  auto& run = Run();
  if (!run.specialCollectionWaveList) run.specialCollectionWaveList.emplace();
  return *run.specialCollectionWaveList;
}

bool Holds(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A [min, max] pair a spawn row can draw from: two entries, 0 <= min <= max.
bool IsRange(const std::vector<std::int32_t>& range) {
  // The size test has to come first, as it guards the two index reads.
  return range.size() >= 2 && range[0] >= 0 && range[0] <= range[1];
}

// Uniform in [min, max] inclusive, as the row gives it.
std::int32_t DrawInRange(const std::vector<std::int32_t>& range) {
  // For [2, 5] there are 4 values to draw from, giving 2 + 0 up to 2 + 3. The range must have
  // passed IsRange, which SpawnRow sees to.
  return range[0] + RandomUtils::NextExcluding(range[1] - range[0] + 1);
}

// Every collider on `node` and below it, inactive ones too, leaving out the items the claw holds.
void CollectClawColliders(const Engine::GameObject& node, std::vector<Engine::Collider2D*>& out) {
  // Returning here skips the item's whole subtree, so switching the claw's colliders on cannot
  // wake the collider of something it carries.
  if (node.GetComponent<ClawCollection>() != nullptr) return;
  for (Engine::Collider2D* collider : node.GetComponents<Engine::Collider2D>()) out.push_back(collider);
  const Engine::Transform* t = node.transform();
  for (std::size_t i = 0; i < t->childCount(); ++i) CollectClawColliders(*t->GetChild(i)->gameObject(), out);
}

void SetShown(Engine::Component* component, bool shown) {
  if (component != nullptr) component->gameObject()->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Waking, enabling, stepping

void PuzzleManager::Awake() {
  // The claw's and the walls' bodies are made from their world poses as they wake after this;
  // a camera-space canvas is placed in its camera's view only before the first draw, so it is
  // placed now (a kinematic body made far from its pose could not catch up with it).
  if (Engine::Canvas* above = GetComponentInParent<Engine::Canvas>()) above->FitToScreen();
  // Cleared first, so a table that is missing or cannot be read leaves an empty map. SpawnRow then
  // finds no row and TriggerSpecialEvent starts nothing.
  clawBallMap.Clear();
  specialMap.Clear();
  try {
    if (const auto* table = RpgClawBallEntities::Instance()) clawBallMap = table->ToIdMap();
    if (const auto* table = SpecialEntities::Instance()) specialMap = table->ToIdMap();
  } catch (...) {
    // Two rows of one id: the board keeps what it could read and reports the rest.
    DebugUtils::LogException(std::current_exception());
  }
  // Colour keys come first, then alpha keys: blue at no power, yellow at half, red at full, and
  // opaque throughout. Update samples this with GetPower, whose 0 to 1 matches the key positions.
  powerGradient.SetKeys(
      {{{0.0f, 0.74f, 1.0f, 1.0f}, 0.0f}, {{1.0f, 0.82f, 0.0f, 1.0f}, 0.5f}, {{1.0f, 0.24f, 0.0f, 1.0f}, 1.0f}},
      {{1.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 1.0f}});
  // Turns an item's type back into its place in collectionTmp. Elsewhere the order of that list is
  // taken for granted: template 0 must be the ball and 1 to 3 the gems, since
  // SpawnWaveCollections, PickGemTemplate and FlyFeast use those numbers directly.
  collectionTmpIndexMap.Clear();
  for (std::size_t i = 0; i < collectionTmp.size(); ++i) {
    if (const ClawCollection* tmp = collectionTmp[i].Get())
      collectionTmpIndexMap.Set(tmp->type, static_cast<std::int32_t>(i));
  }
}

void PuzzleManager::Start() {
  // The run driver's speed changes reach the claw's animator through this hook; set once the
  // scene is whole, so the board never brings a run driver up by itself.
  GameManager* game = GameManager::ExistingInstance();
  if (game == nullptr) return;
  // The hook is stored outside this object, so it finds the board through a Ref at each call
  // instead of keeping a plain pointer.
  Engine::Ref<PuzzleManager> self(this);
  game->syncClawAnimatorSpeed = [self](float) {
    if (PuzzleManager* live = self.Get()) live->SyncClawAnimatorSpeed();
  };
  // Applies the speed already in force, as the hook only brings later changes.
  SyncClawAnimatorSpeed();
}

void PuzzleManager::OnEnable() {
  // The special icons, the burst and the jackpot effect are shown just while they play, so a board
  // enabled again must not show one left over from before.
  SetShown(specialEffTrans.Get(), false);
  for (const auto& entry : specialIconList) {
    if (const SpecialIcon* icon = entry.Get()) SetShown(icon->icon.Get(), false);
  }
  SetShown(jackpotEff.Get(), false);
  // From here the physics world moves only when BoardStep calls Simulate, which is what lets the
  // game speed decide how many steps a tick gets.
  Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::Script);
}

// The simulation mode is a global setting, so it is handed back to the engine's fixed step for
// whatever uses physics next.
void PuzzleManager::OnDisable() { Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::FixedUpdate); }

void PuzzleManager::OnDestroy() {
  // HasInstance is asked first, so that a board being destroyed does not bring a run driver up
  // just to clear its hook.
  if (GameManager::HasInstance()) GameManager::Instance()->syncClawAnimatorSpeed = nullptr;
}

float PuzzleManager::GameSpeed() const {
  return GameManager::HasInstance() ? GameManager::Instance()->gameSpeed : 1.0f;
}

void PuzzleManager::FixedUpdate() {
  const float speed = GameSpeed();
  // Speed 0 pauses the board and keeps the budget saved so far. In any mode but Script the engine
  // steps the physics itself, and stepping here as well would move everything twice.
  if (speed <= 0.0f || Engine::Physics2D::simulationMode() != Engine::SimulationMode2D::Script) return;
  // Whole steps of the ordinary length: a long step would let fast items pass through walls.
  stepBudget_ += speed;
  // At speed 1.5 the budget reads 1.5 on the first tick and 2.0 on the second, so they run one
  // step and then two. The small tolerance is for sums of fractions that round to just under 1 and
  // would otherwise lose their step to the next tick.
  while (stepBudget_ >= 1.0f - 1e-4f) {
    stepBudget_ -= 1.0f;
    BoardStep(Engine::Time::fixedDeltaTime());
  }
}

void PuzzleManager::BoardStep(float dt) {
  // The step that brought the claw to the top has by now been simulated and its held poses
  // restored, so the items leave from where the claw stopped.
  if (collectNextStep_) {
    collectNextStep_ = false;
    CollectGrabbedItems();
  }
  // The claw, the fingers and the suction forces are set before Simulate because kinematic moves
  // and forces take effect inside it. What the step writes over is put right after it.
  StepClawMotion(dt);
  if (Claw* c = claw.Get()) c->SyncFingerBodies();
  if (suctionRunning_) StepSuction();
  Engine::Physics2D::Simulate(dt);
  ++stepCount_;
  if (const Claw* c = claw.Get()) c->RestoreFingerPoses();
  // Held items ride with the claw where the catch left them.
  for (const HeldPose& pose : held_) {
    if (ClawCollection* item = pose.item.Get()) {
      item->transform()->SetLocalPosition(pose.localPosition);
      item->transform()->SetLocalRotation(pose.localRotation);
    }
  }
  // Tested after the step, against the poses it produced. motion_ is cleared before CloseClaw, so
  // one drop closes the claw once, whether a wall or the target height ended it.
  if (motion_ == ClawMotion::Dropping && WallTouched()) {
    motion_ = ClawMotion::None;
    CloseClaw();
  }
}

float PuzzleManager::ClawHeight() const {
  const Claw* c = claw.Get();
  return c ? c->transform()->position().y : 0.0f;
}

void PuzzleManager::StepClawMotion(float dt) {
  Claw* c = claw.Get();
  if (c == nullptr || motion_ == ClawMotion::None) return;
  Engine::Rigidbody2D* body = c->rb.Get();
  const Engine::Vector3 at = c->transform()->position();
  if (motion_ == ClawMotion::Dropping) {
    // The target test comes first, so the claw ends at most one step below it.
    if (at.y < dropTarget_) {
      motion_ = ClawMotion::None;
      CloseClaw();
      return;
    }
    const Engine::Vector2 next{at.x, at.y - DropSpeed * dt};
    // MovePosition carries the body there during the coming Simulate, so it meets items on the
    // way. Setting the transform is the fallback for a claw with no body.
    if (body) {
      body->MovePosition(next);
    } else {
      c->transform()->SetPosition({next.x, next.y, at.z});
    }
    return;
  }
  // Rising.
  const float top = clawStartPos ? clawStartPos->position().y : at.y;
  const float next = at.y + RiseSpeed * dt;
  // The last stretch is set directly, so the claw lands exactly on the start height instead of
  // past it. With no clawStartPos the top is the current height, so the rise ends at once and the
  // catch is still collected.
  if (next >= top) {
    motion_ = ClawMotion::None;
    c->transform()->SetPosition({at.x, top, at.z});
    collectNextStep_ = true;
    return;
  }
  if (body) {
    body->MovePosition({at.x, next});
  } else {
    c->transform()->SetPosition({at.x, next, at.z});
  }
}

bool PuzzleManager::WallTouched() const {
  const Claw* c = claw.Get();
  const Engine::Collider2D* trigger = c ? c->wallTrigger.Get() : nullptr;
  // Without the trigger, only the target height ends a drop.
  if (trigger == nullptr) return false;
  // An overlap test: Box2D pairs no kinematic sensor with a static wall.
  return std::any_of(wallColliders.begin(), wallColliders.end(), [trigger](const Engine::Ref<Engine::Collider2D>& wall) {
    return wall && Engine::Physics2D::Overlap(*trigger, *wall);
  });
}

// The action runs only while the board is alive, which is why callers may capture a plain this in
// what they pass.
Engine::Tween PuzzleManager::Delay(std::function<void()> action, float seconds) {
  Engine::Ref<PuzzleManager> self(this);
  return GameExtension::RegisterTween(SystemUtils::DelayCall(
      [self, action = std::move(action)] {
        if (self && action) action();
      },
      seconds));
}

// ---------------------------------------------------------------------------------------------
// The board

// What a new and a rebuilt board share: the panel laid, the claw's triggers off, its hint and
// power bar hidden, no press under way.
void PuzzleManager::PrepareBoard() {
  // Looked up here so that a new and a restored board both have them. MoveClawX does nothing while
  // canvas is null.
  puzzlePanel = GetComponent<PuzzlePanel>();
  canvas = GetComponentInParent<Engine::Canvas>();
  Run().puzzleState = PuzzleState::Loading;
  if (puzzlePanel) puzzlePanel->ScrollBoardBackground(0.0f, 0.0f, nullptr);
  SetClawCollidersEnabled(false);
  if (Claw* c = claw.Get()) {
    SetShown(c->hintImg.Get(), false);
    SetShown(c->powerBar.Get(), false);
  }
  chargeTime = 0.0f;
  isCharging = false;
}

void PuzzleManager::SetupNewBoard() {
  auto& run = Run();
  PrepareBoard();

  // This runs before the special rows are drawn below, so with the list still empty the first
  // spawn holds no special.
  SpawnWaveCollections(FirstRowId, true);
  // The balls now on the board become the floor that StartClawRound refills to before each new
  // wave.
  run.startBallCount = CountOnBoard(ClawCollection::Type::Ball);
  run.clawScale = 1.0f;
  if (Claw* c = claw.Get()) c->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});

  // Chapters below 2 get no special rows, so SpawnWaveCollections finds none due.
  if (run.chapterId < 2) return;
  auto& rows = SpecialRows();
  for (std::int32_t value : RandomUtils::PickDistinct(2, 12, -1)) rows.push_back(value + 2);
  // Row 2 is the one wave 1 spawns. Until the special tutorial has begun, one drawn row is
  // replaced by 2 unless 2 was drawn anyway, so the first special comes with that wave.
  const bool tutorialBegun = InGameManager::Instance()->GetSpecialTutorialStep() > 0;
  if (!tutorialBegun && !rows.empty() && !Holds(rows, 2)) rows.front() = 2;
}

void PuzzleManager::RestoreBoard() {
  auto& run = Run();
  PrepareBoard();

  // A copy: the spawns below are not counted, but the map must not move under the loop.
  const GameChapterData::IntCountMap saved = RestCounts();
  // Only numbers are saved, not places: a saved {0: 12, 2: 1} drops twelve items of template 0 and
  // one of template 2 from randomly picked start positions.
  for (const auto& [templateIndex, count] : saved) {
    for (std::int32_t i = 0; i < count; ++i) SpawnCollection(templateIndex, false);
  }
  // clawScale measures the claw's area, so each side takes its square root: 1.44 makes the claw
  // 1.2 times as wide and as high. The lower bound keeps a negative sum from giving NaN.
  const float scale = std::sqrt(std::max(0.0f, run.clawScale));
  if (Claw* c = claw.Get()) c->transform()->SetLocalScale({scale, scale, scale});
}

void PuzzleManager::StartClawRound(std::int32_t wave, bool resumed, std::function<void()> onReady,
                                   std::function<void()> onDone) {
  auto& run = Run();
  // Kept for FinishClawTurn, which calls it when no further drop is due. That can be several drops
  // later.
  onPuzzleDone = std::move(onDone);
  // A resumed round skips the spawns: RestoreBoard has put back what was counted, and spawning
  // again would add the wave's items a second time.
  if (!resumed) {
    run.isExtraClaw = false;
    run.puzzleState = PuzzleState::Playing;
    SetClawCollidersEnabled(false);
    // The refill comes before the wave's own row, so the wave's balls are extra. With
    // startBallCount 20, 14 balls left and a row that draws 3, the board goes to 20 and then 23.
    const std::int32_t balls = CountOnBoard(ClawCollection::Type::Ball);
    if (balls < run.startBallCount) RefillBalls(balls);
    SpawnWaveCollections(wave + 1, true);
  }
  // Input stays shut through the delay and the move, as isClawReady is set only when the claw has
  // arrived.
  Delay(
      [this, onReady = std::move(onReady)]() mutable {
        MoveClawTo(clawStartPos.Get(), [this, onReady = std::move(onReady)]() mutable {
          OnClawArrivedForRound(std::move(onReady));
        });
      },
      RoundStartDelay);
}

void PuzzleManager::OnClawArrivedForRound(std::function<void()> onReady) {
  // Set before onReady runs, so the caller can already begin a charge from inside it.
  SetClawReady();
  RunClawTutorials();
  if (onReady) onReady();
}

void PuzzleManager::RunClawTutorials() {
  FeatureManager* features = FeatureManager::Instance();
  // One text at most is shown per call. The claw's own tutorial goes first, and the special item's
  // text waits for a later round in which a special has been spawned. Each step is stored in the
  // text's callback, not here, so until that runs the text stays due.
  if (features->GetFeatureTutorialStep(FeatureType::Battle) < static_cast<std::int32_t>(BattleTutorialStep::ClawStart)) {
    TutorialManager::Instance()->ShowTapText(ClawStartTextTag, TutorialTextX, TutorialTextY, [] {
      FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle,
                                                         static_cast<std::int32_t>(BattleTutorialStep::ClawStart));
    });
  } else if (isSpecialSpawned && InGameManager::Instance()->GetSpecialTutorialStep() <= 0) {
    TutorialManager::Instance()->ShowTapText(SpecialItemTextTag, TutorialTextX, TutorialTextY,
                                             [] { InGameManager::Instance()->SetSpecialTutorialStep(1); });
  }
}

void PuzzleManager::AddClawScale(float delta) {
  auto& run = Run();
  // Deltas add up on the stored area, not on its root: from 1.0, two additions of 0.22 give 1.44
  // and a claw 1.2 times as wide.
  run.clawScale += delta;
  const float scale = std::sqrt(std::max(0.0f, run.clawScale));
  if (Claw* c = claw.Get()) c->transform()->SetLocalScale({scale, scale, scale});
}

void PuzzleManager::SyncClawAnimatorSpeed() {
  Claw* c = claw.Get();
  Engine::FrameAnimator* animator = c ? c->anim.Get() : nullptr;
  // The finger clips have to follow the same speed as the physics steps, or on a fast board the
  // fingers would close too slowly for the items around them.
  if (animator) animator->SetSpeed(GameSpeed());
}

// Null means the row is missing or its ranges are bad; just the second case is logged. A row that
// is returned can go to DrawInRange without another check.
const RpgClawBallEntity* PuzzleManager::SpawnRow(std::int32_t rowId) const {
  const RpgClawBallEntity* const* found = clawBallMap.Find(rowId);
  if (found == nullptr || *found == nullptr) return nullptr;
  const RpgClawBallEntity& row = **found;
  // A row the board cannot draw from spawns nothing rather than a wrong count.
  if (!IsRange(row.BallNum) || !IsRange(row.GemNum)) {
    DebugUtils::LogError("claw spawn row " + std::to_string(rowId) + " has a bad ball or gem range");
    return nullptr;
  }
  return &row;
}

std::int32_t PuzzleManager::PickGemTemplate(const RpgClawBallEntity& row) const {
  // There are three gem templates, so weights after the third are ignored. Weights {5, 3, 2} pick
  // index 0, 1 or 2 and give template 1, 2 or 3. A negative weight or a failed pick gives -1,
  // which callers take as no gem.
  const std::size_t kinds = std::min<std::size_t>(row.GemWeight.size(), 3);
  std::vector<std::int32_t> weights(row.GemWeight.begin(), row.GemWeight.begin() + static_cast<std::ptrdiff_t>(kinds));
  if (std::any_of(weights.begin(), weights.end(), [](std::int32_t w) { return w < 0; })) return -1;
  const std::int32_t index = RandomUtils::PickWeightedIndex(weights);
  return index < 0 ? -1 : 1 + index;
}

void PuzzleManager::SpawnWaveCollections(std::int32_t rowId, bool allowSpecial) {
  auto& rows = SpecialRows();
  if (allowSpecial && Holds(rows, rowId)) {
    // The id is used up before the special is tried, so the same row cannot bring a second one
    // later.
    rows.erase(std::remove(rows.begin(), rows.end(), rowId), rows.end());
    const std::int32_t k = TemplateIndexOf(ClawCollection::Type::Special);
    // Asks the saved counts whether a special still lies on the board, which keeps it to one at a
    // time.
    const std::int32_t* lying = k >= 0 ? RestCounts().Find(k) : nullptr;
    if (k < 0) {
      DebugUtils::LogError("the claw board has no special item template");
    } else if (lying == nullptr || *lying <= 0) {
      SpawnCollection(k, true);
      isSpecialSpawned = true;
    } else {
      // One still lies on the board: the special moves to the next row id not yet taken.
      std::int32_t next = rowId + 1;
      while (Holds(rows, next)) ++next;
      // If row 5 is due while 6 is already in the list, the special moves to row 7. Stepping over
      // taken ids keeps two specials from merging into one row.
      rows.push_back(next);
    }
  }

  // The special above does not depend on this row: it is spawned even when the row is missing or
  // has bad ranges.
  const RpgClawBallEntity* row = SpawnRow(rowId);
  if (row == nullptr) return;
  const std::int32_t balls = DrawInRange(row->BallNum);
  for (std::int32_t i = 0; i < balls; ++i) SpawnCollection(0, true);
  const std::int32_t gems = DrawInRange(row->GemNum);
  for (std::int32_t i = 0; i < gems; ++i) {
    // Each gem has its own weighted draw, and a failed one skips that gem alone.
    const std::int32_t templateIndex = PickGemTemplate(*row);
    if (templateIndex > 0) SpawnCollection(templateIndex, true);
  }
}

// Returns null on a bad index, an unwired template or an empty list of start positions. The saved
// count goes up last, so it rises only for an item that really exists. Pass counted as false when
// the item is already in the counts, as RestoreBoard does.
ClawCollection* PuzzleManager::SpawnCollection(std::int32_t templateIndex, bool counted) {
  if (templateIndex < 0 || static_cast<std::size_t>(templateIndex) >= collectionTmp.size()) return nullptr;
  const ClawCollection* tmp = collectionTmp[static_cast<std::size_t>(templateIndex)].Get();
  if (tmp == nullptr || collectionStartPos.empty()) return nullptr;
  ClawCollection* item = UIExtentions::InstantiateShownAs(tmp, collectionLayout.Get());
  if (item == nullptr) return nullptr;
  const Engine::Transform* start = RandomUtils::PickElement(collectionStartPos).Get();
  if (start != nullptr) item->transform()->SetPosition(start->position());
  collectionList.emplace_back(item);
  if (counted) RestCounts()[templateIndex] += 1;
  return item;
}

void PuzzleManager::RefillBalls(std::int32_t current) {
  for (std::int32_t i = current; i < Run().startBallCount; ++i) SpawnCollection(0, true);
}

// On a prepared board the colliders of the claw and its fingers are on only from ReleaseClaw to
// GrabTouchingItems, so a claw being aimed or rising pushes nothing.
void PuzzleManager::SetClawCollidersEnabled(bool enabled) {
  Claw* c = claw.Get();
  if (c == nullptr) return;
  // Held items ride under the claw with their colliders off; they stay off.
  std::vector<Engine::Collider2D*> colliders;
  CollectClawColliders(*c->gameObject(), colliders);
  for (Engine::Collider2D* collider : colliders) collider->SetEnabled(enabled);
}

// Gives -1 when no template of this type is wired, so test the result before using it as an index.
std::int32_t PuzzleManager::TemplateIndexOf(ClawCollection::Type type) const {
  const std::int32_t* index = collectionTmpIndexMap.Find(type);
  return index ? *index : -1;
}

std::int32_t PuzzleManager::CountOnBoard(ClawCollection::Type type) const {
  return static_cast<std::int32_t>(std::count_if(collectionList.begin(), collectionList.end(),
                                                 [type](const Engine::Ref<ClawCollection>& item) {
                                                   return item && item->type == type;
                                                 }));
}

// Entries whose item is already destroyed are dropped as well, so a null item just tidies the
// list. The item itself is not destroyed here.
void PuzzleManager::RemoveFromBoard(const ClawCollection* item) {
  collectionList.erase(std::remove_if(collectionList.begin(), collectionList.end(),
                                      [item](const Engine::Ref<ClawCollection>& entry) {
                                        return !entry || entry.Get() == item;
                                      }),
                       collectionList.end());
}

void PuzzleManager::MoveClawTo(const Engine::Transform* target, std::function<void()> then) {
  Claw* c = claw.Get();
  if (c == nullptr || target == nullptr) {
    // The follow-up still runs when there is no claw or no target, so the round goes on instead of
    // waiting for a move that never ends.
    Delay(std::move(then), 0.0f);
    return;
  }
  Engine::Ref<PuzzleManager> self(this);
  GameExtension::RegisterTween(
      Engine::TransformTweens::Position(c->transform(), target->position(), ClawMoveSeconds)
          .OnComplete([self, then = std::move(then)] {
            if (self && then) then();
          }));
}

// ---------------------------------------------------------------------------------------------
// The round

bool PuzzleManager::BeginCharge() {
  // Presses are refused from the release of the claw until SetClawReady runs again; the result
  // tells the caller whether this one counted.
  if (!isClawReady) return false;
  Claw* c = claw.Get();
  isCharging = true;
  chargeTime = 0.0f;
  if (c) {
    SetShown(c->powerBar.Get(), true);
    if (Engine::Image* fill = c->powerBarImg.Get()) fill->SetFillAmount(0.0f);
    if (Engine::FrameAnimator* animator = c->anim.Get()) animator->Play(Claw::PressClip, false);
  }
  // Stops a hint still pending from an earlier press, which would otherwise appear too soon in
  // this one.
  hintTween.Kill();
  Engine::Ref<Claw> clawRef = claw;
  hintTween = Delay(
      [clawRef] {
        if (const Claw* live = clawRef.Get()) SetShown(live->hintImg.Get(), true);
      },
      HintDelay);

  TutorialManager::Instance()->HideHint();
  FeatureManager* features = FeatureManager::Instance();
  // RunClawTutorials tests with less-than, this with less-or-equal: its text leaves the step at
  // ClawStart, and the next press moves it on to ClawEnd and shows the hold hint.
  if (features->GetFeatureTutorialStep(FeatureType::Battle) <= static_cast<std::int32_t>(BattleTutorialStep::ClawStart)) {
    features->SetFeatureTutorialStep(FeatureType::Battle, static_cast<std::int32_t>(BattleTutorialStep::ClawEnd));
    TutorialManager::Instance()->ShowHint(ClawHoldTextTag, TutorialTextX, TutorialTextY);
  }
  return true;
}

float PuzzleManager::GetPower() const {
  // The power swings up and down between 0 and 1: a chargeTime of 0.5 gives 0.5, 1.0 gives 1, 1.5
  // gives 0.5 again and 2.0 gives 0. As Update adds 2 per second, the bar is full after half a
  // second and empty after one.
  float p = std::fmod(chargeTime, 2.0f);
  if (p > 1.0f) p = 2.0f - p;
  return p;
}

void PuzzleManager::Update() {
  if (!isCharging) return;
  // The bar keeps real time: the game speed does not change how long a charge takes.
  chargeTime += 2.0f * Engine::Time::unscaledDeltaTime();
  const float p = GetPower();
  const Claw* c = claw.Get();
  if (Engine::Image* fill = c ? c->powerBarImg.Get() : nullptr) {
    fill->SetFillAmount(p);
    fill->SetColor(powerGradient.Evaluate(p));
  }
}

void PuzzleManager::MoveClawX(float worldX) {
  if (!isClawReady) return;
  Claw* c = claw.Get();
  if (c == nullptr || canvas == nullptr) return;
  // The root canvas's scale turns world units into canvas units.
  const float scale = canvas->rootCanvas()->transform()->localScale().x;
  // A zero scale cannot be divided by, so the claw keeps its place.
  if (scale == 0.0f) return;
  // With a canvas scale of 0.01, a worldX of 2 becomes 200 canvas units. The limit is applied
  // after the division, so ClawXLimit is in canvas units too.
  const float x = std::clamp(worldX / scale, -ClawXLimit, ClawXLimit);
  Engine::Vector3 local = c->transform()->localPosition();
  local.x = x;
  c->transform()->SetLocalPosition(local);
}

void PuzzleManager::ReleaseClaw() {
  if (!isClawReady) return;
  const float p = GetPower();
  isCharging = false;
  Claw* c = claw.Get();
  if (c) SetShown(c->powerBar.Get(), false);
  // Closes the input until the claw is back at its start; a second release during the drop would
  // set a new target and start the drop again.
  isClawReady = false;
  Run().puzzleState = PuzzleState::Calculate;
  // Both triggers must be on during the drop: wallTrigger to end it at a wall, clawTrigger to find
  // the catch.
  SetClawCollidersEnabled(true);

  hintTween.Kill();
  if (c) SetShown(c->hintImg.Get(), false);
  const float top = clawTopPos ? clawTopPos->position().y : ClawHeight();
  const float bottom = clawBottomPos ? clawBottomPos->position().y : top;
  // With the top at 4 and the bottom at -2, half power aims for 1 and full power for -2. With
  // neither marker wired the target is the claw's present height, so it drops a single step and
  // closes.
  dropTarget_ = top + p * (bottom - top);
  motion_ = ClawMotion::Dropping;
}

void PuzzleManager::CloseClaw() {
  Claw* c = claw.Get();
  if (Engine::FrameAnimator* animator = c ? c->anim.Get() : nullptr) animator->Play(Claw::CloseClip, false);
  TutorialManager::Instance()->HideHint();
  // motion_ is None during this wait, so the claw stays put while the board keeps stepping the
  // closing fingers. The catch is what touches the trigger at the end of it.
  Delay([this] { GrabTouchingItems(); }, GrabDelay);
}

void PuzzleManager::GrabTouchingItems() {
  grabbedList.clear();
  held_.clear();
  Claw* c = claw.Get();
  const Engine::Collider2D* trigger = c ? c->clawTrigger.Get() : nullptr;
  if (trigger != nullptr) {
    for (const auto& entry : collectionList) {
      ClawCollection* item = entry.Get();
      // IsTouching goes by the contacts of the last physics step, so the claw's colliders may be
      // switched off only after this loop.
      if (item == nullptr || !item->col || !trigger->IsTouching(*item->col)) continue;
      // The item keeps its world pose as it moves under the claw, and its local pose is read
      // afterwards, so held_ stores where it sits relative to the claw. With the collider off and
      // the body kinematic, neither gravity nor other items can pull it away during the rise.
      item->transform()->SetParent(c->transform(), true);
      item->col->SetEnabled(false);
      if (item->rb) item->rb->SetBodyType(Engine::RigidbodyType2D::Kinematic);
      grabbedList.emplace_back(item);
      held_.push_back({Engine::Ref<ClawCollection>(item), item->transform()->localPosition(),
                       item->transform()->localRotation()});
    }
  }
  if (AudioHandler* audio = AudioHandler::ExistingInstance()) audio->PlaySound(audio->claw);
  SetClawCollidersEnabled(false);
  // The rise starts even with nothing caught, as reaching the top is what leads on to settling the
  // turn.
  motion_ = ClawMotion::Rising;
}

void PuzzleManager::CollectGrabbedItems() {
  ClawCatchCounts counts;
  // The held poses must go before the flights start, or BoardStep would write them over the
  // tweened positions after every step.
  held_.clear();
  for (const auto& entry : grabbedList) {
    ClawCollection* item = entry.Get();
    if (item == nullptr) continue;
    counts[item->type] += 1;
    Engine::Ref<PuzzleManager> self(this);
    Engine::Ref<ClawCollection> ref(item);
    // The item stays in collectionList until it lands, when the callback takes it out.
    FlyToCounter(item, [self, ref] {
      if (PuzzleManager* live = self.Get()) live->RemoveFromBoard(ref.Get());
    });
  }
  grabbedList.clear();
  // The counts are copied because the items may be gone by then. An empty catch goes the same way,
  // so its turn ends too.
  Delay([this, counts] { SettleCollections(counts); }, FlySeconds);
}

void PuzzleManager::FlyToCounter(ClawCollection* item, std::function<void()> then) {
  Engine::Transform* fly = collectionFlyTrans.Get();
  const Engine::Transform* target = collectionFlyPos.Get();
  if (fly) item->transform()->SetParent(fly, true);
  // Without a target the item stays where it is for FlySeconds and is then removed like the
  // others.
  const Engine::Vector3 end = target ? target->position() : item->transform()->position();
  Engine::Ref<Engine::GameObject> object(item->gameObject());
  GameExtension::RegisterTween(Engine::TransformTweens::Position(item->transform(), end, FlySeconds)
                                   .OnComplete([object, then = std::move(then)] {
                                     // The callback runs before Destroy because RemoveFromBoard
                                     // finds the entry by comparing pointers, which needs a live
                                     // item.
                                     if (then) then();
                                     if (object) Engine::Object::Destroy(object.Get());
                                   }));
}

void PuzzleManager::SettleCollections(ClawCatchCounts counts) {
  auto& run = Run();
  // Taken off before any doubling, as this is about what left the board: three balls caught lower
  // the count by 3 even if six are paid.
  for (const auto& [type, n] : counts) {
    const std::int32_t index = TemplateIndexOf(type);
    if (index >= 0) RestCounts()[index] -= n;
  }
  if (run.BuffStats && run.BuffStats->Find(BuffType::ClawMore)) {
    // Doubles a caught special as well, but the test below only asks for more than zero, so one
    // event starts.
    for (auto& [type, n] : counts) n *= 2;
    run.BuffStats->Erase(BuffType::ClawMore);
  }
  GameManager::Instance()->CollectClawItems(counts);
  const auto special = counts.find(ClawCollection::Type::Special);
  // TriggerSpecialEvent is called only if a special was caught. Once it has started something,
  // that special finishes or reopens the turn, so the claw's move below must not finish it too.
  const bool started = special != counts.end() && special->second > 0 && TriggerSpecialEvent();
  MoveClawTo(clawEndPos.Get(), [this, started] {
    if (!started) FinishClawTurn();
  });
}

void PuzzleManager::FinishClawTurn() {
  auto& run = Run();
  // This buff is spent before the random chance is tried. It does not set isExtraClaw, so the
  // chance is still open after the extra drop.
  if (run.BuffStats && run.BuffStats->Find(BuffType::ClawAgain)) {
    run.BuffStats->Erase(BuffType::ClawAgain);
    MoveClawTo(clawStartPos.Get(), [this] { SetClawReady(); });
    return;
  }
  // The random extra drop can be won once a round, as StartClawRound resets isExtraClaw for a new
  // one. An empty optional means no roll at all.
  if (!run.isExtraClaw && extraPuzzleChance) {
    const std::optional<float> chance = extraPuzzleChance();
    if (chance && RandomUtils::Chance(*chance)) {
      run.isExtraClaw = true;
      MoveClawTo(clawStartPos.Get(), [this] { SetClawReady(); });
      return;
    }
  }
  run.puzzleState = PuzzleState::Complete;
  if (onPuzzleDone) onPuzzleDone();
}

void PuzzleManager::SetClawReady() { isClawReady = true; }

// ---------------------------------------------------------------------------------------------
// The specials

bool PuzzleManager::TriggerSpecialEvent() {
  // Both lists are filled together and skip the same null rows, so an index drawn from rows also
  // finds its entity. Each row is {id, weight}, and the 1 passed to the draw is the weight's place
  // in it.
  std::vector<std::vector<std::int64_t>> rows;
  std::vector<const SpecialEntity*> entities;
  for (const auto& [id, row] : specialMap) {
    if (row == nullptr) continue;
    // A negative weight counts as none, so a bad row cannot skew the draw.
    rows.push_back({id, std::max<std::int64_t>(0, row->Weight)});
    entities.push_back(row);
  }
  const SpecialEntity* drawn = nullptr;
  const std::int32_t index = rows.empty() ? -1 : RandomUtils::PickWeightedRowLong(rows, 1);
  if (index >= 0 && static_cast<std::size_t>(index) < entities.size()) drawn = entities[static_cast<std::size_t>(index)];
  InGameManager* inGame = InGameManager::Instance();
  // While the tutorial step is 1 or less, the draw is discarded for the row FirstSpecialRowId, so
  // the first special is a fixed one.
  if (inGame->GetSpecialTutorialStep() <= 1) {
    inGame->SetSpecialTutorialStep(2);
    const SpecialEntity* const* first = specialMap.Find(FirstSpecialRowId);
    drawn = first ? *first : nullptr;
  }
  // False tells SettleCollections to finish the turn itself; true means the started special takes
  // that over.
  if (drawn == nullptr) return false;
  const std::int32_t type = drawn->Type;
  // The type comes from a table, so it is checked before the cast. This relies on Jackpot and
  // BallFeast being the lowest and highest values.
  if (type < static_cast<std::int32_t>(SpecialType::Jackpot) || type > static_cast<std::int32_t>(SpecialType::BallFeast))
    return false;
  const auto special = static_cast<SpecialType>(type);
  // A negative amount becomes 0, so a feast cannot take anything away from the player.
  const std::int32_t param = std::max(0, drawn->Param);
  AnnounceSpecial(special);
  switch (special) {
    case SpecialType::Jackpot:
      JackpotSpecial();
      break;
    case SpecialType::ExtraClaw:
      ExtraClawSpecial();
      break;
    case SpecialType::Harvest:
      HarvestFeast(param);
      break;
    case SpecialType::ExtraBuff:
      ExtraBuffSpecial();
      break;
    case SpecialType::GemFeast:
      GemFeast(param);
      break;
    case SpecialType::BallFeast:
      BallFeast(param);
      break;
  }
  return true;
}

void PuzzleManager::AnnounceSpecial(SpecialType type) {
  for (const auto& entry : specialIconList) {
    const SpecialIcon* icon = entry.Get();
    if (icon == nullptr || icon->type != type || !icon->icon) continue;
    Engine::Transform* t = icon->icon->transform();
    SetShown(icon->icon.Get(), true);
    t->SetLocalScale({0.0f, 0.0f, 0.0f});
    Engine::Ref<Engine::Transform> ref(t);
    // The icon grows, stays for IconHoldSeconds, shrinks and is hidden. The second tween is made
    // when the first ends, and its delay is the holding time. The special itself does not wait for
    // any of this.
    GameExtension::RegisterTween(Engine::TransformTweens::LocalScale(t, {1.0f, 1.0f, 1.0f}, IconGrowSeconds)
                                     .SetEase(Engine::Ease::OutBack)
                                     .OnComplete([ref] {
                                       Engine::Transform* live = ref.Get();
                                       if (live == nullptr) return;
                                       GameExtension::RegisterTween(
                                           Engine::TransformTweens::LocalScale(live, {0.0f, 0.0f, 0.0f}, IconGrowSeconds)
                                               .SetDelay(IconHoldSeconds)
                                               .OnComplete([ref] {
                                                 if (Engine::Transform* done = ref.Get()) done->gameObject()->SetActive(false);
                                               }));
                                     }));
    break;
  }
  if (Engine::Transform* burst = specialEffTrans.Get()) {
    burst->gameObject()->SetActive(true);
    burst->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(-BurstAngle)});
    Engine::Ref<Engine::Transform> ref(burst);
    // A plain number is tweened rather than the rotation, because opposite angles can be the same
    // pose: from -180 to 180 a turn between poses would not move at all. Snapping keeps it to
    // whole degrees.
    GameExtension::RegisterTween(Engine::Tweens::Value(static_cast<float>(-BurstAngle), static_cast<float>(BurstAngle),
                                                       BurstSeconds,
                                                       [ref](float degrees) {
                                                         if (Engine::Transform* live = ref.Get())
                                                           live->SetLocalEulerAngles({0.0f, 0.0f, degrees});
                                                       })
                                     .SetSnapping(true)
                                     .SetEase(Engine::Ease::Linear)
                                     .SetLink(burst->gameObject())
                                     .OnComplete([ref] {
                                       if (Engine::Transform* live = ref.Get()) live->gameObject()->SetActive(false);
                                     }));
  }
}

void PuzzleManager::JackpotSpecial() {
  Delay([this] { StartJackpot(); }, SpecialStartDelay);
}

void PuzzleManager::StartJackpot() {
  Engine::RectTransform* eff = jackpotEff.Get();
  isJackpotActive = true;
  // The time runs from here, so the slide of the effect uses up part of it. The callback only
  // clears a flag; the next StepSuction sees that and ends the jackpot.
  Delay([this] { StopJackpotSuction(); }, JackpotSuctionSeconds);
  if (eff == nullptr) {
    StartSuction();
    return;
  }
  eff->gameObject()->SetActive(true);
  eff->SetAnchoredPosition({0.0f, 0.0f});
  // The two parts stay hidden while the effect slides in and are shown on arrival, just before the
  // suction starts.
  for (const char* part : {JackpotPartA, JackpotPartB}) {
    if (Engine::GameObject* child = eff->gameObject()->FindChild(part)) child->SetActive(false);
  }
  const Engine::Vector2 to = jackpotPos ? jackpotPos->anchoredPosition() : Engine::Vector2{0.0f, 0.0f};
  Engine::Ref<PuzzleManager> self(this);
  GameExtension::RegisterTween(Engine::TransformTweens::AnchoredPosition(eff, to, JackpotMoveSeconds).OnComplete([self] {
    PuzzleManager* live = self.Get();
    if (live == nullptr) return;
    if (Engine::RectTransform* shown = live->jackpotEff.Get()) {
      for (const char* part : {JackpotPartA, JackpotPartB}) {
        if (Engine::GameObject* child = shown->gameObject()->FindChild(part)) child->SetActive(true);
      }
    }
    live->StartSuction();
  }));
}

void PuzzleManager::StartSuction() {
  for (const auto& entry : collectionList) {
    ClawCollection* item = entry.Get();
    if (item == nullptr) continue;
    // Above the effect: each item draws on a layer of its own.
    Engine::Canvas* layer = UIExtentions::GetOrAddComponent<Engine::Canvas>(item);
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(1);
  }
  const Engine::RectTransform* eff = jackpotEff.Get();
  Engine::Transform* hole = eff ? eff->Find(JackpotHole) : nullptr;
  jackpotHole_ = hole;
  // Set last, as BoardStep calls StepSuction from now on. The hole may be null, which StepSuction
  // allows for.
  suctionRunning_ = true;
}

void PuzzleManager::StepSuction() {
  // Either the time is up or nothing is left to pull.
  if (!isJackpotActive || collectionList.empty()) {
    EndJackpot();
    return;
  }
  try {
    const Engine::Transform* hole = jackpotHole_.Get();
    const Engine::Vector3 holeAt = hole ? hole->position() : Engine::Vector3{0.0f};
    // Gathered first and paid after the loop, because PayAndRemove erases from the list being
    // walked.
    std::vector<ClawCollection*> lifted;
    for (const auto& entry : collectionList) {
      ClawCollection* item = entry.Get();
      if (item == nullptr) continue;
      const Engine::Vector3 at = item->transform()->position();
      // An item counts as swallowed once it is above the hole. With no hole none is; the items are
      // pulled toward the world origin and paid when the jackpot ends.
      if (hole && at.y > holeAt.y) lifted.push_back(item);
      const Engine::Vector2 toward{holeAt.x - at.x, holeAt.y - at.y};
      const float distance = std::sqrt(toward.x * toward.x + toward.y * toward.y);
      // Dividing by the distance makes the pull equally strong everywhere: toward (3, 4) is 5
      // long, so it is scaled by SuctionForce / 5. Very near the hole there is no pull, which also
      // avoids dividing by zero.
      if (item->rb && distance >= SuctionMinDistance) item->rb->AddForce(toward * (SuctionForce / distance));
    }
    if (!lifted.empty()) PayAndRemove(lifted);
  } catch (...) {
    DebugUtils::LogException(std::current_exception());
    // Ending here keeps an error from coming back on every step, and the round still goes on.
    EndJackpot();
  }
}

// Every pointer must be live. The saved counts are not lowered here; RespawnAfterJackpot clears
// them as a whole.
void PuzzleManager::PayAndRemove(const std::vector<ClawCollection*>& items) {
  ClawCatchCounts counts;
  for (ClawCollection* item : items) {
    counts[item->type] += 1;
    RemoveFromBoard(item);
    Engine::Object::Destroy(item->gameObject());
  }
  GameManager::Instance()->CollectClawItems(counts);
}

void PuzzleManager::StopJackpotSuction() { isJackpotActive = false; }

void PuzzleManager::EndJackpot() {
  // Only a running suction can be ended, so the rest is paid and the board respawned once per
  // jackpot.
  if (!suctionRunning_) return;
  suctionRunning_ = false;
  isJackpotActive = false;
  // A separate list is needed because PayAndRemove changes collectionList as it goes.
  std::vector<ClawCollection*> rest;
  for (const auto& entry : collectionList) {
    if (ClawCollection* item = entry.Get()) rest.push_back(item);
  }
  PayAndRemove(rest);
  collectionList.clear();
  Engine::RectTransform* eff = jackpotEff.Get();
  if (eff == nullptr) {
    Delay([this] { RespawnAfterJackpot(); }, 0.0f);
    return;
  }
  for (const char* part : {JackpotPartA, JackpotPartB}) {
    if (Engine::GameObject* child = eff->gameObject()->FindChild(part)) child->SetActive(false);
  }
  Engine::Ref<PuzzleManager> self(this);
  GameExtension::RegisterTween(
      Engine::TransformTweens::AnchoredPosition(eff, {0.0f, 0.0f}, JackpotMoveSeconds).OnComplete([self] {
        PuzzleManager* live = self.Get();
        if (live == nullptr) return;
        if (Engine::RectTransform* shown = live->jackpotEff.Get()) shown->gameObject()->SetActive(false);
        live->RespawnAfterJackpot();
      }));
}

void PuzzleManager::RespawnAfterJackpot() {
  // Everything has been paid, so the counts restart from zero before the spawns add to them. In
  // wave 4 the board gets FirstRowId and row 5, without a special and without using up a special
  // row.
  RestCounts().Clear();
  SpawnWaveCollections(FirstRowId, false);
  SpawnWaveCollections(Run().currentWave + 1, false);
  Delay([this] { FinishClawTurn(); }, JackpotRespawnDelay);
}

void PuzzleManager::ExtraClawSpecial() {
  Delay([this] { ReturnClawForExtraDrop(); }, SpecialStartDelay);
}

void PuzzleManager::ReturnClawForExtraDrop() {
  // FinishClawTurn is not called here: the turn ends when the catch of this extra drop has
  // settled. isExtraClaw is neither read nor set.
  MoveClawTo(clawStartPos.Get(), [this] { SetClawReady(); });
}

void PuzzleManager::HarvestFeast(std::int32_t p) {
  // With p = 2, six gems fly, two from each of templates 1 to 3, matching the pay of two each. The
  // flight is just for show: the pay comes after FeastSeconds even if nothing could be spawned.
  FlyFeast(3 * p, true);
  Delay(
      [this, p] {
        GameManager::Instance()->CollectClawItems(
            {{ClawCollection::Type::Gem1, p}, {ClawCollection::Type::Gem2, p}, {ClawCollection::Type::Gem3, p}});
        FinishClawTurn();
      },
      FeastSeconds);
}

void PuzzleManager::ExtraBuffSpecial() {
  Delay([this] { OpenSpecialBuffChoice(); }, ExtraBuffDelay);
}

void PuzzleManager::OpenSpecialBuffChoice() {
  Engine::Ref<PuzzleManager> self(this);
  // The turn stays open until the choice calls back, however long the player takes.
  GameManager::Instance()->ShowSpecialRogueChoice([self] {
    if (PuzzleManager* live = self.Get()) live->OnSpecialBuffTaken();
  });
}

void PuzzleManager::OnSpecialBuffTaken() {
  Delay([this] { FinishClawTurn(); }, ExtraBuffDelay);
}

void PuzzleManager::GemFeast(std::int32_t p) {
  // These gems are put on the board and counted, not paid, so the player still has to catch them.
  // They use the weights of the current wave's row; if it is missing no gem comes, but the turn
  // still ends.
  if (const RpgClawBallEntity* row = SpawnRow(Run().currentWave + 1)) {
    for (std::int32_t i = 0; i < p; ++i) {
      const std::int32_t templateIndex = PickGemTemplate(*row);
      if (templateIndex > 0) SpawnCollection(templateIndex, true);
    }
  }
  Delay([this] { FinishClawTurn(); }, FeastSeconds);
}

void PuzzleManager::BallFeast(std::int32_t p) {
  // False makes every flying item a ball, template 0. As in HarvestFeast, the pay does not depend
  // on the flight.
  FlyFeast(p, false);
  Delay(
      [this, p] {
        GameManager::Instance()->CollectClawItems({{ClawCollection::Type::Ball, p}});
        FinishClawTurn();
      },
      FeastSeconds);
}

void PuzzleManager::FlyFeast(std::int32_t total, bool harvest) {
  const auto points = static_cast<std::int32_t>(feastStartPosList.size());
  if (total <= 0 || points <= 0) return;
  // Rounded up, so the last index still falls on an existing point: 10 items over 4 points gives 3
  // each, and the points get 3, 3, 3 and 1.
  const std::int32_t perPoint = (total + points - 1) / points;
  struct Progress {
    std::int32_t spawned = 0;
  };
  // Shared because the lambda is copied into two callbacks, and both must see how many items have
  // been made.
  auto progress = std::make_shared<Progress>();
  Engine::Ref<PuzzleManager> self(this);
  auto spawnUpTo = [self, progress, perPoint, harvest, total](std::int32_t last) {
    PuzzleManager* live = self.Get();
    if (live == nullptr) return;
    // The tweened number can jump on a slow frame, say from 2 to 5. The loop then makes 3, 4 and
    // 5, each once, and the call on completion adds whatever is still missing.
    for (; progress->spawned <= last && progress->spawned < total; ++progress->spawned) {
      const std::int32_t i = progress->spawned;
      live->SpawnFeastItem(i / perPoint, harvest ? (i % 3) + 1 : 0);
    }
  };
  GameExtension::RegisterTween(Engine::Tweens::Value(0.0f, static_cast<float>(total - 1), FeastSpawnSeconds,
                                                     [spawnUpTo](float v) { spawnUpTo(static_cast<std::int32_t>(v)); })
                                   .SetSnapping(true)
                                   .SetEase(Engine::Ease::Linear)
                                   .SetLink(gameObject())
                                   .OnComplete([spawnUpTo, total] { spawnUpTo(total - 1); }));
}

void PuzzleManager::SpawnFeastItem(std::int32_t pointIndex, std::int32_t templateIndex) {
  if (pointIndex < 0 || static_cast<std::size_t>(pointIndex) >= feastStartPosList.size()) return;
  if (templateIndex < 0 || static_cast<std::size_t>(templateIndex) >= collectionTmp.size()) return;
  Engine::Transform* point = feastStartPosList[static_cast<std::size_t>(pointIndex)].Get();
  const ClawCollection* tmp = collectionTmp[static_cast<std::size_t>(templateIndex)].Get();
  if (point == nullptr || tmp == nullptr) return;
  ClawCollection* item = UIExtentions::InstantiateShownAs(tmp, point);
  if (item == nullptr) return;
  // The item is neither in collectionList nor in the saved counts, so it cannot be caught or
  // restored. With no collider and a kinematic body it does not fall or push what lies on the
  // board.
  if (item->col) item->col->SetEnabled(false);
  if (item->rb) item->rb->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  item->transform()->SetLocalPosition(RandomUtils::Jitter(Engine::Vector3{0.0f}, FeastJitter, FeastJitter));
  item->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
  Engine::Ref<PuzzleManager> self(this);
  Engine::Ref<ClawCollection> ref(item);
  // After growing and a short pause the item goes to FlyToCounter, which also destroys it on
  // arrival, so nothing else has to keep or free it.
  GameExtension::RegisterTween(
      Engine::TransformTweens::LocalScale(item->transform(), {1.0f, 1.0f, 1.0f}, FeastItemGrowSeconds)
          .SetEase(Engine::Ease::OutBack)
          .OnComplete([self, ref] {
            // A short pause on the plain clock before it flies.
            SystemUtils::DelayCall(
                [self, ref] {
                  PuzzleManager* live = self.Get();
                  ClawCollection* flown = ref.Get();
                  if (live && flown) live->FlyToCounter(flown, nullptr);
                },
                FeastItemPause)
                .SetLink(ref ? ref->gameObject() : nullptr);
          }));
}
