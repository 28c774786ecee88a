/*
 * Works on the equipment part of the player's saved record: which item each slot wears, slot
 * levels and scrolls, and how many copies of each item are held. The tables are indexed on first
 * use through Tables(), and the queries join those rows with the record's bare ids. Changes check
 * every condition before they write to the record, then refresh the badges they may affect, whose
 * conditions ask the same queries again. Merging turns MergeCount copies into one of the next
 * quality, and is the only change here that calls Persist. For battle, SumEquipStats turns the
 * worn items, slot levels and suit into bonuses.
 */
#include "Main/GameManager/EquipManager.h"

#include <algorithm>
#include <string>

#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/RedPointManager.h"

namespace {

// Asked of PlayerManager on each use, so nothing here holds on to a record between calls.
GameDataProxy& Record() { return PlayerManager::PlayerData(); }

// Slots count from 1, so 0 is not a slot; the loops over slots below run from 1 to SlotCount for
// the same reason.
bool IsSlot(std::int32_t slot) { return slot >= 1 && slot <= EquipManager::SlotCount; }

// A quality-ladder row of an equipped item: the plain stats go into the bonus record, the
// rest into the table the battle reads.
void AddLadderStat(const EquipStatsEntity& stat, OuterData& bonus, HeroData::EquipStatMap& table) {
  // The plain stats use Stat1 alone; Stat2 matters just for the types that end in the default
  // branch.
  const float v = stat.Stat1;
  switch (static_cast<EquipStatType>(stat.Type)) {
    case EquipStatType::CriticalChance: bonus.CriticalChance += v; break;
    case EquipStatType::CriticalDamage: bonus.CriticalDamage += v; break;
    case EquipStatType::DamageReturn: bonus.DamageReturn += v; break;
    case EquipStatType::DefenseRate: bonus.DefenseRate += v; break;
    case EquipStatType::AttackRate: bonus.AttackRate += v; break;
    // A combined type gives its full value to both stats, not half each: 0.1 adds 0.1 to attack
    // and 0.1 to defense.
    case EquipStatType::AttackDefenseRate:
      bonus.AttackRate += v;
      bonus.DefenseRate += v;
      break;
    case EquipStatType::TwiceChance: bonus.TwiceChance += v; break;
    case EquipStatType::DamageReduction: bonus.DamageReduction += v; break;
    case EquipStatType::Evasion: bonus.Evasion += v; break;
    case EquipStatType::HpMaxRate: bonus.HpMaxRate += v; break;
    case EquipStatType::HpMaxDefenseRate:
      bonus.HpMaxRate += v;
      bonus.DefenseRate += v;
      break;
    case EquipStatType::HpMaxAttackRate:
      bonus.HpMaxRate += v;
      bonus.AttackRate += v;
      break;
    case EquipStatType::LifeSteal: bonus.LifeSteal += v; break;
    // Any type without a field of its own in the bonus lands here. Values are added, not assigned,
    // so two items with rows of the same type stack: 0.1 and 0.2 make 0.3.
    default: {
      auto& entry = table[static_cast<EquipStatType>(stat.Type)];
      entry[0] += stat.Stat1;
      entry[1] += stat.Stat2;
      break;
    }
  }
}

}  // namespace

// Only the base is copied. The indexes hold pointers into their own copies of the rows, so the new
// manager starts without them and builds its own on first use.
EquipManager::EquipManager(const EquipManager& other) : SingletonComponent<EquipManager>(other) {}

// Supplied before main, so a badge is right even before the manager first comes up.
const bool EquipManager::badgeRulesRegistered_ = (EquipManager::RegisterBadgeRules(), true);

// The conditions capture nothing and ask for Instance() when they are evaluated, so registering
// them does not bring the manager up.
void EquipManager::RegisterBadgeRules() {
  RedPointManager::SetCondition(RedPointType::EquipLevelUp, [] {
    auto* equip = Instance();
    for (std::int32_t slot = 1; slot <= SlotCount; ++slot) {
      // A cap of -1 stands for the slot's own cap; one slot that can be levelled is enough to
      // light the badge.
      if (equip->CanLevelUpSlot(slot, -1)) return true;
    }
    return false;
  });
  RedPointManager::SetCondition(RedPointType::EquipMerge, [] { return !Instance()->GetMergeableEquips().empty(); });
  RedPointManager::SetCondition(RedPointType::EquipEnable, [] {
    auto* equip = Instance();
    for (std::int32_t slot = 1; slot <= SlotCount; ++slot) {
      if (equip->HasEquipForEmptySlot(slot)) return true;
    }
    return false;
  });
}

