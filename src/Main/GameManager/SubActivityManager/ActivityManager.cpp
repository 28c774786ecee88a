/*
 * Builds the activity objects on first need, turns changes of their open state into events, and
 * carries task progress, claims and purchases between callers, activities and the player's record.
 * Each lookup by id goes through FindSubActivity, which creates the registry if it is not there
 * yet. Progress made during a run waits in the run's buffer until FlushChapterActivityTasks hands
 * it to the activities. The claim methods share one order: refuse, grant and mark, store the
 * encoded entry under its Uid, raise the event, refresh the activity, persist. The events are
 * static and outlive any one manager.
 */
#include "Main/GameManager/SubActivityManager/ActivityManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/IntUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/Rogue/BuffCurrency.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/SubActivityManager/AscendantRoadManager.h"
#include "Main/GameManager/SubActivityManager/LimitedActivityManager.h"
#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"
#include "Runtime/Time.h"

namespace {

// Each event is a static inside its function, so it is constructed on the first call. A listener
// added during static initialisation of another source file therefore still finds a constructed
// event.
Engine::Event<>& TaskClaimed() {
  static Engine::Event<> event;
  return event;
}
Engine::Event<>& PackBought() {
  static Engine::Event<> event;
  return event;
}
Engine::Event<>& BoxClaimed() {
  static Engine::Event<> event;
  return event;
}
Engine::Event<std::int64_t>& ActivityOpened() {
  static Engine::Event<std::int64_t> event;
  return event;
}
Engine::Event<std::int64_t>& ActivityClosed() {
  static Engine::Event<std::int64_t> event;
  return event;
}

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

}  // namespace

ActivityManager::~ActivityManager() = default;

ActivityManager::Token ActivityManager::AddTaskClaimedListener(std::function<void()> h) { return TaskClaimed().Add(std::move(h)); }
void ActivityManager::RemoveTaskClaimedListener(Token token) { TaskClaimed().Remove(token); }
ActivityManager::Token ActivityManager::AddPackBoughtListener(std::function<void()> h) { return PackBought().Add(std::move(h)); }
void ActivityManager::RemovePackBoughtListener(Token token) { PackBought().Remove(token); }
ActivityManager::Token ActivityManager::AddBoxClaimedListener(std::function<void()> h) { return BoxClaimed().Add(std::move(h)); }
void ActivityManager::RemoveBoxClaimedListener(Token token) { BoxClaimed().Remove(token); }
ActivityManager::Token ActivityManager::AddActivityOpenedListener(std::function<void(std::int64_t)> h) {
  return ActivityOpened().Add(std::move(h));
}
void ActivityManager::RemoveActivityOpenedListener(Token token) { ActivityOpened().Remove(token); }
ActivityManager::Token ActivityManager::AddActivityClosedListener(std::function<void(std::int64_t)> h) {
  return ActivityClosed().Add(std::move(h));
}
void ActivityManager::RemoveActivityClosedListener(Token token) { ActivityClosed().Remove(token); }

void ActivityManager::ClearListeners() {
  TaskClaimed().Clear();
  PackBought().Clear();
  BoxClaimed().Clear();
  ActivityOpened().Clear();
  ActivityClosed().Clear();
}

// The object has to outlive scene changes, because it owns the activities and raw pointers to them
// are handed out.
void ActivityManager::Awake() { DontDestroyOnLoad(gameObject()); }

// After every manager of the start scene is up.
void ActivityManager::Start() {
  // The objects must exist before the refresh, which walks the registry and would otherwise find
  // it empty.
  CreateActivities();
  RefreshActivity(0);
}

// The timer starts at a full interval, so the first poll comes 30 seconds after the first update.
// It is reset to the interval rather than increased by it: with 0.2 s left, a frame of 0.5 s runs
// one check and the next wait is again 30 s. A long frame thus never causes several checks in a
// row.
void ActivityManager::Update() {
  checkTimer_ -= Engine::Time::unscaledDeltaTime();
  if (checkTimer_ > 0.0f) return;
  checkTimer_ = CheckInterval;
  CheckActivityStates(0);
}

// --- registry ---

void ActivityManager::CreateActivities() {
  // The flag, not the size of the registry, decides here, so an empty table also counts as created
  // and is not read again.
  if (created_) return;
  CreateActivities(EntityManager::InstanceRef().TableOrEmpty<ActivityConfigEntities>().Data);
}

