#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "Entities/ActivityConfigEntities.h"
#include "Entities/OpeningPackEntities.h"
#include "Entities/OpeningPrizeEntities.h"
#include "Entities/OpeningTaskEntities.h"
#include "Main/GameManager/SubActivityManager/SubActivityManager.h"
#include "Runtime/OrderedMap.h"

// The opening event: five days counted from the start of its window, each opening its own
// tasks and packs; finished tasks pay loot, packs are free, cost diamonds or are store
// products, and the score (the count of item 203) unlocks prize boxes. Days are evaluated once
// per start of the game: a day that begins while the game runs opens at the next start.
// A new window (a version change) deletes the records and the score of the old one.
class OpeningActivityManager : public SubActivityManager {
 public:
  static constexpr std::int64_t ScoreItemId = 203;
  static constexpr int DayCount = 5;

  void Init(const ActivityConfigEntity& config) override;
  std::int64_t GetScoreItemId() const override { return ScoreItemId; }
  PackReward GetPackReward(std::int64_t packId) const override;
  std::int64_t GetTaskLoot(std::int64_t taskId) const override;
  PrizeInfo GetPrizeInfo(std::int64_t prizeId) const override;
  void OnTaskEvent(ActivityTaskType type, std::int32_t amount, const std::vector<std::int64_t>& parameters) override;
  // Badge 901: a finished task or an unseen untaken pack, or a prize within the score.
  void RefreshRedPoint() override;
  void ResetActivity(std::int32_t version, bool loop) override;
  std::int64_t GetPackPurchaseId(std::int64_t packId) const override;
  bool CompletePurchase(std::int64_t purchaseId) override;

  // Rebuilds the day lists and boxes from the tables and the record.
  void BuildOpeningRecords();
  ActivityBox NewBox(std::int64_t prizeId);

  // Empty for a day without content.
  std::vector<ActivityTask>& GetDayTasks(int day);
  std::vector<ActivityPack>& GetDayPacks(int day);
  Engine::OrderedMap<std::int64_t, ActivityBox>& GetBoxes() { return boxes_; }
  const Engine::OrderedMap<std::int64_t, OpeningPrizeEntity>& GetPrizeRows() const { return prizeRows_; }
  // Null for an id without a row.
  const OpeningTaskEntity* GetTaskEntity(std::int64_t id) const { return taskRows_.Find(id); }
  const OpeningPackEntity* GetPackEntity(std::int64_t id) const { return packRows_.Find(id); }
  const OpeningPrizeEntity* GetPrizeEntity(std::int64_t id) const { return prizeRows_.Find(id); }

  // Finished, open and unclaimed tasks per day (index day - 1).
  std::array<std::int32_t, DayCount> GetClaimableTaskCounts() const;
  // Untaken packs that are not store products, until the pack list has been seen this run.
  std::int32_t GetFreePackCount() const;
  void MarkPacksSeen();

  // Copies the old single-activity fields into the per-activity maps under the row's id, then
  // rebuilds the activity's records. The old fields are left as they are.
  void MigrateOpeningData(const ActivityConfigEntity& config);

 private:
  std::int32_t ClaimableTaskCount() const;

  Engine::OrderedMap<std::int64_t, OpeningPackEntity> packRows_;
  Engine::OrderedMap<std::int64_t, OpeningPrizeEntity> prizeRows_;
  Engine::OrderedMap<std::int64_t, OpeningTaskEntity> taskRows_;
  std::map<int, std::vector<ActivityPack>> dayPacks_;
  std::map<int, std::vector<ActivityTask>> dayTasks_;
  Engine::OrderedMap<std::int64_t, ActivityBox> boxes_;
  bool packsSeen_ = false;
};