void EquipManager::Awake() {
  // The manager holds nothing the record does not, but is kept across scene loads so its
  // indexes are built once; a manager placed under a parent stays where it was put.
  if (gameObject() && gameObject()->parent() == nullptr) DontDestroyOnLoad(gameObject());
}

// --- indexes ---

EquipManager::Indexes& EquipManager::Tables() {
  // Built on first need rather than in Awake, so a query works however early it comes.
  if (!tables_) {
    auto& entities = EntityManager::InstanceRef();
    Build(entities.TableOrEmpty<EquipmentEntities>(), entities.TableOrEmpty<EquipLevelEntities>(),
          entities.TableOrEmpty<EquipMaxLevelEntities>(), entities.TableOrEmpty<EquipStatsEntities>(),
          entities.TableOrEmpty<EquipSuitEntities>());
  }
  return *tables_;
}

// Copies the rows first and then indexes them by pointer. The copied vectors must not grow, shrink
// or be reordered afterwards, or the pointers in the maps and ladders would dangle. Handing the
// finished object to tables_ moves only its owner, so the rows keep their addresses. Item pointers
// given to callers before a rebuild end with the old tables.
void EquipManager::Build(const EquipmentEntities& equipment, const EquipLevelEntities& levels,
                         const EquipMaxLevelEntities& maxLevels, const EquipStatsEntities& stats,
                         const EquipSuitEntities& suits) {
  auto t = std::make_unique<Indexes>();
  t->items = equipment.Data;
  t->levels = levels.Data;
  t->stats = stats.Data;
  t->suits = suits.Data;
  for (const auto& item : t->items) {
    // A repeated id is also kept out of the ladders by the continue; otherwise its quality step
    // would be counted twice in SumEquipStats.
    if (!t->itemById.emplace(item.Id, &item).second) {
      DebugUtils::LogError("EquipManager: equipment id " + std::to_string(item.Id) + " repeats; the first row is used");
      continue;
    }
    t->ladders[item.SuitID][item.Pos].push_back(&item);
  }
  // For stats and suits emplace keeps the first row of a repeated id, while the level rows below
  // are assigned, so there the last row for a slot and level wins.
  for (const auto& stat : t->stats) t->statById.emplace(stat.Id, &stat);
  for (const auto& suit : t->suits) t->suitById.emplace(suit.Id, &suit);
  for (const auto& row : t->levels) t->levelRows[row.Pos][row.Level] = &row;
  for (const auto& row : maxLevels.Data) {
    // In this table the row id is itself the quality.
    auto quality = static_cast<std::int32_t>(row.Id);
    if (!t->maxLevelByQuality.emplace(quality, row.MaxLv).second) {
      DebugUtils::LogError("EquipManager: quality " + std::to_string(quality) + " has two level caps; the first is used");
    }
  }
  tables_ = std::move(t);
  // Ids reported against the old tables may be reported once more if the new ones lack them too.
  reportedIds_.clear();
}

// Looks up an id that comes from the record, which can name an item the tables do not have.
// Callers skip a null result. Many of them loop over everything held, and badge conditions run
// those loops again and again, so each unknown id is logged once per build instead of on every
// pass.
const EquipmentEntity* EquipManager::HeldItem(std::int64_t itemId) {
  auto& byId = Tables().itemById;
  auto it = byId.find(itemId);
  if (it != byId.end()) return it->second;
  if (reportedIds_.insert(itemId).second) {
    DebugUtils::LogError("EquipManager: equipment id " + std::to_string(itemId) +
                         " names no equipment row; it is ignored");
  }
  return nullptr;
}

// Unlike HeldItem, this reports a missing row every time it is asked for.
const EquipStatsEntity* EquipManager::StatRow(std::int64_t statId) {
  auto& byId = Tables().statById;
  auto it = byId.find(statId);
  if (it != byId.end()) return it->second;
  DebugUtils::LogError("EquipManager: stat row " + std::to_string(statId) + " is missing");
  return nullptr;
}

