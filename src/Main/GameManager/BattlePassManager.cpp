/*
 * Runs the battle pass: it finds the current period from the time, turns stored experience into
 * levels, grants level rewards per tier, and draws, counts and pays out tasks. Table rows are
 * indexed once into Timeline and TaskPools, while the player's state lives in the PlayerManager
 * record. Events reach AddPassTaskProgress, which either buffers them in the run for
 * FlushChapterPassTasks or writes them to the stored tasks. A claimed task grants pass experience,
 * which GetPassLevel converts to levels that ClaimTierReward and ClaimOverflowBoxes pay out.
 * Claims are marked in the record before their loot is granted.
 */
#include "Main/GameManager/BattlePassManager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "Entities/BattlePassEntities.h"
#include "Entities/BattlePassRewardEntities.h"
#include "Entities/HeroEntities.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/IntUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/CurrencyItemId.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Runtime/DateTime.h"

namespace {

std::string IdText(std::int64_t id) { return std::to_string(id); }

// The sum is formed in 64 bits, so two large 32-bit values cannot overflow before the result is
// narrowed again.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return IntUtils::SaturateToInt32(sum);
}

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

// The tier counts of one drawn batch: Free, Silver, Diamond.
struct BatchTiers {
  // The batches below are initialized by position, so the order of these fields decides which
  // number belongs to which tier.
  std::int32_t free;
  std::int32_t silver;
  std::int32_t diamond;
};
// Nine tasks: four Free, two Silver and three Diamond. It is drawn when no refresh has yet counted
// for the period.
constexpr BatchTiers kFirstPeriodicBatch{4, 2, 3};
constexpr BatchTiers kDailyBatch{4, 1, 2};
constexpr BatchTiers kExtraPeriodicBatch{3, 1, 1};
// One extra periodic batch for every this many days of the period reached.
constexpr std::int32_t kDaysPerExtraBatch = 2;
constexpr std::int64_t kSecondsPerDay = 86400;

// The stored form of a task: [0] id, [1] kind, [2] created (binary date), [3] progress,
// [4] claimed, [5] tier, then the hero ids.
constexpr std::size_t kStoredTaskHead = 6;
// These values are part of the saved task. DecodePassTask reads a 1 as daily and any other value
// as periodic.
constexpr std::int64_t kStoredDaily = 1;
constexpr std::int64_t kStoredPeriodic = 2;

// Types listed here get a hero list when drawn. Other types keep an empty list, which the progress
// methods read as "any hero".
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

// A local time is converted; any other keeps its clock reading and is merely labelled UTC, so a
// time of unspecified kind is not shifted.
Engine::DateTime AsUtc(const Engine::DateTime& t) {
  if (t.Kind() == Engine::DateTimeKind::Local) return t.ToUniversalTime();
  return Engine::DateTime::SpecifyKind(t, Engine::DateTimeKind::Utc);
}

