#include "Main/GameManager/BattlePassManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Entities/BattlePassEntities.h"
#include "Entities/HeroEntities.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Runtime/DateTime.h"

namespace {

std::string IdText(std::int64_t id) { return std::to_string(id); }

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

// The tier counts of one drawn batch: Free, Silver, Diamond.
struct BatchTiers {
  std::int32_t free;
  std::int32_t silver;
  std::int32_t diamond;
};
constexpr BatchTiers kFirstPeriodicBatch{4, 2, 3};
constexpr BatchTiers kDailyBatch{4, 1, 2};
constexpr BatchTiers kExtraPeriodicBatch{3, 1, 1};
// One extra periodic batch for every this many days of the period reached.
constexpr std::int32_t kDaysPerExtraBatch = 2;
constexpr std::int64_t kSecondsPerDay = 86400;

// The stored form of a task: [0] id, [1] kind, [2] created (binary date), [3] progress,
// [4] claimed, [5] tier, then the hero ids.
constexpr std::size_t kStoredTaskHead = 6;
constexpr std::int64_t kStoredDaily = 1;
constexpr std::int64_t kStoredPeriodic = 2;

bool IsByHero(BattlePassTaskType type) {
  switch (type) {
    case BattlePassTaskType::PassChapterByHero:
    case BattlePassTaskType::BeatEnemyByHero:
    case BattlePassTaskType::PassWaveByHero:
    case BattlePassTaskType::BeatBossByHero:
    case BattlePassTaskType::GotGemByHero:
    case BattlePassTaskType::CostBallByHero:
      return true;
    default:
      return false;
  }
}

Engine::DateTime AsUtc(const Engine::DateTime& t) {
  if (t.Kind() == Engine::DateTimeKind::Local) return t.ToUniversalTime();
  return Engine::DateTime::SpecifyKind(t, Engine::DateTimeKind::Utc);
}

// Whole days of a span: its seconds truncated, then divided with truncation toward zero.
std::int64_t WholeDays(const Engine::DateTime& from, const Engine::DateTime& to) {
  const auto seconds = static_cast<std::int64_t>((to - from).TotalSeconds());
  return seconds / kSecondsPerDay;
}

bool Contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The task rows grouped by pool: pool number -> rows in table order, pools in order of first
// appearance, apart for the daily and the periodic tasks.
struct BattlePassManager::TaskPools {
  using Pool = std::vector<const TaskEntity*>;
  std::vector<Pool> daily;
  std::vector<Pool> periodic;

  void Build(const TaskEntities& table) {
    std::vector<std::int32_t> dailyKeys;
    std::vector<std::int32_t> periodicKeys;
    for (const TaskEntity& row : table.Data) {
      const bool isDaily = row.IsDaily == 1;
      auto& keys = isDaily ? dailyKeys : periodicKeys;
      auto& pools = isDaily ? daily : periodic;
      auto at = std::find(keys.begin(), keys.end(), row.Pool);
      if (at == keys.end()) {
        keys.push_back(row.Pool);
        pools.emplace_back();
        pools.back().push_back(&row);
      } else {
        pools[static_cast<std::size_t>(at - keys.begin())].push_back(&row);
      }
    }
  }
};

struct BattlePassManager::Timeline {
  struct Bounds {
    std::int64_t Id = 0;
    Engine::DateTime Start;
    Engine::DateTime End;
  };
  // In order of start; rows with the same start keep their table order.
  std::vector<Bounds> periods;

  void Build(const BattlePassEntities& table) {
    std::vector<const BattlePassEntity*> rows;
    for (const BattlePassEntity& row : table.Data) {
      const bool repeated = std::any_of(rows.begin(), rows.end(), [&](const BattlePassEntity* r) { return r->Id == row.Id; });
      if (repeated) {
        DebugUtils::LogError("BattlePassManager: table BattlePass has a second row with id " + IdText(row.Id));
        continue;
      }
      rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BattlePassEntity* a, const BattlePassEntity* b) { return a->StartTime < b->StartTime; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Bounds bounds;
      bounds.Id = rows[i]->Id;
      bounds.Start = i == 0 ? Engine::DateTime::MinValue() : rows[i]->StartTime;
      bounds.End = i + 1 < rows.size() ? rows[i + 1]->StartTime : Engine::DateTime::MaxValue();
      periods.push_back(bounds);
    }
  }