// The items of one suit and slot across the qualities, in table order and not sorted by quality.
// Uses find rather than the index operator, so asking for an unknown pair adds no empty entries to
// the maps.
const std::vector<const EquipmentEntity*>* EquipManager::Ladder(std::int64_t suitId, std::int32_t slot) {
  auto& ladders = Tables().ladders;
  auto suit = ladders.find(suitId);
  if (suit == ladders.end()) return nullptr;
  auto ladder = suit->second.find(slot);
  return ladder == suit->second.end() ? nullptr : &ladder->second;
}

// --- queries ---

const EquipmentEntity* EquipManager::GetEquipment(std::int64_t itemId) { return HeldItem(itemId); }

// Null when the suit has no such quality in the slot; the merges rely on this to tell that an item
// has nothing to become.
const EquipmentEntity* EquipManager::FindEquipment(std::int32_t slot, std::int64_t suitId, std::int32_t quality) {
  if (const auto* ladder = Ladder(suitId, slot)) {
    for (const auto* item : *ladder) {
      if (item->Quality == quality) return item;
    }
  }
  return nullptr;
}

// The index is the row's position in the suit table, not the suit's id.
const EquipSuitEntity* EquipManager::GetSuitByIndex(std::int32_t index) {
  const auto& suits = Tables().suits;
  if (index < 0 || static_cast<std::size_t>(index) >= suits.size()) return nullptr;
  return &suits[static_cast<std::size_t>(index)];
}

// Entries whose count has fallen to zero are returned as well, since a merge leaves the key in the
// record; onlyBelowMax filters by quality alone.
std::vector<EquipManager::OwnedEquip> EquipManager::GetOwnedEquips(bool onlyBelowMax) {
  std::vector<OwnedEquip> owned;
  for (const auto& [id, count] : Record().EquipCountMap()) {
    const auto* item = HeldItem(id);
    if (!item) continue;
    if (onlyBelowMax && item->Quality >= MaxQuality) continue;
    owned.emplace_back(item, count);
  }
  return owned;
}

std::vector<EquipManager::OwnedEquip> EquipManager::GetOwnedSuitEquips(std::int32_t suitIndex, bool onlyBelowMax,
                                                                      const EquipSuitEntity*& suit) {
  // The suit goes back to the caller through the reference, as null for an index out of range, so
  // an empty list with a suit means that nothing of it is listed.
  suit = GetSuitByIndex(suitIndex);
  std::vector<OwnedEquip> owned;
  if (!suit) return owned;
  for (const auto& entry : GetOwnedEquips(onlyBelowMax)) {
    if (entry.first->SuitID == suit->Id) owned.push_back(entry);
  }
  return owned;
}

void EquipManager::SortEquipList(std::vector<OwnedEquip>& list, bool groupMergeable) {
  // With groupMergeable, a low item with MergeCount copies comes before a higher one with a single
  // copy. Within each group the order is quality descending, then slot ascending, then id
  // ascending, so the result does not depend on the order of the record.
  std::stable_sort(list.begin(), list.end(), [groupMergeable](const OwnedEquip& a, const OwnedEquip& b) {
    if (groupMergeable) {
      const bool am = a.second >= MergeCount;
      const bool bm = b.second >= MergeCount;
      if (am != bm) return am;
    }
    if (a.first->Quality != b.first->Quality) return a.first->Quality > b.first->Quality;
    if (a.first->Pos != b.first->Pos) return a.first->Pos < b.first->Pos;
    return a.first->Id < b.first->Id;
  });
}

// Checks count and quality but not whether a next-quality item exists in the tables; the merge
// methods look that up themselves. The result is a list of its own, so the counts may change while
// a caller walks it.
std::vector<const EquipmentEntity*> EquipManager::GetMergeableEquips() {
  std::vector<const EquipmentEntity*> mergeable;
  for (const auto& [id, count] : Record().EquipCountMap()) {
    if (count < MergeCount) continue;
    const auto* item = HeldItem(id);
    if (item && item->Quality < MaxQuality) mergeable.push_back(item);
  }
  return mergeable;
}

std::int32_t EquipManager::GetMaxLevel(std::int32_t quality) {
  auto& caps = Tables().maxLevelByQuality;
  auto it = caps.find(quality);
  if (it != caps.end()) return it->second;
  // A cap of 0 makes every level-up of the slot fail, because no level is below it.
  DebugUtils::LogError("EquipManager: quality " + std::to_string(quality) + " has no level cap");
  return 0;
}

