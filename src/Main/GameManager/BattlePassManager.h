#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Entities/BattlePassEntities.h"
#include "Entities/BattlePassRewardEntities.h"
#include "Entities/TaskEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/ItemTable.h"
#include "Runtime/DateTime.h"

// The tiers of the pass; Free is always owned, the others per period. A task slot belongs to one.
enum class BattlePassVipLevel : std::int32_t { Free = 0, Silver = 1, Diamond = 2 };

// The battle pass: its periods on the UTC timeline, the experience the player has in each, the
// levels it makes with their three tier rewards, and the tasks that earn it. The timeline has no
// gaps and no ends: the periods, in order of their start, each run to the start of the next;
// the first reaches back to the earliest time and the last never ends. Past a period's last
// level every further overflow step is one overflow box per tier. Everything it changes is in
// the record; it keeps only what it builds from the tables (timeline, levels, task pools).
class BattlePassManager : public SingletonComponent<BattlePassManager> {
 public:
  // One task slot of a period, as decoded from the record.
  struct Task {
    std::int32_t SlotId = 0;
    std::int64_t TaskId = 0;
    const TaskEntity* Entity = nullptr;  // never null in a decoded task
    bool IsDaily = false;
    Engine::DateTime CreateTime;
    std::int32_t Progress = 0;
    bool IsClaimed = false;
    std::int32_t Tier = 0;  // a BattlePassVipLevel
    std::vector<std::int64_t> HeroIds;
  };

  BattlePassManager();
  // A copy builds its own timeline and pools from the loaded tables on first use.
  BattlePassManager(const BattlePassManager& other);
  ~BattlePassManager() override;

  // The period whose window holds the current UTC time; the first period when none does;
  // 0 when the table has no periods.
  std::int64_t GetCurrentPeriod();
  // Adds to the period's pass experience (kept within the 32-bit range). A period without a
  // row is reported and changes nothing.
  void AddPassExp(std::int64_t period, std::int32_t amount);
  // The tiers owned in the period besides Free (which is always owned); empty when none.
  std::vector<std::int32_t> GetBoughtTiers(std::int64_t period) const;
  static bool OwnsTier(const std::vector<std::int32_t>& bought, std::int32_t tier);

  // --- periods, levels and rewards ---
  // The end of the current period; the largest time for the last one.
  Engine::DateTime GetCurrentPeriodEndTime();
  // Null (reported) for an id without a row.
  const BattlePassEntity* GetPeriodEntity(std::int64_t period);
  const BattlePassRewardEntity* GetRewardEntity(std::int64_t rewardId);
  // The claim bits per level of the period; none when nothing was ever claimed.
  std::optional<std::vector<std::int32_t>> GetRewardClaimFlags(std::int64_t period) const;
  // The period's reward rows by Id, the overflow row included; empty for a period id <= 0.
  std::vector<const BattlePassRewardEntity*> GetPeriodRewards(std::int64_t period);
  // The row the player works toward, with the level reached, the experience within it and the
  // experience it needs, and the row of the level reached (the overflow row once past the last
  // level). Null, with everything 0, for a period without levels.
  const BattlePassRewardEntity* GetPassLevel(std::int64_t period, std::int32_t& level, std::int32_t& exp,
                                             std::int32_t& need, const BattlePassRewardEntity*& current);
  // Pays the next row's diamonds for its experience; false when there is no next row or the
  // diamonds are short.
  bool BuyPassLevel(std::int64_t period);
  ItemTable RollTierLoot(const BattlePassRewardEntity& row, std::int32_t tier);
  // The tier's reward of a reached level, once. None for a tier not owned, a claimed reward, a
  // level not reached or a row that is not one of the period's levels.
  std::optional<ItemTable> ClaimTierReward(std::int64_t period, std::int64_t rewardId, std::int32_t tier);
  // One overflow box of the tier for every overflow level reached and not yet claimed, merged;
  // empty when none is due, none for a tier not owned.
  std::optional<ItemTable> ClaimOverflowBoxes(std::int64_t period, std::int32_t tier);
  // A store purchase of a tier of the current period: the tier is owned from now on. False when
  // the purchase is not a tier of the current period (another manager's).
  bool CompletePurchase(std::int64_t purchaseId);