  bool Contains(std::int64_t id) const {
    return std::any_of(periods.begin(), periods.end(), [id](const Bounds& b) { return b.Id == id; });
  }
  // The start of the period's window; the earliest time for an unknown one.
  Engine::DateTime StartOf(std::int64_t id) const {
    for (const auto& b : periods) {
      if (b.Id == id) return b.Start;
    }
    return Engine::DateTime::MinValue();
  }
};

BattlePassManager::BattlePassManager() = default;
BattlePassManager::BattlePassManager(const BattlePassManager& other) : SingletonComponent<BattlePassManager>(other) {}
BattlePassManager::~BattlePassManager() = default;

void BattlePassManager::Awake() {
  // Grants reach the pass from every scene; the manager outlives scene loads.
  DontDestroyOnLoad(gameObject());
  Periods();
  Pools();
}

BattlePassManager::TaskPools& BattlePassManager::Pools() {
  if (!pools_) {
    pools_ = std::make_unique<TaskPools>();
    pools_->Build(EntityManager::InstanceRef().TableOrEmpty<TaskEntities>());
  }
  return *pools_;
}

BattlePassManager::Timeline& BattlePassManager::Periods() {
  if (!timeline_) {
    timeline_ = std::make_unique<Timeline>();
    timeline_->Build(EntityManager::InstanceRef().TableOrEmpty<BattlePassEntities>());
  }
  return *timeline_;
}

std::int64_t BattlePassManager::GetCurrentPeriod() {
  const auto& periods = Periods().periods;
  if (periods.empty()) return 0;
  const Engine::DateTime now = TimeUtils::UtcNow();
  for (const auto& period : periods) {
    if (period.Start <= now && now < period.End) return period.Id;
  }
  // Only the very last tick of time lies outside every window.
  return periods.front().Id;
}

void BattlePassManager::AddPassExp(std::int64_t period, std::int32_t amount) {
  if (!Periods().Contains(period)) {
    DebugUtils::LogError("BattlePassManager: no pass period " + IdText(period) + "; " + std::to_string(amount) +
                         " pass experience not added");
    return;
  }
  auto& expByPeriod = PlayerManager::PlayerData().BattlePassPeriodExpMap();
  const std::int32_t* held = expByPeriod.Find(period);
  expByPeriod.Set(period, SaturatingAdd(held ? *held : 0, amount));
}

std::vector<std::int32_t> BattlePassManager::GetBoughtTiers(std::int64_t period) const {
  const auto* tiers = Record().BattlePassPeriodBuyVipMap().Find(period);
  return tiers ? *tiers : std::vector<std::int32_t>{};
}

// --- tasks ---

std::optional<BattlePassManager::Task> BattlePassManager::DecodePassTask(const std::vector<std::int64_t>& stored,
                                                                         std::int32_t slotId) {
  if (stored.size() < kStoredTaskHead) return std::nullopt;
  Task task;
  task.SlotId = slotId;
  task.TaskId = stored[0];
  task.Entity = EntityManager::InstanceRef().TableOrEmpty<TaskEntities>().FindById(task.TaskId);
  if (!task.Entity) {
    // A task of an older data set: reported and left out, so one stale slot never stops the rest.
    DebugUtils::LogError("BattlePassManager: slot " + std::to_string(slotId) + " holds task " + IdText(task.TaskId) +
                         ", which has no row; skipped");
    return std::nullopt;
  }
  task.IsDaily = stored[1] == kStoredDaily;
  try {
    task.CreateTime = Engine::DateTime::FromBinary(stored[2]);
  } catch (const std::out_of_range&) {
    DebugUtils::LogError("BattlePassManager: slot " + std::to_string(slotId) + " has an unreadable creation time; skipped");
    return std::nullopt;
  }
  task.Progress = static_cast<std::int32_t>(std::clamp<std::int64_t>(stored[3], std::numeric_limits<std::int32_t>::min(),
                                                                      std::numeric_limits<std::int32_t>::max()));
  task.IsClaimed = stored[4] == 1;
  task.Tier = static_cast<std::int32_t>(stored[5]);
  task.HeroIds.assign(stored.begin() + static_cast<std::ptrdiff_t>(kStoredTaskHead), stored.end());
  return task;
}

std::vector<std::int64_t> BattlePassManager::EncodePassTask(const Task& task) {
  std::vector<std::int64_t> stored{task.TaskId,
                                   task.IsDaily ? kStoredDaily : kStoredPeriodic,
                                   AsUtc(task.CreateTime).ToBinary(),
                                   task.Progress,
                                   task.IsClaimed ? 1 : 0,
                                   task.Tier};
  stored.insert(stored.end(), task.HeroIds.begin(), task.HeroIds.end());
  return stored;
}

std::vector<BattlePassManager::Task> BattlePassManager::RefreshPassTasks(std::int64_t period) {
  auto& data = Record();
  auto& periodSlots = data.BattlePassPeriodTaskMap();
  auto& details = data.BattlePassTaskDetailMap();

  std::vector<Task> result;
  const auto* storedSlots = periodSlots.Find(period);
  std::vector<std::int32_t> slots = storedSlots ? *storedSlots : std::vector<std::int32_t>{};
  for (std::int32_t slot : slots) {
    if (const auto* stored = details.Find(slot)) {
      if (auto task = DecodePassTask(*stored, slot)) result.push_back(std::move(*task));
    }
  }

  // Days count from the later of the period's start and the install day.
  const Engine::DateTime periodStart = AsUtc(Periods().StartOf(period)).Date();
  const Engine::DateTime installDay = AsUtc(data.FirstOpenDate()).Date();
  const Engine::DateTime now = TimeUtils::UtcNow();
  Engine::DateTime base = std::max(periodStart, installDay);
  // The open first period of a record that never noted its first launch: counting from the
  // earliest time would draw an extra batch for every second day since year 1.
  if (base == Engine::DateTime::MinValue()) base = AsUtc(now).Date();
  const Engine::DateTime refreshed = data.BattlePassDailyRefreshTime();
  std::int64_t r = 0;
  // A refresh at the very first tick of the base day counts too: it already drew that day's tasks.
  if (refreshed != Engine::DateTime::MinValue() && refreshed >= base) r = WholeDays(base, refreshed) + 1;
  const std::int64_t d = WholeDays(base, now);
  if (d < r && storedSlots) return result;

  std::vector<Task> batch;
  if (r <= 0) DrawPassTasks(batch, false, kFirstPeriodicBatch.free, kFirstPeriodicBatch.silver, kFirstPeriodicBatch.diamond);
  DrawPassTasks(batch, true, kDailyBatch.free, kDailyBatch.silver, kDailyBatch.diamond);
  data.SetBattlePassDailyBoxClaim(false);
  const std::int64_t extra = d / kDaysPerExtraBatch - (r - 1) / kDaysPerExtraBatch;
  for (std::int64_t i = 0; i < extra; ++i) {
    DrawPassTasks(batch, false, kExtraPeriodicBatch.free, kExtraPeriodicBatch.silver, kExtraPeriodicBatch.diamond);
  }

  std::int32_t nextSlot = 1;
  for (const auto& [slot, stored] : details) nextSlot = std::max(nextSlot, slot + 1);
  for (Task& task : batch) {
    task.SlotId = nextSlot++;
    slots.push_back(task.SlotId);
    details.Set(task.SlotId, EncodePassTask(task));
    result.push_back(std::move(task));
  }

  // A new period starts afresh: the tasks of every other period go.
  for (std::int64_t other : periodSlots.Keys()) {
    if (other == period) continue;
    for (std::int32_t slot : periodSlots.Get(other)) details.Remove(slot);
    periodSlots.Remove(other);
  }

  const float coefficient = LootManager::CurrentGoldCoefficient();
  data.SetBattlePassTaskGoldCoefficient(coefficient);
  data.SetBattlePassRewardGoldCoefficient(coefficient);
  periodSlots.Set(period, slots);
  data.SetBattlePassDailyRefreshTime(now);
  data.Persist(true);
  RefreshTaskBadge();
  return result;
}

std::vector<BattlePassManager::Task> BattlePassManager::PickPassTasks(bool daily, std::int32_t count) {
  const auto& pools = daily ? Pools().daily : Pools().periodic;
  const auto poolCount = static_cast<std::int32_t>(pools.size());
  std::vector<Task> picked;
  for (std::int32_t index : RandomUtils::PickDistinct(std::min(count, poolCount), poolCount, -1)) {
    const TaskEntity* row = RandomUtils::PickElement(pools[static_cast<std::size_t>(index)]);
    if (!row) continue;
    Task task;
    task.TaskId = row->Id;
    task.Entity = row;
    task.IsDaily = daily;
    task.CreateTime = TimeUtils::UtcNow();
    task.Tier = static_cast<std::int32_t>(BattlePassVipLevel::Free);
    task.HeroIds = PickTaskHeroes(*row);
    picked.push_back(std::move(task));
  }
  return picked;
}

void BattlePassManager::DrawPassTasks(std::vector<Task>& list, bool daily, std::int32_t free, std::int32_t silver,
                                      std::int32_t diamond) {
  std::vector<Task> drawn = PickPassTasks(daily, free + silver + diamond);
  // By position: the Free places first, then Silver, so a short draw loses Diamond places first.
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto at = static_cast<std::int32_t>(i);
    const BattlePassVipLevel tier = at < free            ? BattlePassVipLevel::Free
                                    : at < free + silver ? BattlePassVipLevel::Silver
                                                         : BattlePassVipLevel::Diamond;
    drawn[i].Tier = static_cast<std::int32_t>(tier);
    list.push_back(std::move(drawn[i]));
  }
}