const IntLongMap& EquipManager::GetEquippedMap() const { return Record().PosEquippedMap(); }

std::int64_t EquipManager::GetEquippedItem(std::int32_t slot) const {
  const auto* id = Record().PosEquippedMap().Find(slot);
  // A slot missing from the record and one that was emptied both read as 0.
  return id ? *id : 0;
}

std::int32_t EquipManager::GetSlotScrolls(std::int32_t slot) const {
  const auto* n = Record().PosEquipCurrencyMap().Find(slot);
  return n ? *n : 0;
}

std::int32_t EquipManager::GetSlotLevel(std::int32_t slot) const {
  const auto* n = Record().PosEquipLevelMap().Find(slot);
  return n ? *n : 0;
}

std::int32_t EquipManager::GetEquipCount(std::int64_t itemId) const {
  const auto* n = Record().EquipCountMap().Find(itemId);
  return n ? *n : 0;
}

bool EquipManager::IsEquipped(const EquipmentEntity& item) const {
  const auto* id = Record().PosEquippedMap().Find(item.Pos);
  // Looking in the item's own slot is enough, because EquipItem refuses an item whose Pos differs
  // from the slot.
  return id && *id == item.Id;
}

bool EquipManager::HasEquipForEmptySlot(std::int32_t slot) {
  if (GetEquippedItem(slot) > 0) return false;
  for (const auto& [id, count] : Record().EquipCountMap()) {
    // Keys left at zero by a merge must not count as something to wear.
    if (count <= 0) continue;
    const auto* item = HeldItem(id);
    if (item && item->Pos == slot) return true;
  }
  return false;
}

// Counts copies, not distinct items: 3 of one and 2 of another give 5. Ids without a row are left
// out.
std::int32_t EquipManager::GetTotalEquipCount() {
  std::int32_t total = 0;
  for (const auto& [id, count] : Record().EquipCountMap()) {
    if (HeldItem(id)) total += count;
  }
  return total;
}

// The row of a level holds both the price of reaching it and the stats it gives. Level-ups
// therefore read level + 1, while SumEquipStats reads the current level.
const EquipLevelEntity* EquipManager::GetSlotLevelEntity(std::int32_t slot, std::int32_t level) {
  auto& rows = Tables().levelRows;
  auto bySlot = rows.find(slot);
  if (bySlot == rows.end()) return nullptr;
  auto row = bySlot->second.find(level);
  return row == bySlot->second.end() ? nullptr : row->second;
}

std::int32_t EquipManager::SlotCap(std::int32_t slot) {
  // Merges only ever consume lower copies for a higher one of the same slot, so the highest
  // quality among the slot's keys (zero counts included) is the highest ever held there.
  std::int32_t best = 0;
  for (const auto& [id, count] : Record().EquipCountMap()) {
    const auto* item = HeldItem(id);
    if (item && item->Pos == slot) best = std::max(best, item->Quality);
  }
  // With nothing ever held, best stays 0 and the cap is 0 without asking GetMaxLevel, which would
  // log quality 0 as missing.
  return best > 0 ? GetMaxLevel(best) : 0;
}

// A cap of zero or less means the slot's own cap. A positive cap replaces it in the comparison,
// but a slot that has no cap of its own is refused first.
bool EquipManager::CanLevelUpSlot(std::int32_t slot, std::int32_t cap) {
  const std::int32_t slotCap = SlotCap(slot);
  if (slotCap <= 0) return false;
  if (cap <= 0) cap = slotCap;
  const std::int32_t level = GetSlotLevel(slot);
  if (level >= cap) return false;
  // A slot at level 4 is priced by row 5. No such row means the table ends here, whatever the cap
  // says.
  const auto* row = GetSlotLevelEntity(slot, level + 1);
  if (!row) return false;
  if (!LootManager::Instance()->HasGold(row->GoldCost)) return false;
  return GetSlotScrolls(slot) >= row->ScrollCost;
}

// --- changes ---

bool EquipManager::EquipItem(std::int32_t slot, std::int64_t itemId) {
  if (!IsSlot(slot)) return false;
  // Item 0 takes off whatever is worn and needs no check. Any other item must belong to this slot
  // and have at least one copy held.
  if (itemId != 0) {
    const auto* item = HeldItem(itemId);
    if (!item || item->Pos != slot || GetEquipCount(itemId) < 1) return false;
  }
  Record().PosEquippedMap().Set(slot, itemId);
  RefreshEquipEnable();
  return true;
}

