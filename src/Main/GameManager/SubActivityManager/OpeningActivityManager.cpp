/*
 * Opens packs and tasks day by day, next to prize boxes that are reached by score.
 * BuildOpeningRecords turns the table rows into lists held in memory, grouped by day, and the
 * events, purchases and counts below work on those lists. Task events come in through OnTaskEvent
 * and store purchases through CompletePurchase. One badge covers claimable tasks, free packs not
 * yet seen and boxes within reach. MigrateOpeningData copies the old maps of a record into the
 * per-activity ones and then rebuilds the lists.
 */
#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

// Done, open and not yet claimed: what the badge and the day tabs count.
bool IsClaimable(const ActivityTask& task) { return task.Done && task.Open && !task.Claimed; }

// Refills a map from its table. The first row of an id is kept, and a repeated one is logged and
// dropped.
template <class Table, class Row>
void Index(const Table& table, Engine::OrderedMap<std::int64_t, Row>& rows, const char* name) {
  rows = {};
  for (const auto& row : table.Data) {
    if (rows.Insert(row.Id, row)) continue;
    // Appended rather than chained with +: GCC 12 warns falsely on the chain's inlined copies.
    std::string message = "OpeningActivityManager: a second ";
    message.append(name).append(" row ").append(std::to_string(row.Id));
    DebugUtils::LogError(message);
  }
}

}  // namespace

void OpeningActivityManager::Init(const ActivityConfigEntity& config) {
  // Runs first because its version check may reset the activity and delete its records; lists
  // built earlier would still carry the old progress.
  SubActivityManager::Init(config);
  EntityManager& tables = EntityManager::InstanceRef();
  Index(tables.TableOrEmpty<OpeningPackEntities>(), packRows_, "pack");
  Index(tables.TableOrEmpty<OpeningPrizeEntities>(), prizeRows_, "prize");
  Index(tables.TableOrEmpty<OpeningTaskEntities>(), taskRows_, "task");
  BuildOpeningRecords();
}

void OpeningActivityManager::BuildOpeningRecords() {
  const Engine::DateTime* stored = Record().ActivityIdStartTimeMap().Find(GetActivityId());
  // The time of day is cut off, so days change at midnight and not at the hour of the start.
  // Started on the 1st at 10:00, the activity has elapsed 2 at 00:30 on the 3rd, and days 1 to 3
  // are open. Without a stored start the zero date makes elapsed so large that any ordinary day
  // counts as open.
  const Engine::DateTime startDay = (stored ? *stored : Engine::DateTime::MinValue()).Date();
  // Day 1 is the start date; each UTC midnight since opens one more day.
  const std::int64_t elapsed = (TimeUtils::UtcNow() - startDay).Days();
  dayPacks_.clear();
  for (const auto& [id, row] : packRows_) {
    dayPacks_[row.Day].push_back(NewPack(id, elapsed + 1 >= row.Day));
  }
  dayTasks_.clear();
  for (const auto& [id, row] : taskRows_) {
    dayTasks_[row.Day].push_back(
        NewTask(id, static_cast<ActivityTaskType>(row.Task), row.Param1, row.Param2, elapsed + 1 >= row.Day));
  }
  boxes_ = {};
  for (const auto& [id, row] : prizeRows_) boxes_.Insert(id, NewBox(id));
}

// Takes the claimed flag from the record, or writes an entry at once for a box that has none. Row
// 5 of activity 2 has uid 10005.
ActivityBox OpeningActivityManager::NewBox(std::int64_t prizeId) {
  ActivityBox box;
  box.Uid = Uid(GetActivityId(), prizeId);
  box.BoxId = prizeId;
  box.ActivityId = GetActivityId();
  auto& records = Record().ActivityBoxUidMap();
  if (const auto* stored = records.Find(box.Uid)) {
    // The entry holds the activity id and then the flag; one too short to hold the flag reads as
    // not claimed.
    box.Claimed = stored->size() > 1 && (*stored)[1] == 1;
  } else {
    records.Set(box.Uid, ActivityManager::EncodeBox(box));
  }
  return box;
}