// Whole days of a span: its seconds truncated, then divided with truncation toward zero.
std::int64_t WholeDays(const Engine::DateTime& from, const Engine::DateTime& to) {
  // For example, 1 day 23 hours is 169200 seconds and gives 1. One hour backwards is -3600 seconds
  // and gives 0, not -1.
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
  // The pools hold pointers into the loaded task table, so its rows must stay in place for as long
  // as the pools are used.
  std::vector<Pool> daily;
  std::vector<Pool> periodic;

  void Build(const TaskEntities& table) {
    std::vector<std::int32_t> dailyKeys;
    std::vector<std::int32_t> periodicKeys;
    for (const TaskEntity& row : table.Data) {
      // Any value other than 1 puts the row among the periodic tasks.
      const bool isDaily = row.IsDaily == 1;
      auto& keys = isDaily ? dailyKeys : periodicKeys;
      auto& pools = isDaily ? daily : periodic;
      // keys and pools grow together, so the position of a pool number in keys is also the index
      // of its rows in pools.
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

// The pass periods as windows that include Start and exclude End, together with the reward levels
// of each period. Its pointers refer to rows of the loaded tables.
struct BattlePassManager::Timeline {
  struct Bounds {
    std::int64_t Id = 0;
    Engine::DateTime Start;
    Engine::DateTime End;
    const BattlePassEntity* Row = nullptr;
  };
  // The levels of one period.
  struct Levels {
    // Every reward row of the period, by Id.
    std::vector<const BattlePassRewardEntity*> rewards;
    // (cumulative experience, row) of the level rows in ascending level.
    std::vector<std::pair<std::int64_t, const BattlePassRewardEntity*>> thresholds;
    // Null when the period has none, or one that cannot count (NeedEXP <= 0): no overflow.
    const BattlePassRewardEntity* overflow = nullptr;
  };
  // In order of start; rows with the same start keep their table order.
  std::vector<Bounds> periods;
  // Keyed by the period named in the reward rows, which need not be a period of the pass table.
  std::map<std::int64_t, Levels> levels;
  std::map<std::int64_t, const BattlePassRewardEntity*> rewardsById;

  void BuildLevels(const BattlePassRewardEntities& table) {
    for (const BattlePassRewardEntity& row : table.Data) {
      // The first row with an id wins. A repeated one is reported and left out of both indexes, so
      // an id leads to a single reward.
      if (!rewardsById.emplace(row.Id, &row).second) {
        DebugUtils::LogError("BattlePassManager: table BattlePassReward has a second row with id " + IdText(row.Id));
        continue;
      }
      levels[row.BPPeriod].rewards.push_back(&row);
    }
    for (auto& [period, l] : levels) {
      std::stable_sort(l.rewards.begin(), l.rewards.end(),
                       [](const BattlePassRewardEntity* a, const BattlePassRewardEntity* b) { return a->Id < b->Id; });
      std::vector<const BattlePassRewardEntity*> rows;
      for (const BattlePassRewardEntity* row : l.rewards) {
        // A level of zero or more is an ordinary level and a negative one marks the overflow row.
        // Of several overflow rows the one with the lowest Id is kept, since the rows are already
        // sorted by Id.
        if (row->level >= 0) {
          rows.push_back(row);
        } else if (!l.overflow) {
          l.overflow = row;
        }
      }
      if (!l.overflow) {
        DebugUtils::LogError("BattlePassManager: pass period " + IdText(period) + " has no overflow row");
      } else if (l.overflow->NeedEXP <= 0) {
        // Every overflow level would be reached at once, without end.
        DebugUtils::LogError("BattlePassManager: the overflow row " + IdText(l.overflow->Id) +
                             " needs no experience; the period has no overflow levels");
        // GetPassLevel divides by the overflow row's NeedEXP, so dropping the row here also keeps
        // a zero divisor out of it.
        l.overflow = nullptr;
      }
      std::stable_sort(rows.begin(), rows.end(),
                       [](const BattlePassRewardEntity* a, const BattlePassRewardEntity* b) { return a->level < b->level; });
      // Thresholds are running totals: rows needing 0, 100 and 150 become 0, 100 and 250. The
      // total is 64-bit, so a long table cannot overflow it.
      std::int64_t sum = 0;
      for (const BattlePassRewardEntity* row : rows) {
        sum += row->NeedEXP;
        l.thresholds.emplace_back(sum, row);
      }
    }
  }

  const Levels* LevelsOf(std::int64_t period) const {
    auto it = levels.find(period);
    return it == levels.end() ? nullptr : &it->second;
  }
  const Bounds* Find(std::int64_t id) const {
    for (const auto& b : periods) {
      if (b.Id == id) return &b;
    }
    return nullptr;
  }

  void Build(const BattlePassEntities& table) {
    std::vector<const BattlePassEntity*> rows;
    for (const BattlePassEntity& row : table.Data) {
      // As with rewards, the first row with an id is kept, so Find and StartOf have one answer for
      // it.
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
      // The first window reaches back to the earliest time, so a clock before the first StartTime
      // still falls into the first period.
      bounds.Start = i == 0 ? Engine::DateTime::MinValue() : rows[i]->StartTime;
      // Each window ends where the next begins, which leaves neither gap nor overlap. If two rows
      // share a start, the earlier one gets an empty window and cannot become current, unless it
      // is the first row, whose window reaches back.
      bounds.End = i + 1 < rows.size() ? rows[i + 1]->StartTime : Engine::DateTime::MaxValue();
      bounds.Row = rows[i];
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
// Only the base is copied. pools_ and timeline_ start empty in the copy and are built again on
// first use.
BattlePassManager::BattlePassManager(const BattlePassManager& other) : SingletonComponent<BattlePassManager>(other) {}
// Defined here because TaskPools and Timeline are complete types only in this source file, and
// destroying their owners needs that.
BattlePassManager::~BattlePassManager() = default;

void BattlePassManager::Awake() {
  // Grants reach the pass from every scene; the manager outlives scene loads.
  DontDestroyOnLoad(gameObject());
  // Builds both indexes up front. The accessors also build on demand, so a caller that comes
  // before Awake gets the same data.
  Periods();
  Pools();
}

BattlePassManager::TaskPools& BattlePassManager::Pools() {
  // Built once and then kept. A task table loaded afterwards is not picked up.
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
    timeline_->BuildLevels(EntityManager::InstanceRef().TableOrEmpty<BattlePassRewardEntities>());
  }
  return *timeline_;
}

// Returns 0 when the pass table is empty; callers treat a period of 0 or less as "no pass" and
// stop.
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

// Changes the stored experience only; persisting and refreshing the badge are left to the caller,
// as BuyPassLevel does. An unknown period is reported and the amount dropped, so no entry is made
// for it.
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

// Returns a copy, empty when nothing was bought. Free need not be listed, because OwnsTier grants
// it to everyone.
std::vector<std::int32_t> BattlePassManager::GetBoughtTiers(std::int64_t period) const {
  const auto* tiers = Record().BattlePassPeriodBuyVipMap().Find(period);
  return tiers ? *tiers : std::vector<std::int32_t>{};
}

// Tiers are checked one by one: owning Diamond does not imply owning Silver.
bool BattlePassManager::OwnsTier(const std::vector<std::int32_t>& bought, std::int32_t tier) {
  return tier == static_cast<std::int32_t>(BattlePassVipLevel::Free) ||
         std::find(bought.begin(), bought.end(), tier) != bought.end();
}

// --- periods, levels and rewards ---

namespace {

// The claim bit of a tier; 0 for a value that is not a tier.
std::int32_t TierBit(std::int32_t tier) {
  switch (static_cast<BattlePassVipLevel>(tier)) {
    // The bits are saved, one number per level, so their values must not change. A stored 5 means
    // Free and Diamond are claimed and Silver is not.
    case BattlePassVipLevel::Free: return 1;
    case BattlePassVipLevel::Silver: return 2;
    case BattlePassVipLevel::Diamond: return 4;
  }
  return 0;
}

// The flag list grows only as far as a claim needs, so an index past its end reads as 0, nothing
// claimed.
std::int32_t FlagAt(const std::vector<std::int32_t>& flags, std::int64_t index) {
  return index >= 0 && index < static_cast<std::int64_t>(flags.size()) ? flags[static_cast<std::size_t>(index)] : 0;
}

// Some owned tier (Free included) has not claimed entry index.
bool AnyTierUnclaimed(const std::vector<std::int32_t>& flags, std::int64_t index, const std::vector<std::int32_t>& bought) {
  // With bits 1 and Silver bought, Free is done but Silver's bit 2 is missing, so the answer is
  // true. With nothing bought, the same bits give false.
  const std::int32_t bits = FlagAt(flags, index);
  for (auto tier : {BattlePassVipLevel::Free, BattlePassVipLevel::Silver, BattlePassVipLevel::Diamond}) {
    const auto t = static_cast<std::int32_t>(tier);
    if (BattlePassManager::OwnsTier(bought, t) && (bits & TierBit(t)) == 0) return true;
  }
  return false;
}

}  // namespace

// The latest time means there is no end to show: either no period exists or the current one is the
// last in the table.
Engine::DateTime BattlePassManager::GetCurrentPeriodEndTime() {
  const Timeline::Bounds* bounds = Periods().Find(GetCurrentPeriod());
  return bounds ? bounds->End : Engine::DateTime::MaxValue();
}

const BattlePassEntity* BattlePassManager::GetPeriodEntity(std::int64_t period) {
  const Timeline::Bounds* bounds = Periods().Find(period);
  if (!bounds) DebugUtils::LogError("BattlePassManager: no pass period " + IdText(period));
  return bounds ? bounds->Row : nullptr;
}

const BattlePassRewardEntity* BattlePassManager::GetRewardEntity(std::int64_t rewardId) {
  auto it = Periods().rewardsById.find(rewardId);
  if (it == Periods().rewardsById.end()) {
    DebugUtils::LogError("BattlePassManager: no pass reward " + IdText(rewardId));
    return nullptr;
  }
  return it->second;
}

// An empty optional means nothing was ever stored for the period, as opposed to a stored list of
// flags.
std::optional<std::vector<std::int32_t>> BattlePassManager::GetRewardClaimFlags(std::int64_t period) const {
  const auto* flags = Record().BattlePassPeriodRewardMap().Find(period);
  if (!flags) return std::nullopt;
  return *flags;
}

// The rows come in Id order and include overflow rows, whose level is negative, so callers must
// check the level before using it as an index.
std::vector<const BattlePassRewardEntity*> BattlePassManager::GetPeriodRewards(std::int64_t period) {
  if (period <= 0) return {};
  const Timeline::Levels* levels = Periods().LevelsOf(period);
  return levels ? levels->rewards : std::vector<const BattlePassRewardEntity*>{};
}

// Derives the level from total experience. The result is the row being worked towards, or null
// when no further level exists; current is the row last reached, exp the progress since then and
// need the size of the step. Take thresholds 0, 100, 250 for levels 0 to 2 and an overflow step of
// 50. Experience 130 gives level 1, exp 30, need 150 and returns the row of level 2.
const BattlePassRewardEntity* BattlePassManager::GetPassLevel(std::int64_t period, std::int32_t& level,
                                                               std::int32_t& exp, std::int32_t& need,
                                                               const BattlePassRewardEntity*& current) {
  level = 0;
  exp = 0;
  need = 0;
  current = nullptr;
  const Timeline::Levels* levels = Periods().LevelsOf(period);
  if (!levels || levels->thresholds.empty()) return nullptr;
  const std::int32_t* stored = Record().BattlePassPeriodExpMap().Find(period);
  const std::int64_t e = stored ? *stored : 0;

  // Starting from the first row keeps current non-null whenever the period has level rows.
  std::int64_t held = levels->thresholds.front().first;
  current = levels->thresholds.front().second;
  for (const auto& [cumulative, row] : levels->thresholds) {
    if (e < cumulative) {
      level = current->level;
      exp = static_cast<std::int32_t>(e - held);
      need = static_cast<std::int32_t>(cumulative - held);
      return row;
    }
    // The threshold just passed becomes the zero point for the progress shown in the next level.
    held = cumulative;
    current = row;
  }
  // Every level reached: one overflow level for each further full step of the overflow row.
  std::int64_t within = e - held;
  std::int64_t reached = current->level;
  const BattlePassRewardEntity* overflow = levels->overflow;
  if (overflow) {
    // Continuing the example with experience 375: 125 remain past 250, which is two steps of 50,
    // so the level is 2 + 2 = 4 with exp 25 and need 50.
    const std::int64_t steps = within / overflow->NeedEXP;
    if (steps > 0) {
      reached += steps;
      within -= steps * overflow->NeedEXP;
      current = overflow;
    }
    // Set even when no overflow step is complete yet. Without an overflow row need stays 0, so a
    // progress ratio must not divide by it unchecked.
    need = overflow->NeedEXP;
  }
  level = static_cast<std::int32_t>(reached);
  exp = static_cast<std::int32_t>(within);
  return overflow;
}

// Sells the step to the next level for diamonds. With thresholds 0, 100 and 250 and 130 held,
// buying level 2 adds its full 150, giving 280: level 2 with the same 30 carried over. The price
// does not shrink with progress already made.
bool BattlePassManager::BuyPassLevel(std::int64_t period) {
  std::int32_t level = 0, exp = 0, need = 0;
  const BattlePassRewardEntity* current = nullptr;
  const BattlePassRewardEntity* next = GetPassLevel(period, level, exp, need, current);
  // Null for a period without levels, and at the top of one without an overflow row; nothing is
  // charged then.
  if (!next) return false;
  LootManager* loot = LootManager::Instance();
  // Experience is added only after the diamonds have been spent, so a failed payment leaves the
  // pass unchanged.
  if (!loot->HasDiamonds(next->PurchaseGem) || !loot->SpendDiamonds(next->PurchaseGem)) return false;
  // The progress within the current level is carried over.
  AddPassExp(period, next->NeedEXP);
  Record().Persist(false);
  RefreshRewardBadge();
  return true;
}

// Any tier other than Diamond and Silver falls through to the Free loot, so callers must have
// ruled out invalid tiers with TierBit first.
ItemTable BattlePassManager::RollTierLoot(const BattlePassRewardEntity& row, std::int32_t tier) {
  const std::int64_t lootId = tier == static_cast<std::int32_t>(BattlePassVipLevel::Diamond)  ? row.DiamondLoot
                              : tier == static_cast<std::int32_t>(BattlePassVipLevel::Silver) ? row.SilverLoot
                                                                                               : row.FreeLoot;
  // Uses the coefficient saved by the last draw in RefreshPassTasks, not the current one, so the
  // gold scale holds steady until the next draw.
  auto rolled = LootManager::Instance()->RollLoot(lootId, Record().BattlePassRewardGoldCoefficient());
  if (!rolled) {
    DebugUtils::LogError("BattlePassManager: pass reward " + IdText(row.Id) + " names loot " + IdText(lootId) +
                         ", which has no row");
    return {};
  }
  return *rolled;
}

// Replaces the whole flag list of the period, so callers pass the complete list and not just the
// changed entry.
void BattlePassManager::StoreClaimFlags(std::int64_t period, std::vector<std::int32_t> flags) {
  Record().BattlePassPeriodRewardMap().Set(period, std::move(flags));
  RefreshRewardBadge();
}

// Returns nothing when the claim is refused: an unknown or foreign row, a tier not owned, a level
// not reached, or a bit already set.
std::optional<ItemTable> BattlePassManager::ClaimTierReward(std::int64_t period, std::int64_t rewardId,
                                                            std::int32_t tier) {
  const BattlePassRewardEntity* row = GetRewardEntity(rewardId);
  if (!row) return std::nullopt;
  // Overflow rows have a negative level, which could not index the flags; they are paid through
  // ClaimOverflowBoxes.
  if (row->BPPeriod != period || row->level < 0) {
    DebugUtils::LogError("BattlePassManager: pass reward " + IdText(rewardId) + " is not a level of period " +
                         IdText(period));
    return std::nullopt;
  }
  const std::int32_t bit = TierBit(tier);
  if (bit == 0 || !OwnsTier(GetBoughtTiers(period), tier)) return std::nullopt;
  std::int32_t level = 0, exp = 0, need = 0;
  const BattlePassRewardEntity* current = nullptr;
  GetPassLevel(period, level, exp, need, current);
  if (row->level > level) return std::nullopt;

  std::vector<std::int32_t> flags = GetRewardClaimFlags(period).value_or(std::vector<std::int32_t>{});
  if ((FlagAt(flags, row->level) & bit) != 0) return std::nullopt;
  // Flags are indexed by level, so the list needs level + 1 entries. Claiming Silver at level 3
  // with flags {1} grows it to {1, 0, 0, 0} and then sets {1, 0, 0, 2}.
  if (flags.size() < static_cast<std::size_t>(row->level) + 1) flags.resize(static_cast<std::size_t>(row->level) + 1, 0);
  flags[static_cast<std::size_t>(row->level)] |= bit;
  // Stored before the grant, so a claim repeated while the grant is running finds the bit set and
  // is refused.
  StoreClaimFlags(period, std::move(flags));
  return LootManager::Instance()->GrantItems(RollTierLoot(*row, tier), Record().BattlePassRewardGoldCoefficient());
}

// Pays every unclaimed overflow level of one tier at once. No value means the tier is invalid or
// not owned; an empty table means no box was due.
std::optional<ItemTable> BattlePassManager::ClaimOverflowBoxes(std::int64_t period, std::int32_t tier) {
  const std::int32_t bit = TierBit(tier);
  if (bit == 0 || !OwnsTier(GetBoughtTiers(period), tier)) return std::nullopt;
  std::int32_t level = 0, exp = 0, need = 0;
  const BattlePassRewardEntity* current = nullptr;
  const BattlePassRewardEntity* next = GetPassLevel(period, level, exp, need, current);
  const Timeline::Levels* levels = Periods().LevelsOf(period);
  ItemTable granted;
  if (!next || !levels || levels->thresholds.empty()) return granted;
  // Overflow levels continue the numbering after this one. If the last level is 30, the level
  // reached 33, and 31 is already claimed, then 32 and 33 are due and two boxes are paid.
  const std::int32_t last = levels->thresholds.back().second->level;

  std::vector<std::int32_t> flags = GetRewardClaimFlags(period).value_or(std::vector<std::int32_t>{});
  if (flags.size() < static_cast<std::size_t>(level) + 1) flags.resize(static_cast<std::size_t>(level) + 1, 0);
  std::int32_t due = 0;
  for (std::int32_t i = last + 1; i <= level; ++i) {
    auto& bits = flags[static_cast<std::size_t>(i)];
    if ((bits & bit) != 0) continue;
    bits |= bit;
    ++due;
  }
  // Marked before the boxes are granted, as a single reward is: a box is never paid twice.
  StoreClaimFlags(period, std::move(flags));
  // Each box is rolled separately. Boxes are due only past the last level, and there GetPassLevel
  // returns the overflow row, so next names the right loot.
  for (std::int32_t i = 0; i < due; ++i) {
    LootManager::MergeCounts(granted, LootManager::Instance()->GrantItems(RollTierLoot(*next, tier),
                                                                         Record().BattlePassRewardGoldCoefficient()));
  }
  return granted;
}

// Matches the purchase against the current period's row only, so an id that belongs solely to
// another period returns false.
bool BattlePassManager::CompletePurchase(std::int64_t purchaseId) {
  const std::int64_t period = GetCurrentPeriod();
  const Timeline::Bounds* bounds = Periods().Find(period);
  // Refusing ids of 0 or less keeps an empty id from matching a row whose purchase field is itself
  // 0.
  if (!bounds || !bounds->Row || purchaseId <= 0) return false;
  BattlePassVipLevel tier;
  if (purchaseId == bounds->Row->Vip1PurchaseId) {
    tier = BattlePassVipLevel::Silver;
  } else if (purchaseId == bounds->Row->Vip2PurchaseId) {
    tier = BattlePassVipLevel::Diamond;
  } else {
    return false;
  }
  std::vector<std::int32_t> bought = GetBoughtTiers(period);
  // Completing the same purchase again adds no second entry, yet still persists and returns true.
  if (!OwnsTier(bought, static_cast<std::int32_t>(tier))) {
    bought.push_back(static_cast<std::int32_t>(tier));
    std::sort(bought.begin(), bought.end());
    Record().BattlePassPeriodBuyVipMap().Set(period, bought);
  }
  Record().Persist(true);
  // Its tasks and its rewards may be claimable now.
  RefreshTaskBadge();
  RefreshRewardBadge();
  return true;
}

// --- tasks ---

std::optional<BattlePassManager::Task> BattlePassManager::DecodePassTask(const std::vector<std::int64_t>& stored,
                                                                         std::int32_t slotId) {
  // Guards the fixed positions read below, which all lie within the first six values.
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
  // Must stay the mirror image of EncodePassTask, position by position, or saved tasks would be
  // misread.
  task.IsDaily = stored[1] == kStoredDaily;
  try {
    task.CreateTime = Engine::DateTime::FromBinary(stored[2]);
  } catch (const std::out_of_range&) {
    DebugUtils::LogError("BattlePassManager: slot " + std::to_string(slotId) + " has an unreadable creation time; skipped");
    return std::nullopt;
  }
  task.Progress = IntUtils::SaturateToInt32(stored[3]);
  task.IsClaimed = stored[4] == 1;
  task.Tier = static_cast<std::int32_t>(stored[5]);
  // Everything after the head is a hero id. With exactly six values the list is empty and the task
  // accepts any hero.
  task.HeroIds.assign(stored.begin() + static_cast<std::ptrdiff_t>(kStoredTaskHead), stored.end());
  return task;
}

// An unclaimed daily task 7 with progress 3 for heroes 101 and 102 becomes {7, 1, date, 3, 0,
// tier, 101, 102}. The date is brought to UTC first, so it does not depend on the device's time
// zone.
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

// Returns the period's tasks, first drawing new ones if a day has begun since the last draw. r
// counts the days covered by the last refresh and d is today's index, both from the base day; a
// refresh on day 0 gives r = 1, so day 0 returns the stored tasks and day 1 draws. After a break
// of several days one daily batch is drawn, not one per missed day.
std::vector<BattlePassManager::Task> BattlePassManager::RefreshPassTasks(std::int64_t period) {
  auto& data = Record();
  auto& periodSlots = data.BattlePassPeriodTaskMap();
  auto& details = data.BattlePassTaskDetailMap();

  std::vector<Task> result;
  const auto* storedSlots = periodSlots.Find(period);
  std::vector<std::int32_t> slots = storedSlots ? *storedSlots : std::vector<std::int32_t>{};
  for (std::int32_t slot : slots) {
    if (const auto* stored = details.Find(slot)) {
      // A task that cannot be decoded is missing from the result, but its slot stays in the
      // period's list and its number stays taken.
      if (auto task = DecodePassTask(*stored, slot)) result.push_back(std::move(*task));
    }
  }

  const Engine::DateTime now = TimeUtils::UtcNow();
  const Engine::DateTime base = BaseDay(period, result);
  const Engine::DateTime refreshed = data.BattlePassDailyRefreshTime();
  std::int64_t r = 0;
  // A refresh at the very first tick of the base day counts too: it already drew that day's tasks.
  if (refreshed != Engine::DateTime::MinValue() && refreshed >= base) r = WholeDays(base, refreshed) + 1;
  const std::int64_t d = WholeDays(base, now);
  if (d < r && storedSlots) return result;

  std::vector<Task> batch;
  // A refresh made before the base day, such as one from an earlier period, leaves r at 0 and so
  // brings the opening batch.
  if (r <= 0) DrawPassTasks(batch, false, kFirstPeriodicBatch.free, kFirstPeriodicBatch.silver, kFirstPeriodicBatch.diamond);
  DrawPassTasks(batch, true, kDailyBatch.free, kDailyBatch.silver, kDailyBatch.diamond);
  // The daily box opens again with each new daily batch.
  data.SetBattlePassDailyBoxClaim(false);
  // Counts the even days passed since the last draw. Last drawn on day 1 (r = 2) and now on day 6:
  // 6 / 2 - 1 / 2 = 3, for days 2, 4 and 6. On a first draw on day 5, r is 0 and -1 / 2 truncates
  // to 0, so two batches come on top of the opening one.
  const std::int64_t extra = d / kDaysPerExtraBatch - (r - 1) / kDaysPerExtraBatch;
  for (std::int64_t i = 0; i < extra; ++i) {
    DrawPassTasks(batch, false, kExtraPeriodicBatch.free, kExtraPeriodicBatch.silver, kExtraPeriodicBatch.diamond);
  }

  std::int32_t nextSlot = 1;
  // Looks at the stored slots of all periods, including unreadable ones, so a new task cannot
  // overwrite one. Stored slots 3 and 7 make the next one 8.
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
    // The details go before the list that names them; once the list is removed, nothing would lead
    // to those slots any more.
    for (std::int32_t slot : periodSlots.Get(other)) details.Remove(slot);
    periodSlots.Remove(other);
  }

  // Both coefficients are fixed at the draw and used for later rolls and grants, so rewards do not
  // change scale between two draws.
  const float coefficient = LootManager::CurrentGoldCoefficient();
  data.SetBattlePassTaskGoldCoefficient(coefficient);
  data.SetBattlePassRewardGoldCoefficient(coefficient);
  periodSlots.Set(period, slots);
  // Together with the slot list this marks the day as drawn. TaskBadgeOn also calls this method,
  // so both must be stored before the badge refresh; such a call then returns early instead of
  // drawing again.
  data.SetBattlePassDailyRefreshTime(now);
  data.Persist(true);
  RefreshTaskBadge();
  return result;
}

// Gives day 0 for counting draws, always a UTC midnight, so the days change at midnight UTC.
Engine::DateTime BattlePassManager::BaseDay(std::int64_t period, const std::vector<Task>& stored) {
  const Engine::DateTime periodStart = AsUtc(Periods().StartOf(period)).Date();
  Engine::DateTime installDay = AsUtc(Record().FirstOpenDate()).Date();
  if (installDay == Engine::DateTime::MinValue()) {
    // A record that never noted its first launch: the days count from the first draw of the
    // period's tasks (today when there is none yet), not from year 1 or anew every day.
    installDay = AsUtc(TimeUtils::UtcNow()).Date();
    // Taking the oldest stored task keeps the base day fixed from one day to the next. With today
    // alone, d would stay 0 forever.
    for (const Task& task : stored) installDay = std::min(installDay, AsUtc(task.CreateTime).Date());
  }
  // The later day wins. A player who first opens the game ten days into a period starts at day 0
  // and gets no extra batches for the ten days before.
  return std::max(periodStart, installDay);
}

// Takes at most one task from each pool, so tasks of the same pool do not appear together in one
// draw. The result is shorter than count when there are fewer pools.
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
    // A starting value: DrawPassTasks replaces it by position, while RerollPassTask leaves the
    // task Free.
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
    // With 4, 2 and 3 asked for, positions 0 to 3 are Free, 4 and 5 Silver, 6 to 8 Diamond. If
    // only seven tasks were drawn, a single Diamond task remains.
    const BattlePassVipLevel tier = at < free            ? BattlePassVipLevel::Free
                                    : at < free + silver ? BattlePassVipLevel::Silver
                                                         : BattlePassVipLevel::Diamond;
    drawn[i].Tier = static_cast<std::int32_t>(tier);
    list.push_back(std::move(drawn[i]));
  }
}

// Returns the heroes a by-hero task accepts; any one of them counts towards it.
std::vector<std::int64_t> BattlePassManager::PickTaskHeroes(const TaskEntity& row) {
  std::vector<std::int64_t> heroes;
  if (!IsByHero(static_cast<BattlePassTaskType>(row.Type))) return heroes;
  const auto& heroTable = EntityManager::InstanceRef().TableOrEmpty<HeroEntities>();
  const std::vector<std::int64_t> owned = Record().UnlockedHeroLevelMap().Keys();
  if (owned.empty()) {
    DebugUtils::LogError("BattlePassManager: task " + IdText(row.Id) + " names heroes, but no hero is owned");
  } else {
    // The first hero is one the player owns, so the task can be played. The k further ones come
    // from the whole hero table, owned or not.
    heroes.push_back(RandomUtils::PickElement(owned));
    const std::int32_t k = RandomUtils::NextBelow(3);
    if (k > 0) {
      std::vector<std::int64_t> candidates;
      for (const HeroEntity& hero : heroTable.Data) {
        // Skips the hero already chosen and repeated table rows, so no hero is listed twice.
        if (!Contains(heroes, hero.Id) && !Contains(candidates, hero.Id)) candidates.push_back(hero.Id);
      }
      std::sort(candidates.begin(), candidates.end());
      const auto range = static_cast<std::int32_t>(candidates.size());
      for (std::int32_t index : RandomUtils::PickDistinct(std::min(k, range), range, -1)) {
        heroes.push_back(candidates[static_cast<std::size_t>(index)]);
      }
    }
  }
  // With no owned hero the first table row stands in, because an empty list would turn the task
  // into one for any hero.
  if (heroes.empty() && !heroTable.Data.empty()) heroes.push_back(heroTable.Data.front().Id);
  return heroes;
}

// Progress is written even for a claimed task or one whose tier is not owned, so a tier bought
// later finds the work already counted. The result tells whether the task can be claimed now and
// the badge needs a refresh; persisting is left to the caller.
bool BattlePassManager::AddToTask(Task& task, std::int32_t amount, const std::vector<std::int32_t>& ownedTiers) {
  task.Progress = SaturatingAdd(task.Progress, amount);
  Record().BattlePassTaskDetailMap().Set(task.SlotId, EncodePassTask(task));
  return !task.IsClaimed && IsTaskFinished(task) && IsTaskAvailable(task, ownedTiers) && IsTaskCurrent(task);
}

std::vector<BattlePassManager::Task> BattlePassManager::PeriodTasks(std::int64_t period) {
  // Draws only when the period has no task list at all. Otherwise it reads what is stored without
  // checking for a new day, which is left to RefreshPassTasks.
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
  // While a run buffers, only the type and amount are kept and heroIds is not used.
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
    // An empty list on either side lets the event count. Otherwise all heroes of the event must be
    // on the task's list: for a task with {101, 102}, an event with {101} counts and one with
    // {101, 103} does not.
    if (!task.HeroIds.empty() && !heroIds.empty() &&
        !std::all_of(heroIds.begin(), heroIds.end(), [&](std::int64_t id) { return Contains(task.HeroIds, id); })) {
      continue;
    }
    // AddToTask stands on the left of || so that it runs for each matching task. With badge first,
    // the tasks after the first claimable one would get no progress.
    badge = AddToTask(task, amount, owned) || badge;
  }
  if (badge) RefreshTaskBadge();
  Record().Persist(false);
}

// Adds the totals gathered during a run to the stored tasks. By-hero tasks are checked against the
// one hero of the run.
void BattlePassManager::FlushChapterPassTasks() {
  GameChapterData& run = GameChapterDataManager::data;
  // Without a buffer there is nothing to apply, and a trial run leaves the tasks untouched.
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
      // The call comes before || here too, so no sum is skipped once a badge is due.
      badge = AddToTask(task, sum, owned) || badge;
    }
  }
  // Applied once: a second end-of-run step must not count the same run again.
  run.TriggeredBattlePassTasks.emplace();
  // The buffer has been emptied but still exists, so an event that arrives while the run is marked
  // as in progress is buffered rather than counted at once.
  if (badge) RefreshTaskBadge();
  Record().Persist(false);
}

