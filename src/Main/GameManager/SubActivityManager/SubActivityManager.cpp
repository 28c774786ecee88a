/*
 * Keeps one timed activity's window and the saved state of its tasks and packs. Init stores the
 * row and compares its version with the player record; a new version, or a repeating window that
 * has ended, leads to ResetActivity, which writes version, start and end. IsOpen then judges the
 * clock against that stored window. NewTask and NewPack rebuild tasks and packs from records keyed
 * by Uid, and ApplyTaskEvent writes progress back.
 */
#include "Main/GameManager/SubActivityManager/SubActivityManager.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "Framework/Managers/ProfileManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/IntUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/SubActivityManager/ActivityConditionType.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

// Room for the item ids of one activity. They must stay below this, or two activities could share
// a record key.
constexpr std::int64_t UidStride = 10000;

Engine::DateTime StoredOr(const LongTimeMap& map, std::int64_t id, const Engine::DateTime& fallback) {
  const Engine::DateTime* stored = map.Find(id);
  return stored ? *stored : fallback;
}

}  // namespace

void SubActivityManager::Init(const ActivityConfigEntity& config) {
  config_ = config;
  CheckActivityVersion();
}

bool SubActivityManager::IsOver() const { return TimeUtils::UtcNow() >= GetEndTime(); }

Engine::DateTime SubActivityManager::GetEndTime() const {
  return StoredOr(Record().ActivityIdEndTimeMap(), GetActivityId(), config_.EndTime);
}

Engine::DateTime SubActivityManager::GetStartTime() const {
  return StoredOr(Record().ActivityIdStartTimeMap(), GetActivityId(), config_.StartTime);
}

bool SubActivityManager::IsOpen() const {
  if (config_.Open != 1) return false;
  const Engine::DateTime now = TimeUtils::UtcNow();
  const GameDataProxy& data = Record();
  // Only a stored window counts: one never stored keeps the activity closed.
  const Engine::DateTime start = StoredOr(data.ActivityIdStartTimeMap(), GetActivityId(), Engine::DateTime::MinValue());
  // With no stored end this is the earliest time, so the test below closes the activity at any
  // clock value.
  const Engine::DateTime end = StoredOr(data.ActivityIdEndTimeMap(), GetActivityId(), Engine::DateTime::MinValue());
  if (now < start || now >= end) return false;
  const std::size_t conditions = std::min(config_.ConditionType.size(), config_.ConditionValue.size());
  for (std::size_t i = 0; i < conditions; ++i) {
    if (config_.ConditionType[i] != static_cast<std::int32_t>(ActivityConditionType::RegisterDaysLargeThan)) continue;
    const double installedDays = (now - Framework::ProfileManager::Instance()->FirstOpenDate()).TotalDays();
    // The days are fractional and must exceed the value: with 3 configured, 3.0 days is still
    // closed and 3.1 is open.
    if (installedDays <= config_.ConditionValue[i]) return false;
  }
  return true;
}

std::int32_t SubActivityManager::GetScore() const {
  const std::int32_t* count = Record().ItemCountMap().Find(GetScoreItemId());
  return count ? *count : 0;
}

void SubActivityManager::CheckActivityVersion() {
  if (config_.Open != 1) return;
  const std::int32_t* stored = Record().ActivityIdVersionMap().Find(GetActivityId());
  // A missing version reads as 0, so the first run of a row with version 1 resets and gets its
  // window stored.
  if ((stored ? *stored : 0) != config_.Version) {
    ResetActivity(config_.Version, false);
  } else if (config_.Loop == 1 && IsOver()) {
    ResetActivity(config_.Version, true);
  }
}