std::vector<std::int64_t> BattlePassManager::PickTaskHeroes(const TaskEntity& row) {
  std::vector<std::int64_t> heroes;
  if (!IsByHero(static_cast<BattlePassTaskType>(row.Type))) return heroes;
  const auto& heroTable = EntityManager::InstanceRef().TableOrEmpty<HeroEntities>();
  const std::vector<std::int64_t> owned = Record().UnlockedHeroLevelMap().Keys();
  if (owned.empty()) {
    DebugUtils::LogError("BattlePassManager: task " + IdText(row.Id) + " names heroes, but no hero is owned");
  } else {
    heroes.push_back(RandomUtils::PickElement(owned));
    const std::int32_t k = RandomUtils::NextBelow(3);
    if (k > 0) {
      std::vector<std::int64_t> candidates;
      for (const HeroEntity& hero : heroTable.Data) {
        if (!Contains(heroes, hero.Id) && !Contains(candidates, hero.Id)) candidates.push_back(hero.Id);
      }
      std::sort(candidates.begin(), candidates.end());
      const auto range = static_cast<std::int32_t>(candidates.size());
      for (std::int32_t index : RandomUtils::PickDistinct(std::min(k, range), range, -1)) {
        heroes.push_back(candidates[static_cast<std::size_t>(index)]);
      }
    }
  }
  if (heroes.empty() && !heroTable.Data.empty()) heroes.push_back(heroTable.Data.front().Id);
  return heroes;
}