// Replacing the registry destroys the former activities, so a SubActivityManager pointer obtained
// earlier must not be used after this call.
void ActivityManager::CreateActivities(const std::vector<ActivityConfigEntity>& rows) {
  activities_ = {};
  openFlags_ = {};
  configRows_ = {};
  // Set before the loop: if an activity's Init looks something up through this manager,
  // CreateActivities returns at once instead of starting over.
  created_ = true;
  for (const auto& row : rows) {
    // The first row with an id wins; a later one is logged and creates nothing. The row is stored
    // before the activity is made, so an id without an activity class, such as Monopoly, still has
    // its name, icon and spine index.
    if (!configRows_.Insert(row.Id, row)) {
      DebugUtils::LogError("ActivityManager: a second configuration row for activity " + std::to_string(row.Id));
      continue;
    }
    auto activity = MakeActivity(row.Id);
    if (!activity) continue;
    // The raw pointer is taken before the move empties the local one. Inserting ahead of Init lets
    // a lookup by id made during Init find the activity.
    SubActivityManager* raw = activity.get();
    activities_.Insert(row.Id, std::move(activity));
    raw->Init(row);
    // The state at creation is the baseline, so an activity that is already open raises no opened
    // event at start.
    openFlags_.Set(row.Id, raw->IsOpen());
  }
}

std::unique_ptr<SubActivityManager> ActivityManager::MakeActivity(std::int64_t id) {
  switch (static_cast<ActivityIDEnum>(id)) {
    case ActivityIDEnum::Opening:
      return std::make_unique<OpeningActivityManager>();
    case ActivityIDEnum::AscendantRoad:
      return std::make_unique<AscendantRoadManager>();
    // The three limited activities share one class; the row passed to Init is what sets them
    // apart.
    case ActivityIDEnum::LimitedActivityChapter:
    case ActivityIDEnum::LimitedActivityGemTotal:
    case ActivityIDEnum::LimitedActivityBallTotal:
      return std::make_unique<LimitedActivityManager>();
    default:
      return nullptr;
  }
}

void ActivityManager::RefreshActivity(std::int64_t id) {
  if (id == 0) {
    for (auto& [activityId, activity] : activities_) activity->RefreshRedPoint();
  } else if (SubActivityManager* activity = FindSubActivity(id)) {
    activity->RefreshRedPoint();
  }
  CheckActivityStates(id);
}

void ActivityManager::RecheckActivityVersions() {
  CreateActivities();
  for (auto& [id, activity] : activities_) {
    activity->CheckActivityVersion();
    // Overwriting the flag here means the next check compares with the new state and does not
    // report this change.
    openFlags_.Set(id, activity->IsOpen());
  }
}

void ActivityManager::CheckState(SubActivityManager& activity, bool callHooks) {
  const std::int64_t id = activity.GetActivityId();
  const bool open = activity.IsOpen();
  const bool* known = openFlags_.Find(id);
  // An activity without a stored flag counts as closed: if it is closed now nothing happens, if it
  // is open the opening is reported.
  if (open == (known && *known)) return;
  // Stored before the hooks and events run, so a handler that refreshes the same activity finds no
  // change and cannot raise the event again.
  openFlags_.Set(id, open);
  if (callHooks) open ? activity.OnOpened() : activity.OnClosed();
  open ? ActivityOpened().Raise(id) : ActivityClosed().Raise(id);
}

// The hooks run only in a check of a single id, as after a claim; a check of all activities raises
// just the events.
void ActivityManager::CheckActivityStates(std::int64_t id) {
  if (id == 0) {
    for (auto& [activityId, activity] : activities_) CheckState(*activity, false);
  } else if (SubActivityManager* activity = FindSubActivity(id)) {
    CheckState(*activity, true);
  }
}

bool ActivityManager::IsActivityOpen(ActivityIDEnum id) {
  const SubActivityManager* activity = GetSubActivity(id);
  return activity && activity->IsOpen();
}

Engine::DateTime ActivityManager::GetActivityEndTime(ActivityIDEnum id) {
  const SubActivityManager* activity = GetSubActivity(id);
  return activity ? activity->GetEndTime() : Engine::DateTime::MinValue();
}

SubActivityManager* ActivityManager::GetSubActivity(ActivityIDEnum id) { return FindSubActivity(static_cast<std::int64_t>(id)); }

SubActivityManager* ActivityManager::FindSubActivity(std::int64_t id) {
  // Asked before the start-up created them (the data migration runs one frame after start).
  CreateActivities();
  auto* found = activities_.Find(id);
  return found ? found->get() : nullptr;
}

const ActivityConfigEntity* ActivityManager::GetConfigRow(ActivityIDEnum id) {
  CreateActivities();
  return configRows_.Find(static_cast<std::int64_t>(id));
}

std::string ActivityManager::GetActivityName(ActivityIDEnum id) {
  const ActivityConfigEntity* row = GetConfigRow(id);
  return row ? row->Name : FallbackText;
}

std::string ActivityManager::GetActivityIcon(ActivityIDEnum id) {
  const ActivityConfigEntity* row = GetConfigRow(id);
  return row ? row->Icon : FallbackText;
}