bool BattlePassManager::IsTaskFinished(const Task& task) { return task.Progress >= task.Entity->Para1; }

// Daily tasks from earlier days stay stored until the period changes; this check is what stops
// them from being claimed.
bool BattlePassManager::IsTaskCurrent(const Task& task) { return !task.IsDaily || TimeUtils::IsToday(task.CreateTime); }

bool BattlePassManager::IsTaskAvailable(const Task& task, const std::vector<std::int32_t>& ownedTiers) const {
  return OwnsTier(ownedTiers, task.Tier);
}

// Tasks have their own saved coefficient, apart from the one for level rewards, though a draw sets
// both to the same value.
ItemTable BattlePassManager::RollTaskLoot(const Task& task) {
  auto rolled = LootManager::Instance()->RollLoot(task.Entity->LootID, Record().BattlePassTaskGoldCoefficient());
  if (!rolled) {
    DebugUtils::LogError("BattlePassManager: task " + IdText(task.TaskId) + " names loot " +
                         IdText(task.Entity->LootID) + ", which has no row");
    return {};
  }
  return *rolled;
}

std::optional<ItemTable> BattlePassManager::ClaimPassTask(const Task& shown) {
  // The stored slot decides, not the caller's copy, which may be older.
  const auto* stored = Record().BattlePassTaskDetailMap().Find(shown.SlotId);
  std::optional<Task> task = stored ? DecodePassTask(*stored, shown.SlotId) : std::nullopt;
  // If the slot was rerolled since the caller took its copy, the task ids differ and the claim is
  // refused.
  if (!task || task->TaskId != shown.TaskId) return std::nullopt;
  const std::int64_t period = GetCurrentPeriod();
  const auto* slots = Record().BattlePassPeriodTaskMap().Find(period);
  // The slot must belong to the current period, so a task still shown from an expired period is
  // not paid.
  if (!slots || std::find(slots->begin(), slots->end(), task->SlotId) == slots->end()) return std::nullopt;
  if (task->IsClaimed || !IsTaskFinished(*task) || !IsTaskAvailable(*task, GetBoughtTiers(period)) ||
      !IsTaskCurrent(*task)) {
    return std::nullopt;
  }
  // Saved as claimed before anything is granted, so a second claim of the same slot fails the
  // check above.
  task->IsClaimed = true;
  Record().BattlePassTaskDetailMap().Set(task->SlotId, EncodePassTask(*task));
  ItemTable table = RollTaskLoot(*task);
  // The pass experience joins the rolled loot as an item, so the returned table lists it with the
  // other rewards.
  LootManager::AddCount(table, static_cast<std::int64_t>(CurrencyItemId::BattlePassExp), task->Entity->BPexp);
  // The pass experience reaches the period through the grant.
  ItemTable granted = LootManager::Instance()->GrantItems(table, Record().BattlePassTaskGoldCoefficient());
  RefreshTaskBadge();
  return granted;
}

