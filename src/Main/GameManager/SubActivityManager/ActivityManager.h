#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Entities/ActivityConfigEntities.h"
#include "Entities/PurchaseEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/ItemTable.h"
#include "Main/GameManager/SubActivityManager/ActivityIDEnum.h"
#include "Main/GameManager/SubActivityManager/ActivityRecords.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Main/GameManager/SubActivityManager/SubActivityManager.h"
#include "Runtime/Event.h"
#include "Runtime/OrderedMap.h"

// The registry of the timed activities: one activity object per row of the activity
// configuration table, in table order, reached by its id. It polls every 30 seconds of
// unscaled time whether each activity has opened or closed and raises static events about it,
// and owns the task progress of all activities and the claims of their boxes, tasks and packs.
// Activity objects are made once per start of the game; a reset while it runs changes only the
// stored window and records.
class ActivityManager : public SingletonComponent<ActivityManager> {
 public:
  using ActivityBox = ::ActivityBox;
  using ActivityTask = ::ActivityTask;
  using ActivityPack = ::ActivityPack;
  using Token = Engine::Event<>::Token;

  // Seconds of unscaled time between two checks of the open states.
  static constexpr float CheckInterval = 30.0f;
  // Shown for the name and icon of an id without a configuration row.
  static constexpr const char* FallbackText = "activity_unknown";

  // The last run's result as the activities see it: 1 won, -1 lost, 0 nothing pending. Set
  // with the chapter's own copy; the battle page clears it once shown.
  static inline std::int32_t PrevResult = 0;
  // Gems and balls collected in the last run (set by the end-of-run flush, cleared by the
  // battle page): the first score of a gem or ball race that starts after it.
  static inline std::int32_t ChapterCollectGemCount = 0;
  static inline std::int32_t ChapterCollectBallCount = 0;
  // The activity popup the menu opens next (0: none).
  static inline ActivityIDEnum ActivityIdToShow = static_cast<ActivityIDEnum>(0);

  ActivityManager() = default;
  // The activities are owned here once; a cloned object builds its own.
  ActivityManager(const ActivityManager&) = delete;
  ActivityManager& operator=(const ActivityManager&) = delete;
  ~ActivityManager() override;

  // --- events (static, as the popups listen before the manager is reached) ---
  static Token AddTaskClaimedListener(std::function<void()> handler);
  static void RemoveTaskClaimedListener(Token token);
  static Token AddPackBoughtListener(std::function<void()> handler);
  static void RemovePackBoughtListener(Token token);
  static Token AddBoxClaimedListener(std::function<void()> handler);
  static void RemoveBoxClaimedListener(Token token);
  static Token AddActivityOpenedListener(std::function<void(std::int64_t)> handler);
  static void RemoveActivityOpenedListener(Token token);
  static Token AddActivityClosedListener(std::function<void(std::int64_t)> handler);
  static void RemoveActivityClosedListener(Token token);
  // Drops every listener (a fresh process; tests).
  static void ClearListeners();

  // --- registry ---
  // Creates the activity objects from the table; nothing when they exist already.
  void CreateActivities();
  // As CreateActivities, from these rows (tests, tools); replaces what exists.
  void CreateActivities(const std::vector<ActivityConfigEntity>& rows);
  // Id 0: every activity. Refreshes the badge(s), then checks the open state(s).
  void RefreshActivity(std::int64_t id);
  // Re-runs every version check and stores the open states without raising events.
  void RecheckActivityVersions();
  // Raises ActivityOpened/ActivityClosed for every open state that changed (id 0: all).
  void CheckActivityStates(std::int64_t id);

  bool IsActivityOpen(ActivityIDEnum id);
  // The zero date when there is no such activity.
  Engine::DateTime GetActivityEndTime(ActivityIDEnum id);
  // Never fails: null when no activity has the id.
  SubActivityManager* GetSubActivity(ActivityIDEnum id);
  SubActivityManager* FindSubActivity(std::int64_t id);
  // The activity as kind T; null when it is absent or of another kind.
  template <class T>
  T* GetActivity(ActivityIDEnum id) {
    return dynamic_cast<T*>(GetSubActivity(id));
  }
  std::string GetActivityName(ActivityIDEnum id);
  std::string GetActivityIcon(ActivityIDEnum id);
  // -1 when there is no row.
  std::int32_t GetActivitySpineIndex(ActivityIDEnum id);
  std::int32_t GetActivityScore(std::int64_t id);
  SubActivityManager::PrizeInfo GetPrizeInfo(std::int64_t activityId, std::int64_t boxId);
  SubActivityManager::PackReward GetPackReward(std::int64_t activityId, std::int64_t packId);
  // The store product of a purchase row; null when there is none.
  const PurchaseEntity* GetPurchase(std::int64_t id);

  // --- task progress ---
  // The entry of every activity task event. During a run it is summed into the run's buffer,
  // without the parameters (a trial run counts nothing); otherwise every activity gets it at
  // once and the record is persisted.
  void AddActivityTaskProgress(ActivityTaskType type, std::int32_t amount, const std::vector<std::int64_t>& parameters);
  // At the end of a run (or when a saved run is discarded), before the snapshot is deleted:
  // the run's buffered progress reaches every activity with the run's hero, and the run's gem
  // and ball counts are kept for the races. The buffer is emptied, so a run counts once. Nothing
  // is persisted here: the caller closes the run as one unit with the snapshot's deletion, and
  // persists when this returns true (some buffered progress was applied).
  bool FlushChapterActivityTasks();

  // --- claims: the granted table, none when refused (nothing changed) ---
  std::optional<ItemTable> ClaimActivityBox(ActivityBox& box);
  std::optional<ItemTable> ClaimActivityTask(ActivityTask& task);
  // A free or diamond pack; limit > 0 caps the times taken. Packs sold by the store are
  // refused here: they are taken through CompletePurchase.
  std::optional<ItemTable> BuyActivityPack(ActivityPack& pack, std::int32_t limit);
  // Records a confirmed store purchase: true when one activity took it.
  bool CompletePurchase(std::int64_t purchaseId);
  // Counts one taking of a pack and grants its loot (the common end of both ways of buying).
  ItemTable TakePack(ActivityPack& pack, std::int64_t lootId);

  // --- record layouts ---
  static std::vector<std::int64_t> EncodeBox(const ActivityBox& box);
  static std::vector<std::int64_t> EncodeTask(const ActivityTask& task);
  static std::vector<std::int64_t> EncodePack(const ActivityPack& pack);
  // A stored array shorter than 3 leaves the task as built.
  static void DecodeTask(ActivityTask& task, const std::vector<std::int64_t>& stored);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static std::unique_ptr<SubActivityManager> MakeActivity(std::int64_t id);
  const ActivityConfigEntity* GetConfigRow(ActivityIDEnum id);
  void CheckState(SubActivityManager& activity, bool callHooks);
  // One task event to every activity, in registry order.
  void SendTaskEvent(ActivityTaskType type, std::int32_t amount, const std::vector<std::int64_t>& parameters);

  bool created_ = false;
  float checkTimer_ = CheckInterval;
  Engine::OrderedMap<std::int64_t, std::unique_ptr<SubActivityManager>> activities_;
  Engine::OrderedMap<std::int64_t, bool> openFlags_;
  Engine::OrderedMap<std::int64_t, ActivityConfigEntity> configRows_;
};