std::int32_t ActivityManager::GetActivitySpineIndex(ActivityIDEnum id) {
  const ActivityConfigEntity* row = GetConfigRow(id);
  return row ? row->SpineIndex : -1;
}

std::int32_t ActivityManager::GetActivityScore(std::int64_t id) {
  const SubActivityManager* activity = FindSubActivity(id);
  return activity ? activity->GetScore() : 0;
}

SubActivityManager::PrizeInfo ActivityManager::GetPrizeInfo(std::int64_t activityId, std::int64_t boxId) {
  const SubActivityManager* activity = FindSubActivity(activityId);
  return activity ? activity->GetPrizeInfo(boxId) : SubActivityManager::PrizeInfo{};
}

SubActivityManager::PackReward ActivityManager::GetPackReward(std::int64_t activityId, std::int64_t packId) {
  const SubActivityManager* activity = FindSubActivity(activityId);
  return activity ? activity->GetPackReward(packId) : SubActivityManager::PackReward{};
}

const PurchaseEntity* ActivityManager::GetPurchase(std::int64_t id) {
  return EntityManager::InstanceRef().TableOrEmpty<PurchaseEntities>().FindById(id);
}

// --- task progress ---

void ActivityManager::AddActivityTaskProgress(ActivityTaskType type, std::int32_t amount,
                                              const std::vector<std::int64_t>& parameters) {
  GameChapterData& run = GameChapterDataManager::data;
  // Both conditions are needed: progress made in a run that has no buffer takes the direct path
  // below.
  if (run.isInGame && run.TriggeredActivityTasks) {
    // Applied with the run's hero when the run ends; a trial run is not the player's own.
    if (!run.isTryHero) run.AddActivityTask(type, amount);
    return;
  }
  SendTaskEvent(type, amount, parameters);
  // One save covers the changes of all activities, which is why SendTaskEvent leaves persisting to
  // its callers.
  Record().Persist(false);
}

void ActivityManager::SendTaskEvent(ActivityTaskType type, std::int32_t amount, const std::vector<std::int64_t>& parameters) {
  CreateActivities();
  for (auto& [id, activity] : activities_) activity->OnTaskEvent(type, amount, parameters);
}

bool ActivityManager::FlushChapterActivityTasks() {
  GameChapterData& run = GameChapterDataManager::data;
  // On this early return the ball and gem counts keep their former values.
  if (!run.TriggeredActivityTasks || run.isTryHero) return false;
  // Taken out first: an activity that raises an event while it applies these must not see
  // the same sums again, and a second flush of the same run finds nothing.
  const GameChapterData::ActivityTaskMap buffered = std::move(*run.TriggeredActivityTasks);
  // A fresh empty map keeps the buffer present, so progress reported later in the same run is
  // still summed and not sent directly.
  run.TriggeredActivityTasks.emplace();
  const std::vector<std::int64_t> parameters{run.heroId};
  for (const auto& [type, amount] : buffered) SendTaskEvent(type, amount, parameters);
  auto collected = [&counts = run.ChapterCollectCurrencyCount](BuffCurrency currency) {
    // A missing table of counts and a currency that was never collected both give 0.
    const std::int32_t* n = counts ? counts->Find(static_cast<std::int32_t>(currency)) : nullptr;
    return n ? static_cast<std::int64_t>(*n) : 0;
  };
  ChapterCollectBallCount = static_cast<std::int32_t>(collected(BuffCurrency::White));
  // The sum is made in 64 bits and then capped: counts of 2,000,000,000 and 500,000,000 would not
  // fit into 32 bits and end as 2,147,483,647.
  const std::int64_t gems = collected(BuffCurrency::Red) + collected(BuffCurrency::Blue) + collected(BuffCurrency::Green);
  ChapterCollectGemCount = static_cast<std::int32_t>(std::min<std::int64_t>(gems, INT32_MAX));
  return !buffered.empty();
}

// --- claims ---

std::optional<ItemTable> ActivityManager::ClaimActivityBox(ActivityBox& box) {
  SubActivityManager* activity = FindSubActivity(box.ActivityId);
  if (box.Claimed || !activity) return std::nullopt;
  const SubActivityManager::PrizeInfo prize = activity->GetPrizeInfo(box.BoxId);
  if (activity->GetScore() < prize.NeedScore) return std::nullopt;
  ItemTable rewards;
  // Rewards is a flat list of item id and count in turn. {5, 10, 7, 2} adds 10 of item 5 and 2 of
  // item 7; the bound i + 1 skips an id left without a count at the end.
  for (std::size_t i = 0; i + 1 < prize.Rewards.size(); i += 2) {
    LootManager::AddCount(rewards, prize.Rewards[i], static_cast<std::int32_t>(prize.Rewards[i + 1]));
  }
  ItemTable granted = LootManager::Instance()->GrantItems(rewards, 0.0f);
  // Marked before the event is raised, so a listener that claims the same box object again is
  // refused.
  box.Claimed = true;
  Record().ActivityBoxUidMap().Set(box.Uid, EncodeBox(box));
  BoxClaimed().Raise();
  RefreshActivity(box.ActivityId);
  Record().Persist(false);
  return granted;
}