// Counts tasks that were claimed, not merely finished, and only those created today.
std::int32_t BattlePassManager::CountDoneDailyTasks(std::int64_t period) {
  std::int32_t count = 0;
  for (const Task& task : PeriodTasks(period)) {
    if (task.IsDaily && task.IsClaimed && TimeUtils::IsToday(task.CreateTime)) ++count;
  }
  return count;
}

// count is filled in whatever the answer, so the caller can show progress. The comparison is
// strict: a count equal to DailyBoxTaskCount is not yet enough.
bool BattlePassManager::CanClaimDailyBox(std::int64_t period, std::int32_t& count) {
  count = CountDoneDailyTasks(period);
  return !Record().BattlePassDailyBoxClaim() && count > DailyBoxTaskCount;
}

std::optional<ItemTable> BattlePassManager::ClaimDailyBox(std::int64_t period) {
  std::int32_t count = 0;
  if (!CanClaimDailyBox(period, count)) return std::nullopt;
  // Set before the loot is granted, so a repeated call is refused. The next daily draw clears it.
  Record().SetBattlePassDailyBoxClaim(true);
  RefreshTaskBadge();
  return LootManager::Instance()->GrantLoot(DailyBoxLootId, Record().BattlePassTaskGoldCoefficient());
}

std::optional<BattlePassManager::Task> BattlePassManager::RerollPassTask(std::int32_t slotId, bool daily) {
  const std::int64_t period = GetCurrentPeriod();
  const auto* slots = Record().BattlePassPeriodTaskMap().Find(period);
  // Only a slot in the current period's list can be exchanged; otherwise nothing is drawn and no
  // event is raised.
  if (!slots || std::find(slots->begin(), slots->end(), slotId) == slots->end()) return std::nullopt;
  std::vector<Task> drawn = PickPassTasks(daily, 1);
  if (drawn.empty()) return std::nullopt;
  Task task = std::move(drawn.front());
  task.SlotId = slotId;
  // The new task must be stored before the event goes out, since the event may add progress to
  // stored tasks. Stored afterwards, it would overwrite that progress.
  Record().BattlePassTaskDetailMap().Set(slotId, EncodePassTask(task));
  EventDispatcher::OnRerollTask();
  Record().Persist(true);
  RefreshTaskBadge();
  return task;
}