  // Every task slot of the period, drawing the day's tasks first when they are due (a new
  // period, a new UTC day).
  std::vector<Task> RefreshPassTasks(std::int64_t period);
  // A stored slot back to a task; none for a short or unreadable entry or a task id without a
  // row (reported).
  std::optional<Task> DecodePassTask(const std::vector<std::int64_t>& stored, std::int32_t slotId);
  static std::vector<std::int64_t> EncodePassTask(const Task& task);

  // The entry of the task events. During a run it is summed into the run's buffer without the
  // heroes (a trial run counts nothing); otherwise it goes to the current period's tasks of the
  // type at once. Hero ids, when given, must all be named by a by-hero task for it to count.
  void AddPassTaskProgress(BattlePassTaskType type, std::int32_t amount, const std::vector<std::int64_t>& heroIds);
  // Applies the run's buffered sums with the run's hero, then empties the buffer. Nothing for a
  // trial run or a run without the buffer.
  void FlushChapterPassTasks();

  // Free or owned tier; finished; periodic or drawn today.
  bool IsTaskAvailable(const Task& task, const std::vector<std::int32_t>& ownedTiers) const;
  static bool IsTaskFinished(const Task& task);
  static bool IsTaskCurrent(const Task& task);
  ItemTable RollTaskLoot(const Task& task);
  // The task's loot and pass experience, once. None (nothing changes) for a slot that no longer
  // holds the task, a claimed or unfinished task, a tier not owned or a daily task of another day.
  std::optional<ItemTable> ClaimPassTask(const Task& task);
  // Daily tasks of the period drawn today and claimed.
  std::int32_t CountDoneDailyTasks(std::int64_t period);
  // More than three done today and the box not yet claimed since the last refresh.
  bool CanClaimDailyBox(std::int64_t period, std::int32_t& count);
  std::optional<ItemTable> ClaimDailyBox(std::int64_t period);
  // A fresh Free task of the kind in the same slot of the current period (after a rewarded ad);
  // none when the slot is not one of the period's or nothing can be drawn.
  std::optional<Task> RerollPassTask(std::int32_t slotId, bool daily);

  // The loot of the daily box.
  static constexpr std::int64_t DailyBoxLootId = 1018;
  // More done daily tasks than this open the daily box.
  static constexpr std::int32_t DailyBoxTaskCount = 3;

  // Supplies the rules of the pass badges (tasks to claim, rewards to claim) to the badge
  // manager. Done before main; again by whoever cleared the badge rules (tests).
  static void RegisterBadgeRules();

 protected:
  void Awake() override;

 private:
  struct Timeline;
  struct TaskPools;
  Timeline& Periods();
  TaskPools& Pools();

  std::vector<Task> PickPassTasks(bool daily, std::int32_t count);
  void DrawPassTasks(std::vector<Task>& list, bool daily, std::int32_t free, std::int32_t silver, std::int32_t diamond);
  std::vector<std::int64_t> PickTaskHeroes(const TaskEntity& row);
  // Adds to one task and stores it; true when it is now worth a badge.
  bool AddToTask(Task& task, std::int32_t amount, const std::vector<std::int32_t>& ownedTiers);
  // The period's decoded tasks, drawing them first when the period has no slots yet.
  std::vector<Task> PeriodTasks(std::int64_t period);
  static void RefreshTaskBadge();
  static void RefreshRewardBadge();
  bool TaskBadgeOn();
  bool RewardBadgeOn();
  // Stores the claim bits of the period, refreshes the reward badge.
  void StoreClaimFlags(std::int64_t period, std::vector<std::int32_t> flags);
  // The day the period's day count starts from: the later of its start and the install day.
  Engine::DateTime BaseDay(std::int64_t period, const std::vector<Task>& stored);

  static const bool badgeRulesRegistered_;

  std::unique_ptr<Timeline> timeline_;
  std::unique_ptr<TaskPools> pools_;
};