bool EquipManager::LevelUpSlot(std::int32_t slot) {
  const std::int32_t level = GetSlotLevel(slot);
  // Also turns away a slot for which nothing was ever held: its cap is 0, and even level 0 is not
  // below that.
  if (level >= SlotCap(slot)) return false;
  const auto* row = GetSlotLevelEntity(slot, level + 1);
  if (!row) return false;
  auto* loot = LootManager::Instance();
  // Both prices are checked before either is paid, so a lack of scrolls costs no gold.
  if (!loot->HasGold(row->GoldCost) || GetSlotScrolls(slot) < row->ScrollCost) return false;
  // Gold goes first because spending it can still be refused. The scrolls and the level change
  // only after it succeeds, so a refusal leaves the slot as it was.
  if (!loot->SpendGold(row->GoldCost)) return false;
  auto& record = Record();
  record.PosEquipCurrencyMap().Set(slot, GetSlotScrolls(slot) - row->ScrollCost);
  record.PosEquipLevelMap().Set(slot, level + 1);
  RefreshEquipLevelUp();
  return true;
}

std::int32_t EquipManager::LevelUpSlotRepeatedly(std::int32_t slot, std::int32_t targetLevel) {
  // The cap can be worked out once, since levelling does not change which items are held. With
  // target 10, cap 8 and level 5, at most 3 levels are gained.
  const std::int32_t target = std::min(targetLevel, SlotCap(slot));
  auto* loot = LootManager::Instance();
  auto& record = Record();
  std::int32_t gained = 0;
  for (;;) {
    // Level, price and scrolls are read afresh each turn because the previous turn changed them.
    // Each turn that does not break raises the level by one, so the loop ends at the target at the
    // latest. Levels already paid for are kept when the next one cannot be afforded.
    const std::int32_t level = GetSlotLevel(slot);
    if (level >= target) break;
    const auto* row = GetSlotLevelEntity(slot, level + 1);
    if (!row) break;
    if (!loot->HasGold(row->GoldCost) || GetSlotScrolls(slot) < row->ScrollCost) break;
    if (!loot->SpendGold(row->GoldCost)) break;
    record.PosEquipCurrencyMap().Set(slot, GetSlotScrolls(slot) - row->ScrollCost);
    record.PosEquipLevelMap().Set(slot, level + 1);
    ++gained;
  }
  // One refresh for the whole run instead of one per level.
  if (gained > 0) RefreshEquipLevelUp();
  return gained;
}

// Takes the item off wherever it is worn. The slot's key stays with value 0, the same state
// EquipItem leaves for item 0. Refreshing the badge is left to the merge methods that call this.
void EquipManager::Unequip(std::int64_t itemId) {
  auto& equipped = Record().PosEquippedMap();
  for (auto slot : equipped.Keys()) {
    const auto* id = equipped.Find(slot);
    if (id && *id == itemId) equipped.Set(slot, 0);
  }
}

bool EquipManager::MergeEquip(std::int64_t itemId, std::int64_t& newItemId) {
  // Stays -1 on every refusal, so the caller cannot mistake an old value for a new item.
  newItemId = -1;
  const std::int32_t count = GetEquipCount(itemId);
  if (count < MergeCount) return false;
  const auto* item = HeldItem(itemId);
  if (!item || item->Quality >= MaxQuality) return false;
  // The result keeps slot and suit and rises one quality.
  const auto* target = FindEquipment(item->Pos, item->SuitID, item->Quality + 1);
  if (!target) return false;
  newItemId = target->Id;
  auto& counts = Record().EquipCountMap();
  // The count is set even when it reaches 0 instead of erasing the key, because SlotCap reads the
  // keys to know the highest quality held.
  counts.Set(itemId, count - MergeCount);
  counts.Set(target->Id, GetEquipCount(target->Id) + 1);
  // With exactly MergeCount copies none is left, so a worn one comes off; with one more copy it
  // stays on. The new item is not put on in its place.
  if (count - MergeCount < 1) Unequip(itemId);
  EventDispatcher::OnEquipMerge(1);
  Record().Persist(false);
  RefreshEquipMerge();
  // Needed too because the merge may have emptied a slot that another held item fits.
  RefreshEquipEnable();
  return true;
}