std::optional<ItemTable> ActivityManager::ClaimActivityTask(ActivityTask& task) {
  SubActivityManager* activity = FindSubActivity(task.ActivityId);
  if (task.Claimed || !task.Done || !task.Open || !activity) return std::nullopt;
  // The loot is chosen by TaskId, whereas the record entry below is keyed by Uid.
  ItemTable granted = LootManager::Instance()->GrantLoot(activity->GetTaskLoot(task.TaskId), 0.0f);
  task.Claimed = true;
  Record().ActivityTaskUidMap().Set(task.Uid, EncodeTask(task));
  TaskClaimed().Raise();
  RefreshActivity(task.ActivityId);
  Record().Persist(false);
  return granted;
}

std::optional<ItemTable> ActivityManager::BuyActivityPack(ActivityPack& pack, std::int32_t limit) {
  SubActivityManager* activity = FindSubActivity(pack.ActivityId);
  // With a limit of 3, a pack taken twice passes and one taken three times is refused; a limit of
  // 0 or less sets no cap.
  if (!activity || !pack.Available || (limit > 0 && pack.BoughtCount >= limit)) return std::nullopt;
  // A store product is paid for in the store; taking it here would give it away.
  if (activity->GetPackPurchaseId(pack.PackId) > 0 || !activity->CanTakePack(pack)) return std::nullopt;
  const SubActivityManager::PackReward reward = activity->GetPackReward(pack.PackId);
  // A price of 0 skips payment altogether. For a priced pack both calls must succeed before
  // TakePack counts or grants anything.
  if (reward.Price > 0) {
    LootManager* loot = LootManager::Instance();
    if (!loot->HasDiamonds(reward.Price) || !loot->SpendDiamonds(reward.Price)) return std::nullopt;
  }
  return TakePack(pack, reward.LootId);
}

// Checks neither availability, limit nor payment; the caller must have settled them. The raised
// count is in the record before the loot is granted and the listeners run.
ItemTable ActivityManager::TakePack(ActivityPack& pack, std::int64_t lootId) {
  pack.BoughtCount += 1;
  Record().ActivityPackUidMap().Set(pack.Uid, EncodePack(pack));
  ItemTable granted = LootManager::Instance()->GrantLoot(lootId, 0.0f);
  PackBought().Raise();
  RefreshActivity(pack.ActivityId);
  Record().Persist(false);
  return granted;
}

bool ActivityManager::CompletePurchase(std::int64_t purchaseId) {
  // Packs without a store product have no purchase id above 0, so such an id must not reach the
  // activities. The first activity to accept the purchase ends the search.
  if (purchaseId <= 0) return false;
  CreateActivities();
  for (auto& [id, activity] : activities_) {
    if (activity->CompletePurchase(purchaseId)) return true;
  }
  return false;
}

// --- record layouts ---

std::vector<std::int64_t> ActivityManager::EncodeBox(const ActivityBox& box) { return {box.ActivityId, box.Claimed ? 1 : 0}; }

// The order is task id, progress, claimed flag, activity id, then the extra ids. Task 12 of
// activity 3 with progress 5, claimed, and extras 8 and 9 becomes {12, 5, 1, 3, 8, 9}. DecodeTask
// relies on these positions.
std::vector<std::int64_t> ActivityManager::EncodeTask(const ActivityTask& task) {
  std::vector<std::int64_t> stored{task.TaskId, task.Progress, task.Claimed ? 1 : 0, task.ActivityId};
  stored.insert(stored.end(), task.ExtraIds.begin(), task.ExtraIds.end());
  return stored;
}

std::vector<std::int64_t> ActivityManager::EncodePack(const ActivityPack& pack) { return {pack.ActivityId, pack.BoughtCount}; }

void ActivityManager::DecodeTask(ActivityTask& task, const std::vector<std::int64_t>& stored) {
  if (stored.size() < 3) return;
  task.Progress = IntUtils::SaturateToInt32(stored[1]);
  task.Claimed = stored[2] == 1;
  // An array of exactly three values carries no activity id, and the task keeps the one it was
  // built with.
  if (stored.size() > 3) task.ActivityId = stored[3];
  // Limiting the offset to the size gives an empty range for three values, where a plain offset of
  // 4 would point past the end. The ids are appended, so decoding twice into one task would repeat
  // them.
  task.ExtraIds.insert(task.ExtraIds.end(), stored.begin() + std::min<std::size_t>(4, stored.size()), stored.end());
}