void SubActivityManager::ResetActivity(std::int32_t version, bool loop) {
  // A version change on a repeating row whose window has ended also joins the grid instead of
  // starting from StartTime.
  const bool useLoop = loop || (config_.Loop == 1 && IsOver());
  Engine::DateTime start;
  Engine::DateTime end;
  if (useLoop) {
    std::tie(start, end) = GetLoopWindow();
  } else {
    start = config_.StartTime != Engine::DateTime::MinValue() ? config_.StartTime : TimeUtils::UtcNow();
    end = config_.DurationDays > 0 ? TimeUtils::AddDaysClamped(start, config_.DurationDays) : config_.EndTime;
  }
  GameDataProxy& data = Record();
  data.ActivityIdVersionMap().Set(GetActivityId(), version);
  data.ActivityIdStartTimeMap().Set(GetActivityId(), start);
  data.ActivityIdEndTimeMap().Set(GetActivityId(), end);
}

std::pair<Engine::DateTime, Engine::DateTime> SubActivityManager::GetLoopWindow() const {
  const Engine::DateTime now = TimeUtils::UtcNow();
  const GameDataProxy& data = Record();
  // A start written by an earlier loop reset is itself a grid point, so later periods keep the
  // same rhythm.
  Engine::DateTime s0 = StoredOr(data.ActivityIdStartTimeMap(), GetActivityId(), config_.StartTime);
  if (s0 == Engine::DateTime::MinValue()) s0 = now;
  const Engine::DateTime e0 = StoredOr(data.ActivityIdEndTimeMap(), GetActivityId(), config_.EndTime);
  const std::int64_t duration = config_.DurationDays > 0 ? config_.DurationDays : (e0 - s0).Days();
  const std::int64_t period = static_cast<std::int64_t>(config_.IntervalDays) + duration;
  // Whole periods since the anchor; a period of 0 must not reach the division. For a duration of 7
  // and an interval of 3, day 25 gives k = 25 / 10 = 2 and a window from day 20 to day 27. On day
  // 28 k is still 2, so the window is already past and the activity stays closed until a check on
  // day 30 or later.
  const std::int64_t k = period == 0 ? 0 : (now - s0).Days() / period;
  const Engine::DateTime start = TimeUtils::AddDaysClamped(s0, static_cast<double>(std::max<std::int64_t>(k, 0) * period));
  return {start, TimeUtils::AddDaysClamped(start, static_cast<double>(duration))};
}

// --- records ---

std::int64_t SubActivityManager::Uid(std::int64_t activityId, std::int64_t itemId) {
  // Activity 3, item 25: 25 + 2 * 10000 = 20025. Activity 1 keeps the plain item id.
  return itemId + (activityId - 1) * UidStride;
}

bool SubActivityManager::IsCountedType(ActivityTaskType type) {
  return type == ActivityTaskType::PassChapter || type == ActivityTaskType::HeroLvTo || type == ActivityTaskType::Talent ||
         type == ActivityTaskType::NumEquipLvTo;
}

ActivityTask SubActivityManager::NewTask(std::int64_t taskId, ActivityTaskType type, std::int32_t target,
                                         std::int32_t param, bool open) {
  ActivityTask task;
  task.Uid = Uid(GetActivityId(), taskId);
  task.TaskId = taskId;
  task.ActivityId = GetActivityId();
  task.Type = type;
  task.Target = target;
  task.Param = param;
  task.Open = open;
  if (!open) return task;
  auto& records = Record().ActivityTaskUidMap();
  if (const auto* stored = records.Find(task.Uid)) {
    ActivityManager::DecodeTask(task, *stored);
    // A counted task shows what the record holds now, also when its record was written while
    // it was still closed (with progress 0).
    if (IsCountedType(task.Type) && !task.Claimed) {
      const std::int32_t before = task.Progress;
      UpdateTaskProgress(task, 1);
      if (task.Progress != before) records.Set(task.Uid, ActivityManager::EncodeTask(task));
    }
  } else {
    MarkTaskOpened(task);
    records.Set(task.Uid, ActivityManager::EncodeTask(task));
  }
  UpdateTaskDone(task);
  return task;
}