// Merges in passes until nothing more can be merged, and returns what remains of the items it
// made. It ends because every merge moves copies up one quality and items at MaxQuality are not
// merged.
Engine::OrderedMap<std::int64_t, std::int32_t> EquipManager::MergeAllEquips() {
  Engine::OrderedMap<std::int64_t, std::int32_t> made;
  auto& counts = Record().EquipCountMap();
  std::int32_t total = 0;
  for (;;) {
    std::int32_t mergedThisPass = 0;
    for (const auto* item : GetMergeableEquips()) {
      const auto* target = FindEquipment(item->Pos, item->SuitID, item->Quality + 1);
      if (!target) continue;
      // Read again here, because an earlier merge in the same pass may have added copies of this
      // item since the list was taken.
      const std::int32_t count = GetEquipCount(item->Id);
      // All full groups are merged at once: 2 * MergeCount + 1 copies give k = 2 and leave 1.
      const std::int32_t k = count / MergeCount;
      if (k <= 0) continue;
      // Copies this call made and now consumes are no longer "made".
      if (const auto* f = made.Find(item->Id)) {
        // Consumption is charged to the copies made in this call before those held earlier. If 7
        // were made and 6 are used, 1 is still reported; if 2 were made and 6 are used, the entry
        // goes.
        if (MergeCount * k < *f) {
          made.Set(item->Id, *f - MergeCount * k);
        } else {
          made.Erase(item->Id);
        }
      }
      counts.Set(item->Id, count - MergeCount * k);
      counts.Set(target->Id, GetEquipCount(target->Id) + k);
      if (count - MergeCount * k < 1) Unequip(item->Id);
      const auto* already = made.Find(target->Id);
      made.Set(target->Id, k + (already ? *already : 0));
      // Counts merges, including those whose product was merged on, so it can exceed the sum of
      // the counts in made.
      total += k;
      mergedThisPass += k;
    }
    // A target made in this pass may be mergeable itself; a pass that merges nothing ends it.
    if (mergedThisPass == 0) break;
  }
  EventDispatcher::OnEquipMerge(total);
  Record().Persist(false);
  RefreshEquipEnable();
  RefreshEquipMerge();
  return made;
}

// Slot levels restart at 1, not 0, with nothing worn and no scrolls. Clearing the counts removes
// their keys as well, so SlotCap falls back to 0 and no slot can be levelled until an item is held
// again.
void EquipManager::ResetEquipment() {
  auto& record = Record();
  for (std::int32_t slot = 1; slot <= SlotCount; ++slot) {
    record.PosEquipLevelMap().Set(slot, 1);
    record.PosEquippedMap().Set(slot, 0);
    record.PosEquipCurrencyMap().Set(slot, 0);
  }
  record.EquipCountMap().Clear();
}

// --- stats ---

void EquipManager::SumEquipStats(OuterData& bonus, HeroData::EquipStatMap& table,
                                 std::int64_t& suitId) {
  // Bonus and table are added to, not cleared, so the caller decides what they start from; suitId
  // is overwritten. Each worn item brings its slot's level stats and its quality steps, and the
  // suit bonus is worked out once all slots have been counted.
  auto& record = Record();
  std::vector<std::pair<std::int64_t, std::int32_t>> suitCounts;  // first-seen order
  for (const auto& [slot, itemId] : record.PosEquippedMap()) {
    if (itemId < 1) continue;
    const auto* item = HeldItem(itemId);
    if (!item) continue;
    auto seen = std::find_if(suitCounts.begin(), suitCounts.end(), [&](const auto& e) { return e.first == item->SuitID; });
    if (seen == suitCounts.end()) {
      suitCounts.emplace_back(item->SuitID, 1);
    } else {
      ++seen->second;
    }
    // The level belongs to the slot, so swapping items keeps these stats. A slot without a level
    // or a level row just adds none of them; the quality steps still count.
    if (const auto* level = record.PosEquipLevelMap().Find(slot)) {
      if (const auto* row = GetSlotLevelEntity(slot, *level)) {
        bonus.HpMax += static_cast<float>(row->Hp);
        bonus.Attack += static_cast<float>(row->Atk);
        bonus.Defense += static_cast<float>(row->Def);
      }
    }
    if (const auto* ladder = Ladder(item->SuitID, item->Pos)) {
      for (const auto* step : *ladder) {
        // An item has the steps of its own quality and of all lower ones: quality 3 collects steps
        // 1, 2 and 3 but not 4. A QualityStats below 1 means the step has no bonus.
        if (step->Quality > item->Quality || step->QualityStats < 1) continue;
        if (const auto* stat = StatRow(step->QualityStats)) AddLadderStat(*stat, bonus, table);
      }
    }
  }
  suitId = 0;
  auto& suits = Tables().suitById;
  for (const auto& [id, count] : suitCounts) {
    auto suit = suits.find(id);
    // Suits are tried in the order their first item was met, and the first with enough pieces
    // wins. If one needs 3 and has 2 worn, and the next needs 2 and has 2, the second is taken.
    if (suit == suits.end() || count < suit->second->SuitNeedNum) continue;
    // Set before the stat row is looked up, so the suit counts as active even when that row is
    // missing.
    suitId = id;
    // The suit's row always goes to the table, whatever its type.
    if (const auto* stat = StatRow(suit->second->SuitStat)) {
      auto& entry = table[static_cast<EquipStatType>(stat->Type)];
      entry[0] += stat->Stat1;
      entry[1] += stat->Stat2;
    }
    break;
  }
}

