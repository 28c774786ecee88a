#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Entities/TaskEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Runtime/DateTime.h"

// The tiers of the pass; Free is always owned, the others per period. A task slot belongs to one.
enum class BattlePassVipLevel : std::int32_t { Free = 0, Silver = 1, Diamond = 2 };

// The battle pass: its periods on the UTC timeline, the experience the player has in each and
// the tasks that earn it. The timeline has no gaps and no ends: the periods, in order of their
// start, each run to the start of the next; the first reaches back to the earliest time and the
// last never ends. Everything it changes is in the record; it keeps only what it builds from the
// tables (the timeline and the task pools).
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

  std::unique_ptr<Timeline> timeline_;
  std::unique_ptr<TaskPools> pools_;
};