ActivityPack SubActivityManager::NewPack(std::int64_t packId, bool open) {
  ActivityPack pack;
  pack.Uid = Uid(GetActivityId(), packId);
  pack.PackId = packId;
  pack.ActivityId = GetActivityId();
  pack.Available = open;
  if (!open) return pack;
  auto& records = Record().ActivityPackUidMap();
  if (const auto* stored = records.Find(pack.Uid)) {
    // Slot 1 holds the bought count; a shorter record leaves the pack's default.
    if (stored->size() > 1) pack.BoughtCount = IntUtils::SaturateToInt32((*stored)[1]);
  } else {
    records.Set(pack.Uid, ActivityManager::EncodePack(pack));
  }
  return pack;
}

void SubActivityManager::MarkTaskOpened(ActivityTask& task) const {
  task.Open = true;
  // Counted at once from the record, so the task shows its true progress when its day opens.
  if (IsCountedType(task.Type)) UpdateTaskProgress(task, 1);
}

void SubActivityManager::UpdateTaskProgress(ActivityTask& task, std::int32_t amount) const {
  // Progress is frozen once claimed, and a closed task collects nothing, so for the summed types
  // events before its opening do not count.
  if (task.Claimed || !task.Open) return;
  const GameDataProxy& data = Record();
  auto countAtLeast = [&task](const auto& map) {
    std::int32_t n = 0;
    for (const auto& [key, level] : map) {
      if (level >= task.Param) ++n;
    }
    return n;
  };
  switch (task.Type) {
    case ActivityTaskType::PassChapter:
      // The current chapter is not counted as passed: chapter 4 gives 3, and chapter 0 or 1 gives
      // 0.
      task.Progress = IntUtils::SaturateToInt32(std::max<std::int64_t>(data.CurrentChapter() - 1, 0));
      break;
    case ActivityTaskType::HeroLvTo:
      task.Progress = countAtLeast(data.UnlockedHeroLevelMap());
      break;
    case ActivityTaskType::Talent:
      task.Progress = data.TalentCount();
      break;
    case ActivityTaskType::NumEquipLvTo:
      task.Progress = countAtLeast(data.PosEquipLevelMap());
      break;
    default:
      // Added in 64 bits, so a large sum stops at the 32-bit limit instead of overflowing.
      task.Progress = IntUtils::SaturateToInt32(static_cast<std::int64_t>(task.Progress) + amount);
      break;
  }
}

void SubActivityManager::UpdateTaskDone(ActivityTask& task) const {
  if (task.Open && !task.Claimed) task.Done = task.Progress >= task.Target;
}

bool SubActivityManager::ApplyTaskEvent(ActivityTask& task, ActivityTaskType type, std::int32_t amount,
                                        const std::vector<std::int64_t>& parameters) const {
  if (type != task.Type) return false;
  if (!task.ExtraIds.empty()) {
    // One parameter outside ExtraIds rejects the event: with ids {1, 2}, parameters {1, 3} are
    // refused. An event without parameters passes.
    for (std::int64_t p : parameters) {
      if (std::find(task.ExtraIds.begin(), task.ExtraIds.end(), p) == task.ExtraIds.end()) return false;
    }
  }
  UpdateTaskProgress(task, amount);
  // Stored even when the task is closed or claimed and its progress stood still; NewTask later
  // corrects such an early record for the counted types.
  Record().ActivityTaskUidMap().Set(task.Uid, ActivityManager::EncodeTask(task));
  UpdateTaskDone(task);
  return task.Done;
}

void SubActivityManager::DeleteRecords() const {
  GameDataProxy& data = Record();
  const std::int64_t id = GetActivityId();
  auto removeWhere = [](LongLongArrayMap& map, std::size_t index, std::int64_t activityId) {
    std::vector<std::int64_t> keys;
    for (const auto& [uid, stored] : map) {
      if (stored.size() > index && stored[index] == activityId) keys.push_back(uid);
    }
    for (std::int64_t uid : keys) map.Remove(uid);
  };
  removeWhere(data.ActivityPackUidMap(), 0, id);
  removeWhere(data.ActivityBoxUidMap(), 0, id);
  // Task records carry the activity id in slot 3, the other two kinds in slot 0; a change to the
  // encoding must be matched here.
  removeWhere(data.ActivityTaskUidMap(), 3, id);
}