// --- badges ---

// Supplied before main, so the badges are right even before the manager first comes up.
const bool BattlePassManager::badgeRulesRegistered_ = (BattlePassManager::RegisterBadgeRules(), true);

void BattlePassManager::RegisterBadgeRules() {
  // Instance() is called when the condition is evaluated, not here, because this registration runs
  // before main.
  RedPointManager::SetCondition(RedPointType::BattlePassTask, [] { return Instance()->TaskBadgeOn(); });
  RedPointManager::SetCondition(RedPointType::BattlePassReward, [] { return Instance()->RewardBadgeOn(); });
}

bool BattlePassManager::TaskBadgeOn() {
  const std::int64_t period = GetCurrentPeriod();
  if (period <= 0) return false;
  std::int32_t count = 0;
  // Checked before the tasks, because the box can wait to be claimed even when every task is
  // already done.
  if (CanClaimDailyBox(period, count)) return true;
  const std::vector<std::int32_t> owned = GetBoughtTiers(period);
  // Asking for the badge can itself draw the day's tasks and persist them, so this is more than a
  // read.
  for (const Task& task : RefreshPassTasks(period)) {
    if (!task.IsClaimed && IsTaskAvailable(task, owned) && IsTaskCurrent(task) && IsTaskFinished(task)) return true;
  }
  return false;
}