SubActivityManager::PackReward OpeningActivityManager::GetPackReward(std::int64_t packId) const {
  const OpeningPackEntity* row = GetPackEntity(packId);
  return row ? PackReward{row->LootId, row->Diamonds} : PackReward{};
}

std::int64_t OpeningActivityManager::GetTaskLoot(std::int64_t taskId) const {
  const OpeningTaskEntity* row = GetTaskEntity(taskId);
  return row ? row->Reward : 0;
}

SubActivityManager::PrizeInfo OpeningActivityManager::GetPrizeInfo(std::int64_t prizeId) const {
  const OpeningPrizeEntity* row = GetPrizeEntity(prizeId);
  return row ? PrizeInfo{row->NeedScore, row->Reward} : PrizeInfo{};
}

std::int64_t OpeningActivityManager::GetPackPurchaseId(std::int64_t packId) const {
  const OpeningPackEntity* row = GetPackEntity(packId);
  return row ? row->PurchaseId : 0;
}

void OpeningActivityManager::OnTaskEvent(ActivityTaskType type, std::int32_t amount,
                                         const std::vector<std::int64_t>& parameters) {
  for (auto& [day, tasks] : dayTasks_) {
    // Tasks of days still closed are offered the event too; what counts is decided in
    // ApplyTaskEvent.
    for (ActivityTask& task : tasks) ApplyTaskEvent(task, type, amount, parameters);
  }
  // Only ever lit here; a claim's refresh turns it off.
  if (ClaimableTaskCount() > 0) {
    if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->SetOpeningActivity(true);
  }
  // The record is persisted once per event by ActivityManager, after every activity had it.
}

std::int32_t OpeningActivityManager::ClaimableTaskCount() const {
  std::int32_t n = 0;
  for (const auto& [day, tasks] : dayTasks_) {
    for (const ActivityTask& task : tasks) n += IsClaimable(task) ? 1 : 0;
  }
  return n;
}

void OpeningActivityManager::RefreshRedPoint() {
  // Each of the three sources is enough to light the badge. The result is set either way, so this
  // is also where it goes out.
  bool on = ClaimableTaskCount() + GetFreePackCount() > 0;
  const std::int32_t score = GetScore();
  for (const auto& [id, box] : boxes_) {
    const OpeningPrizeEntity* row = GetPrizeEntity(id);
    // A score equal to NeedScore is enough. Boxes have no day, so only the score and the claim
    // matter.
    if (row && !box.Claimed && row->NeedScore <= score) on = true;
  }
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->SetOpeningActivity(on);
}

void OpeningActivityManager::ResetActivity(std::int32_t version, bool loop) {
  // A window replacing an earlier one: its score must not pay the new window's prizes again.
  // The first window of a record keeps what is held (an old save's event score moves in).
  const bool hadWindow = Record().ActivityIdVersionMap().ContainsKey(GetActivityId());
  // hadWindow is read before this call because the base reset deals with the version, and a first
  // window must still be told from a later one afterwards.
  SubActivityManager::ResetActivity(version, loop);
  DeleteRecords();
  // The key is checked first so that a record without the score item does not gain an entry of 0.
  if (hadWindow && Record().ItemCountMap().ContainsKey(ScoreItemId)) Record().ItemCountMap().Set(ScoreItemId, 0);
}

bool OpeningActivityManager::CompletePurchase(std::int64_t purchaseId) {
  // Free packs have purchase 0, so without this test a 0 would match the first of them.
  if (purchaseId <= 0) return false;
  for (auto& [day, packs] : dayPacks_) {
    for (ActivityPack& pack : packs) {
      // The first pack with this purchase id decides the outcome: if it is not on offer, the
      // search ends there and later packs are not tried.
      if (GetPackPurchaseId(pack.PackId) != purchaseId) continue;
      // Offered once, and only from its day on.
      if (!pack.Available || pack.BoughtCount >= 1) {
        DebugUtils::LogError("OpeningActivityManager: purchase " + std::to_string(purchaseId) + " names pack " +
                             std::to_string(pack.PackId) + ", which is not on offer; not recorded");
        return false;
      }
      ActivityManager::Instance()->TakePack(pack, GetPackReward(pack.PackId).LootId);
      return true;
    }
  }
  return false;
}

