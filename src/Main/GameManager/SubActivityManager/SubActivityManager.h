#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Entities/ActivityConfigEntities.h"
#include "Main/GameManager/SubActivityManager/ActivityRecords.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Runtime/DateTime.h"

// The base of every timed activity: its configuration row, its time window in the record
// (reset when the configured version changes or a repeating window has run out) and the
// record rules of its tasks and packs. The kinds replace the virtual operations they need;
// the base behaviour is what an activity without boxes, tasks or packs does.
//
// Windows are UTC and live in the record (ActivityIdVersionMap/StartTimeMap/EndTimeMap), so
// they survive restarts; only ResetActivity (and the old-save migration) writes them.
class SubActivityManager {
 public:
  // A prize box: the score it needs and its reward, as pairs (item id, count).
  struct PrizeInfo {
    std::int32_t NeedScore = 0;
    std::vector<std::int64_t> Rewards;
  };
  // A pack: the loot it grants and its price in diamonds (0: free).
  struct PackReward {
    std::int64_t LootId = 0;
    std::int32_t Price = 0;
  };

  SubActivityManager() = default;
  SubActivityManager(const SubActivityManager&) = delete;
  SubActivityManager& operator=(const SubActivityManager&) = delete;
  virtual ~SubActivityManager() = default;

  // --- window and state ---
  virtual bool IsOver() const;
  virtual void OnOpened() {}
  // The stored window's end, the row's EndTime when none is stored.
  virtual Engine::DateTime GetEndTime() const;
  virtual Engine::DateTime GetStartTime() const;
  virtual void RefreshRedPoint() {}
  virtual void OnClosed() {}
  virtual std::int64_t GetScoreItemId() const { return 0; }
  // Enabled, inside the stored window (none stored: closed) and every entry condition met.
  virtual bool IsOpen() const;
  virtual PrizeInfo GetPrizeInfo(std::int64_t /*boxId*/) const { return {}; }
  virtual PackReward GetPackReward(std::int64_t /*packId*/) const { return {}; }
  // Stores the new version and window; the kinds with records also delete theirs.
  virtual void ResetActivity(std::int32_t version, bool loop);
  virtual std::int64_t GetTaskLoot(std::int64_t /*taskId*/) const { return 0; }
  virtual void OnTaskEvent(ActivityTaskType /*type*/, std::int32_t /*amount*/,
                           const std::vector<std::int64_t>& /*parameters*/) {}
  // The player's count of the score item (0 without one).
  virtual std::int32_t GetScore() const;
  virtual bool IsFinished() const { return IsOver(); }
  // Keeps the row, then checks its version (which may reset the window).
  virtual void Init(const ActivityConfigEntity& config);

  // --- packs sold through the store ---
  // The store product of a pack; 0 or less for a pack that is free or paid with diamonds.
  virtual std::int64_t GetPackPurchaseId(std::int64_t /*packId*/) const { return 0; }
  // Whether the pack may be taken now besides its availability and limit (the ladder: only
  // its current step).
  virtual bool CanTakePack(const ActivityPack& /*pack*/) const { return true; }
  // Records a confirmed store purchase of one of this activity's packs. False when the
  // purchase is not this activity's, or names a pack that cannot be taken now.
  virtual bool CompletePurchase(std::int64_t /*purchaseId*/) { return false; }

  const ActivityConfigEntity& GetConfig() const { return config_; }
  std::int64_t GetActivityId() const { return config_.Id; }
  void CheckActivityVersion();
  // The window of the current period of a repeating activity: a fixed grid anchored at the
  // first start, moving on by whole periods (duration + IntervalDays).
  std::pair<Engine::DateTime, Engine::DateTime> GetLoopWindow() const;

  // --- records ---
  // The record key of a box, task or pack of an activity.
  static std::int64_t Uid(std::int64_t activityId, std::int64_t itemId);
  // An open task loads its record or, new, is evaluated and stored; a closed one touches nothing.
  ActivityTask NewTask(std::int64_t taskId, ActivityTaskType type, std::int32_t target, std::int32_t param, bool open);
  ActivityPack NewPack(std::int64_t packId, bool open);
  void MarkTaskOpened(ActivityTask& task) const;
  // Counted types take their progress from the record; the others add the amount.
  void UpdateTaskProgress(ActivityTask& task, std::int32_t amount) const;
  void UpdateTaskDone(ActivityTask& task) const;
  // Applies an event of the task's type and stores the task; true when it is done.
  bool ApplyTaskEvent(ActivityTask& task, ActivityTaskType type, std::int32_t amount,
                      const std::vector<std::int64_t>& parameters) const;
  // The types whose progress is read from the record rather than summed from events.
  static bool IsCountedType(ActivityTaskType type);

 protected:
  // Deletes every box, task and pack record of this activity (the resets of the kinds with
  // records). Keys are collected first, then removed.
  void DeleteRecords() const;

 private:
  ActivityConfigEntity config_;
};