bool BattlePassManager::RewardBadgeOn() {
  const std::int64_t period = GetCurrentPeriod();
  if (period <= 0) return false;
  std::int32_t level = 0, exp = 0, need = 0;
  const BattlePassRewardEntity* current = nullptr;
  GetPassLevel(period, level, exp, need, current);
  const std::vector<std::int32_t> owned = GetBoughtTiers(period);
  const std::optional<std::vector<std::int32_t>> stored = GetRewardClaimFlags(period);
  const std::vector<std::int32_t> flags = stored.value_or(std::vector<std::int32_t>{});
  for (const BattlePassRewardEntity* row : GetPeriodRewards(period)) {
    // Rows come in Id order, so stopping here relies on ids rising with the level and on the
    // overflow row coming after the level rows.
    if (row->level < 0 || row->level > level) break;
    if (!stored || AnyTierUnclaimed(flags, row->level, owned)) return true;
  }
  // Past the last level the overflow box of the level reached waits to be claimed.
  const Timeline::Levels* levels = Periods().LevelsOf(period);
  // Looking at the level reached is enough, since ClaimOverflowBoxes marks all overflow levels up
  // to it in one go. The test of current against null keeps a period without an overflow row from
  // matching by null.
  return levels && current && current == levels->overflow && AnyTierUnclaimed(flags, level, owned);
}

void BattlePassManager::RefreshTaskBadge() {
  // When no badge manager exists the refresh is skipped; the registered condition is computed from
  // the record, so nothing is lost.
  if (auto* badges = RedPointManager::ExistingInstance()) badges->RefreshBattlePassTask();
}

void BattlePassManager::RefreshRewardBadge() {
  if (auto* badges = RedPointManager::ExistingInstance()) badges->RefreshBattlePassReward();
}