// Asking for a day without rows adds an empty list for it instead of failing. The references
// handed out here and by GetDayPacks end with the next BuildOpeningRecords, which clears both
// maps.
std::vector<ActivityTask>& OpeningActivityManager::GetDayTasks(int day) { return dayTasks_[day]; }
std::vector<ActivityPack>& OpeningActivityManager::GetDayPacks(int day) { return dayPacks_[day]; }

std::array<std::int32_t, OpeningActivityManager::DayCount> OpeningActivityManager::GetClaimableTaskCounts() const {
  std::array<std::int32_t, DayCount> counts{};
  for (const auto& [day, tasks] : dayTasks_) {
    // Day 1 counts at index 0. A row whose day lies outside 1..DayCount would write past the
    // array, so it is left out, though ClaimableTaskCount still includes it.
    if (day < 1 || day > DayCount) continue;
    for (const ActivityTask& task : tasks) counts[static_cast<std::size_t>(day - 1)] += IsClaimable(task) ? 1 : 0;
  }
  return counts;
}

// Counts packs that are open, not taken and without a store purchase; a price in diamonds does not
// exclude one. Once the packs have been seen the count is 0, even if some are still untaken.
std::int32_t OpeningActivityManager::GetFreePackCount() const {
  if (packsSeen_) return 0;
  std::int32_t n = 0;
  for (const auto& [day, packs] : dayPacks_) {
    for (const ActivityPack& pack : packs) n += pack.Available && pack.BoughtCount <= 0 && GetPackPurchaseId(pack.PackId) <= 0 ? 1 : 0;
  }
  return n;
}

void OpeningActivityManager::MarkPacksSeen() {
  if (packsSeen_) return;
  // Must be set before the refresh, which reads it through GetFreePackCount.
  packsSeen_ = true;
  RefreshRedPoint();
}

void OpeningActivityManager::MigrateOpeningData(const ActivityConfigEntity& config) {
  GameDataProxy& data = PlayerManager::PlayerData();
  const std::int64_t id = config.Id;
  data.ActivityIdVersionMap().Set(id, data.ActivityVersion());
  data.ActivityIdStartTimeMap().Set(id, data.ActivityStartTime());
  try {
    data.ActivityIdEndTimeMap().Set(id, data.ActivityStartTime().AddDays(config.DurationDays));
  } catch (const std::exception& e) {
    // A start near the calendar's end cannot take the duration; the window then ends there.
    DebugUtils::LogWarning(std::string("OpeningActivityManager: end of the migrated window out of range: ") + e.what());
    data.ActivityIdEndTimeMap().Set(id, Engine::DateTime::MaxValue());
  }
  // Copied first: the old maps must not change while the new ones are written.
  const auto tasks = data.ActivityTaskDetailMap().Entries();
  for (const auto& [uid, task] : tasks) {
    std::vector<std::int64_t> record;
    // Short entries are padded with zeros and long ones cut, so the activity id always lands in
    // fourth place: a stored {7} becomes {7, 0, 0, id}.
    for (std::size_t i = 0; i < 3; ++i) record.push_back(i < task.size() ? task[i] : 0);
    record.push_back(id);
    data.ActivityTaskUidMap().Set(uid, record);
  }
  const auto packs = data.ActivityPackMap().Entries();
  for (const auto& [uid, count] : packs) {
    // Packs and boxes carry the activity id first, unlike tasks, where it comes last. The uids are
    // taken over unchanged.
    data.ActivityPackUidMap().Set(uid, std::vector<std::int64_t>{id, count});
  }
  const auto boxes = data.ActivityBoxMap().Entries();
  for (const auto& [uid, claimed] : boxes) {
    data.ActivityBoxUidMap().Set(uid, std::vector<std::int64_t>{id, claimed ? 1 : 0});
  }
  // Needed so that the lists in memory pick up the entries just written and the new start date.
  BuildOpeningRecords();
}