bool BattlePassManager::AddToTask(Task& task, std::int32_t amount, const std::vector<std::int32_t>& ownedTiers) {
  task.Progress = SaturatingAdd(task.Progress, amount);
  Record().BattlePassTaskDetailMap().Set(task.SlotId, EncodePassTask(task));
  const bool available = task.Tier == static_cast<std::int32_t>(BattlePassVipLevel::Free) ||
                         std::find(ownedTiers.begin(), ownedTiers.end(), task.Tier) != ownedTiers.end();
  const bool finished = task.Progress >= task.Entity->Para1;
  const bool current = !task.IsDaily || TimeUtils::IsToday(task.CreateTime);
  return !task.IsClaimed && finished && available && current;
}

std::vector<BattlePassManager::Task> BattlePassManager::PeriodTasks(std::int64_t period) {
  if (!Record().BattlePassPeriodTaskMap().ContainsKey(period)) return RefreshPassTasks(period);
  std::vector<Task> tasks;
  auto& details = Record().BattlePassTaskDetailMap();
  for (std::int32_t slot : Record().BattlePassPeriodTaskMap().Get(period)) {
    if (const auto* stored = details.Find(slot)) {
      if (auto task = DecodePassTask(*stored, slot)) tasks.push_back(std::move(*task));
    }
  }
  return tasks;
}

void BattlePassManager::AddPassTaskProgress(BattlePassTaskType type, std::int32_t amount,
                                            const std::vector<std::int64_t>& heroIds) {
  GameChapterData& run = GameChapterDataManager::data;
  if (run.isInGame && run.TriggeredBattlePassTasks) {
    // Applied with the run's hero when the run ends; a trial run is not the player's own.
    if (!run.isTryHero) run.AddBattlePassTask(type, amount);
    return;
  }
  const std::int64_t period = GetCurrentPeriod();
  // Without any pass period there is nothing to count towards.
  if (period <= 0) return;
  const std::vector<std::int32_t> owned = GetBoughtTiers(period);
  bool badge = false;
  for (Task& task : PeriodTasks(period)) {
    if (task.Entity->Type != static_cast<std::int32_t>(type)) continue;
    if (!task.HeroIds.empty() && !heroIds.empty() &&
        !std::all_of(heroIds.begin(), heroIds.end(), [&](std::int64_t id) { return Contains(task.HeroIds, id); })) {
      continue;
    }
    badge = AddToTask(task, amount, owned) || badge;
  }
  if (badge) RefreshTaskBadge();
  Record().Persist(false);
}

void BattlePassManager::FlushChapterPassTasks() {
  GameChapterData& run = GameChapterDataManager::data;
  if (!run.TriggeredBattlePassTasks || run.isTryHero) return;
  const std::int64_t period = GetCurrentPeriod();
  if (period <= 0) return;
  const std::vector<std::int32_t> owned = GetBoughtTiers(period);
  std::vector<Task> tasks = PeriodTasks(period);
  bool badge = false;
  for (const auto& [type, sum] : *run.TriggeredBattlePassTasks) {
    for (Task& task : tasks) {
      if (task.Entity->Type != static_cast<std::int32_t>(type)) continue;
      if (!task.HeroIds.empty() && !Contains(task.HeroIds, run.heroId)) continue;
      badge = AddToTask(task, sum, owned) || badge;
    }
  }
  // Applied once: a second end-of-run step must not count the same run again.
  run.TriggeredBattlePassTasks.emplace();
  if (badge) RefreshTaskBadge();
  Record().Persist(false);
}

void BattlePassManager::RefreshTaskBadge() {
  if (auto* badges = RedPointManager::ExistingInstance()) badges->RefreshBattlePassTask();
}