// Only the first value is used, and it is added to the run's figures, so repeated calls stack:
// 0.05 applied three times gives 0.15. Types not listed change nothing.
void EquipManager::ApplySpecialEquipStat(InnerData& run, EquipStatType type, std::span<const float> values) {
  if (values.empty()) return;
  const float v = values[0];
  switch (type) {
    case EquipStatType::EndWaveAttackDefenseRate:
      run.AttackRate += v;
      run.DefenseRate += v;
      break;
    case EquipStatType::AttackRateEachKill:
      run.DamageAddition += v;
      break;
    case EquipStatType::HpMaxAttackDefenseRateAfterRogueWhite:
      run.HpMaxRate += v;
      run.AttackRate += v;
      run.DefenseRate += v;
      break;
    default:
      break;
  }
}

std::vector<EquipManager::QualityStat> EquipManager::GetQualityStats(std::int64_t suitId, std::int32_t slot) {
  // The top step stays hidden until the record has an item above TopQualityShownAbove. Keys with a
  // count of zero qualify, so merging that item away does not hide the step again.
  bool showTop = false;
  for (const auto& [id, count] : Record().EquipCountMap()) {
    const auto* item = HeldItem(id);
    if (item && item->Quality > TopQualityShownAbove) {
      showTop = true;
      break;
    }
  }
  std::vector<QualityStat> ladder;
  const auto* items = Ladder(suitId, slot);
  if (!items) return ladder;
  // Sorted as a copy; the ladder in the index keeps its table order.
  std::vector<const EquipmentEntity*> ordered = *items;
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->Quality < b->Quality; });
  for (const auto* item : ordered) {
    if (item->QualityStats <= 0) continue;
    if (item->Quality >= MaxQuality && !showTop) continue;
    if (const auto* stat = StatRow(item->QualityStats)) ladder.emplace_back(item->Quality, stat);
  }
  return ladder;
}

const EquipSuitEntity* EquipManager::GetSuitBonus(std::int64_t suitId, const EquipStatsEntity*& suitStat,
                                                  std::int32_t& equippedCount) {
  suitStat = nullptr;
  equippedCount = 0;
  auto& suits = Tables().suitById;
  auto suit = suits.find(suitId);
  if (suit == suits.end()) return nullptr;
  // Can be null while the suit is still returned, so callers must test the two separately.
  suitStat = StatRow(suit->second->SuitStat);
  // Counts worn pieces and does not compare them with SuitNeedNum; a suit with too few pieces is
  // still returned together with its count.
  for (const auto& [slot, itemId] : Record().PosEquippedMap()) {
    if (itemId <= 0) continue;
    const auto* item = HeldItem(itemId);
    if (item && item->SuitID == suitId) ++equippedCount;
  }
  return suit->second;
}

// --- badges ---

void EquipManager::RefreshEquipEnable() {
  // ExistingInstance is used so that a change to equipment does not create the badge manager; when
  // there is none, the refresh is skipped.
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->RefreshEquipEnable();
}
void EquipManager::RefreshEquipLevelUp() {
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->RefreshEquipLevelUp();
}
void EquipManager::RefreshEquipMerge() {
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->RefreshEquipMerge();
}
