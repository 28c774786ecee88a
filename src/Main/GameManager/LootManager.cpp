/*
 * Turns loot rows into item tables by weighted random rolls and books item tables into the player
 * record. The public grants roll first where they start from loot ids, then end in Grant, which
 * walks the table entry by entry, changes the record by item type and builds a second table of
 * what was given. Loot items lead from Grant through GrantNestedLoot back into Grant, with a depth
 * count that ends loops. Rows are reached through id maps built on first use, which point into the
 * tables and do not own them. Counts are added with saturation, and badges are refreshed before
 * the record is persisted at the end of a grant.
 */
#include "Main/GameManager/LootManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "DataProxy/GameDataProxy.h"
#include "Framework/Common/GameConstants.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/CurrencyItemId.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/GameManager/ItemType.h"
#include "Main/GameManager/KeyType.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/RedPointManager.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

std::string IdText(std::int64_t id) { return std::to_string(id); }

// Converting a double outside the int32 range is undefined in C++, so NaN becomes 0 and values
// beyond either end are held at that end. The rest is cut toward zero: 3.9 gives 3 and -3.9 gives
// -3.
std::int32_t Truncate(double value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

// Keeps the low 32 bits and wraps instead of saturating, unlike Truncate: 4294967297 (2^32 + 1)
// becomes 1. Table values within the int32 range pass through unchanged.
std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// A double holds the sum of two int32 values exactly, so the only change Truncate can make is to
// hold it at the limits: 2147483647 + 1 stays 2147483647 and does not turn negative.
std::int32_t Add32(std::int32_t a, std::int32_t b) {
  return Truncate(static_cast<double>(a) + static_cast<double>(b));
}

// An ObservableDictionary entry += count, without the missing-key warning of its indexer.
template <class Map, class K>
void AddTo(Map& map, const K& key, std::int32_t count) {
  // A missing key counts as 0, so the first grant of an id creates its entry.
  const auto* found = map.Find(key);
  map.Set(key, Add32(found ? *found : 0, count));
}

// The badges a grant may have changed, each re-run once at the end of the grant.
enum Badge : unsigned {
  // Each badge is one bit, so the entries of a table can gather them with | and a badge touched by
  // several entries is still set just once.
  BadgeShopBox = 1u << 0,
  BadgeEquipLevelUp = 1u << 1,
  BadgeEquipMerge = 1u << 2,
  BadgeEquipEnable = 1u << 3,
  BadgeHeroLevelUp = 1u << 4,
  BadgeTalentBuy = 1u << 5,
  BadgeBattlePassReward = 1u << 6,
};

// Badges are shown by the menu, which recomputes all of them when it comes up; with no badge
// manager up there is nothing to refresh, and a grant must not bring one up.
void RefreshBadges(unsigned badges) {
  if (badges == 0) return;
  RedPointManager* badgesManager = RedPointManager::ExistingInstance();
  if (!badgesManager) return;
  if (badges & BadgeShopBox) badgesManager->RefreshShopBox();
  if (badges & BadgeEquipLevelUp) badgesManager->RefreshEquipLevelUp();
  if (badges & BadgeEquipMerge) badgesManager->RefreshEquipMerge();
  if (badges & BadgeEquipEnable) badgesManager->RefreshEquipEnable();
  if (badges & BadgeHeroLevelUp) badgesManager->RefreshHeroLevelUp();
  if (badges & BadgeTalentBuy) badgesManager->RefreshTalentBuy();
  if (badges & BadgeBattlePassReward) badgesManager->RefreshBattlePassReward();
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  // Different lengths can't match, and the loop below relies on equal sizes when it indexes both
  // texts with one counter.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127, hence the cast. The comparison goes byte by byte, so it is no
    // full case folding for multi-byte letters.
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

}  // namespace

// The id maps of the three tables. Rows live in the loaded tables, or in the copies of UseTables.
struct LootManager::Tables {
  // Filled by UseTables alone; with the loaded tables these three stay null and the maps point
  // into rows owned elsewhere.
  std::unique_ptr<LootEntities> ownLoot;
  std::unique_ptr<ItemEntities> ownItems;
  std::unique_ptr<InvitationCodeEntities> ownCodes;
  // The full row lists, for searches that need table order or a field other than the id. Unlike
  // the maps they still contain rows with a repeated id.
  const std::vector<ItemEntity>* itemRows = nullptr;
  const std::vector<InvitationCodeEntity>* codeRows = nullptr;
  Engine::OrderedMap<std::int64_t, const LootEntity*> loot;
  Engine::OrderedMap<std::int64_t, const ItemEntity*> items;
  Engine::OrderedMap<std::int64_t, const InvitationCodeEntity*> codes;

  // A second row of one id is a configuration error: reported, and the first row is kept.
  template <class Row>
  static void Index(const char* table, const std::vector<Row>& rows, Engine::OrderedMap<std::int64_t, const Row*>& map) {
    for (const Row& row : rows) {
      // The map stores the address of the row inside its vector, so that vector must not grow,
      // shrink or be replaced while the map is in use.
      if (!map.Insert(row.Id, &row)) {
        DebugUtils::LogError(std::string("LootManager: table ") + table + " has a second row with id " + IdText(row.Id));
      }
    }
  }

  // Keeps pointers to the rows and to the vectors themselves, so all three arguments must outlive
  // this object. Passing a temporary would leave the maps dangling.
  void Build(const LootEntities& lootTable, const ItemEntities& itemTable, const InvitationCodeEntities& codeTable) {
    loot.Clear();
    items.Clear();
    codes.Clear();
    Index("Loot", lootTable.Data, loot);
    Index("Item", itemTable.Data, items);
    Index("InvitationCode", codeTable.Data, codes);
    itemRows = &itemTable.Data;
    codeRows = &codeTable.Data;
  }
};

// Hands only the base part on; tables_ stays null, so the two managers never share or double-own a
// set of maps.
LootManager::LootManager(const LootManager& other) : SingletonComponent<LootManager>(other) {}
LootManager::LootManager() = default;
// Defined here and not in the header because unique_ptr needs the complete Tables type to delete
// it, and the header only declares that type.
LootManager::~LootManager() = default;

void LootManager::Awake() {
  // Rewards are granted in every scene; the manager outlives scene loads.
  DontDestroyOnLoad(gameObject());
  // Builds the maps up front, so duplicate ids are reported at start and not in the middle of a
  // grant. Nothing depends on this call, since each lookup goes through Maps() as well.
  Maps();
}

// Builds the maps on the first call and keeps them. They are not rebuilt afterwards, so rows that
// appear in the loaded tables later are not found by id.
LootManager::Tables& LootManager::Maps() {
  if (!tables_) {
    tables_ = std::make_unique<Tables>();
    EntityManager& entities = EntityManager::InstanceRef();
    tables_->Build(entities.TableOrEmpty<LootEntities>(), entities.TableOrEmpty<ItemEntities>(),
                   entities.TableOrEmpty<InvitationCodeEntities>());
  }
  return *tables_;
}

// Copies first and indexes the copies, so the caller's tables may go away afterwards. The new set
// is complete before it replaces the old one. Row pointers obtained earlier from copied tables
// become invalid with that replacement.
void LootManager::UseTables(const LootEntities& loot, const ItemEntities& items, const InvitationCodeEntities& codes) {
  auto tables = std::make_unique<Tables>();
  tables->ownLoot = std::make_unique<LootEntities>(loot);
  tables->ownItems = std::make_unique<ItemEntities>(items);
  tables->ownCodes = std::make_unique<InvitationCodeEntities>(codes);
  tables->Build(*tables->ownLoot, *tables->ownItems, *tables->ownCodes);
  tables_ = std::move(tables);
}

// ---------------------------------------------------------------------------------------------
// Rolls

std::vector<LootManager::RandomGroup> LootManager::BuildRandomGroups(const LootEntity& row) const {
  // Lists and probabilities are parallel arrays: place g in one belongs to place g in the other.
  const std::vector<std::vector<std::int64_t>>* lists[] = {&row.RandomLoot1, &row.RandomLoot2, &row.RandomLoot3,
                                                           &row.RandomLoot4, &row.RandomLoot5};
  const float probabilities[] = {row.RandomProb1, row.RandomProb2, row.RandomProb3, row.RandomProb4,
                                 row.RandomProb5};
  std::vector<RandomGroup> groups;
  for (std::size_t g = 0; g < 5; ++g) {
    // Empty lists are left out and later groups move up, which decides the index GrantBattleLoot
    // uses for its boosts. With RandomLoot1 empty and RandomLoot2 filled, RandomLoot2 becomes
    // group 0 and takes chanceBoosts[0].
    if (lists[g]->empty()) continue;
    RandomGroup group;
    group.Probability = probabilities[g];
    std::int64_t total = 0;
    for (const auto& entry : *lists[g]) {
      // An entry is item, count, weight in that order: {101, 2, 30} gives two of item 101 with
      // weight 30. A shorter one would be read past its end.
      if (entry.size() < 3) {
        DebugUtils::LogError("LootManager: loot " + IdText(row.Id) + " group " + std::to_string(g + 1) +
                             " has an entry without item, count and weight; skipped");
        continue;
      }
      WeightedItem item{entry[0], Low32(entry[1]), Low32(entry[2])};
      // Only the pair of item and count must be unique. Item 101 x1 and item 101 x5 may stand side
      // by side with their own weights; a second 101 x1 is dropped, even when its weight differs.
      bool repeated = std::any_of(group.ItemWeightMap.begin(), group.ItemWeightMap.end(), [&](const WeightedItem& w) {
        return w.ItemId == item.ItemId && w.Count == item.Count;
      });
      if (repeated) {
        DebugUtils::LogError("LootManager: loot " + IdText(row.Id) + " group " + std::to_string(g + 1) +
                             " names item " + IdText(item.ItemId) + " x" + std::to_string(item.Count) +
                             " twice; the second is ignored");
        continue;
      }
      total += item.Weight;
      group.ItemWeightMap.push_back(item);
    }
    if (total <= 0) {
      DebugUtils::LogError("LootManager: loot " + IdText(row.Id) + " group " + std::to_string(g + 1) +
                           " has no positive weight; it never gives anything");
    }
    // A group is kept even when it has no usable entry or weight, so the groups after it keep
    // their index. PickEntry then returns -1 for it.
    groups.push_back(std::move(group));
  }
  return groups;
}

namespace {

// The index of the entry picked by weight; -1 (nothing) when the weights do not add up to a
// positive total, without drawing.
std::int32_t PickEntry(const LootManager::RandomGroup& group) {
  // Built in the order of ItemWeightMap, so the index drawn from the weights is also the index of
  // the entry.
  std::vector<std::int32_t> weights;
  weights.reserve(group.ItemWeightMap.size());
  // Summed in 64 bits, since several large int32 weights could overflow a 32-bit total.
  std::int64_t total = 0;
  for (const auto& entry : group.ItemWeightMap) {
    weights.push_back(entry.Weight);
    total += entry.Weight;
  }
  if (total <= 0) return -1;
  return RandomUtils::PickWeightedIndex(weights);
}

void AddGold(ItemTable& table, float coefficient, std::int32_t goldMultis) {
  // A coefficient of 1.5 and a GoldMultis of 101 give 151.5, booked as 151. A product of zero or
  // less adds no gold entry at all, while one between 0 and 1 adds an entry with count 0, which
  // Grant later passes over.
  double gold = static_cast<double>(coefficient) * static_cast<double>(goldMultis);
  if (gold > 0.0) LootManager::AddCount(table, static_cast<std::int64_t>(CurrencyItemId::Gold), Truncate(gold));
}

}  // namespace

std::optional<ItemTable> LootManager::RollLoot(std::int64_t lootId, float coefficient) {
  // Settled before the gold is computed, so callers can pass 0 to mean the player's current
  // chapter.
  if (coefficient <= 0.0f) coefficient = CurrentGoldCoefficient();
  const LootEntity* const* found = Maps().loot.Find(lootId);
  if (!found) return std::nullopt;
  const LootEntity& row = **found;

  ItemTable table;
  // Gold goes in first and so leads the table when the row has any; basic gold from the loop below
  // is added to the same entry.
  AddGold(table, coefficient, row.GoldMultis);
  for (const auto& entry : row.BasicLoot) {
    if (entry.size() < 2) {
      DebugUtils::LogError("LootManager: loot " + IdText(row.Id) + " has a basic entry without item and count; skipped");
      continue;
    }
    AddCount(table, entry[0], Low32(entry[1]));
  }
  for (const RandomGroup& group : BuildRandomGroups(row)) {
    // Each group is drawn on its own: first whether it gives anything, then which single entry.
    // One row can therefore yield from none to all of its groups.
    if (!RandomUtils::Chance(group.Probability)) continue;
    std::int32_t index = PickEntry(group);
    if (index < 0) continue;
    const WeightedItem& picked = group.ItemWeightMap[static_cast<std::size_t>(index)];
    AddCount(table, picked.ItemId, picked.Count);
  }
  return table;
}

ItemTable LootManager::RollLootList(std::span<const std::int64_t> lootIds, float coefficient) {
  ItemTable table;
  for (std::int64_t id : lootIds) {
    // Each id is rolled separately, so an id listed twice gets two independent rolls whose counts
    // are summed.
    auto rolled = RollLoot(id, coefficient);
    if (rolled) MergeCounts(table, *rolled);
  }
  return table;
}

// ---------------------------------------------------------------------------------------------
// Grants

ItemTable LootManager::GrantItems(const ItemTable& table, float coefficient) { return Grant(table, coefficient, 0); }

ItemTable LootManager::GrantLoot(std::int64_t lootId, float coefficient) {
  // The coefficient goes to the roll and again to the grant, but gold isn't multiplied twice:
  // Grant uses it only for rolling nested loots.
  auto rolled = RollLoot(lootId, coefficient);
  if (!rolled) {
    DebugUtils::LogError("LootManager: no loot " + IdText(lootId) + "; nothing granted");
    // Still persisted as a grant of nothing: callers mark a claim before granting and count on
    // the grant to store the mark.
    return GrantItems(ItemTable(), coefficient);
  }
  return GrantItems(*rolled, coefficient);
}

ItemTable LootManager::GrantLootList(std::span<const std::int64_t> lootIds, float coefficient) {
  // This pass only reports. RollLootList passes over ids without a row silently, so without it a
  // stale id would leave no trace in the log.
  for (std::int64_t id : lootIds) {
    if (!Maps().loot.Contains(id)) DebugUtils::LogError("LootManager: no loot " + IdText(id) + "; skipped");
  }
  return GrantItems(RollLootList(lootIds, coefficient), coefficient);
}

// The 0 makes the roll use the current gold coefficient.
ItemTable LootManager::GrantStarterLoot() { return GrantLoot(GameConstants::NewPlayerLootId, 0.0f); }

// Rolls all rows into one table and grants it once at the end, so entries of the same item from
// different waves are booked as one sum.
ItemTable LootManager::GrantBattleLoot(std::span<const std::int64_t> lootIds, float coefficient, float goldBonus,
                                       std::span<const float> chanceBoosts,
                                       std::span<const std::int32_t> repeatCounts) {
  ItemTable run;
  for (std::int64_t id : lootIds) {
    const LootEntity* const* found = Maps().loot.Find(id);
    if (!found) {
      DebugUtils::LogError("LootManager: no loot " + IdText(id) + " for the run's rewards; skipped");
      continue;
    }
    const LootEntity& row = **found;
    if (row.LootType != WaveLootType) {
      if (auto rolled = RollLoot(id, coefficient)) MergeCounts(run, *rolled);
      continue;
    }
    // Wave rows are rolled here instead of through RollLoot because the boosts have to act on the
    // single steps of the roll.
    ItemTable wave;
    AddGold(wave, coefficient, row.GoldMultis);
    for (const auto& entry : row.BasicLoot) {
      if (entry.size() < 2) continue;
      std::int32_t count = Low32(entry[1]);
      // The bonus raises only gold listed among the basic loot: 200 gold with a bonus of 0.5
      // becomes 300. The gold from GoldMultis and gold picked from a random group stay as they
      // are.
      if (entry[0] == static_cast<std::int64_t>(CurrencyItemId::Gold)) {
        count = Truncate(static_cast<double>(count) * (static_cast<double>(goldBonus) + 1.0));
      }
      AddCount(wave, entry[0], count);
    }
    std::vector<RandomGroup> groups = BuildRandomGroups(row);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      // Boosts past the end of the array count as 0, which leaves the plain probability. A
      // probability of 0.2 with a boost of 0.5 gives 1.5 * 0.2 = 0.3.
      float boost = i < chanceBoosts.size() ? chanceBoosts[i] : 0.0f;
      double chance = (static_cast<double>(boost) + 1.0) * static_cast<double>(groups[i].Probability);
      if (!RandomUtils::Chance(chance)) continue;
      std::int32_t index = PickEntry(groups[i]);
      if (index < 0) continue;
      std::int32_t repeat = i < repeatCounts.size() ? repeatCounts[i] : 1;
      const WeightedItem& picked = groups[i].ItemWeightMap[static_cast<std::size_t>(index)];
      // The entry is drawn once and then added repeat times, not drawn anew: a pick of 2 pieces
      // with a repeat of 3 gives 6 of the same item.
      for (std::int32_t r = 0; r < repeat; ++r) AddCount(wave, picked.ItemId, picked.Count);
    }
    MergeCounts(run, wave);
  }
  return GrantItems(run, coefficient);
}

// Grant passes its own depth, and each roll is granted one deeper. A top-level grant starts at 0,
// so eight levels of nested loot (depths 0 to 7) are rolled and the ninth is refused.
ItemTable LootManager::GrantNestedLoot(std::int64_t lootId, std::int32_t times, float coefficient, int depth) {
  ItemTable granted;
  if (depth >= MaxLootNesting) {
    DebugUtils::LogError("LootManager: loot " + IdText(lootId) + " nests loots more than " +
                         std::to_string(MaxLootNesting) + " deep; taken for a loop and skipped");
    return granted;
  }
  // Each round rolls afresh, so a count of 3 can give three different results. Each round is also
  // a full Grant, which changes and persists the record before the next roll.
  for (std::int32_t i = 0; i < times; ++i) {
    auto rolled = RollLoot(lootId, coefficient);
    if (!rolled) {
      DebugUtils::LogError("LootManager: a loot item names loot " + IdText(lootId) + ", which has no row; skipped");
      return granted;
    }
    MergeCounts(granted, Grant(*rolled, coefficient, depth + 1));
  }
  return granted;
}

ItemTable LootManager::Grant(const ItemTable& table, float coefficient, int depth) {
  // Settled once here and passed down, so nested loots are rolled with the same value.
  if (coefficient <= 0.0f) coefficient = CurrentGoldCoefficient();
  GameDataProxy& record = Record();
  ItemTable granted;
  unsigned badges = 0;

  // Entries are booked in insertion order, and a later entry sees what earlier ones did to the
  // record.
  for (const auto& [itemId, count] : table) {
    const ItemEntity* const* found = Maps().items.Find(itemId);
    if (!found) {
      DebugUtils::LogError("LootManager: no item " + IdText(itemId) + "; " + std::to_string(count) + " skipped");
      continue;
    }
    const ItemEntity& item = **found;
    // Any stored number survives the cast, since the enum has a fixed underlying type; a value
    // without a case ends in the default branch below.
    const auto type = static_cast<ItemType>(item.Type);
    // For the excluded types the count is not a quantity to add: flags and hero items take effect
    // whatever it says, and loot items use it as a number of rolls with a check of their own.
    const bool countsUp = type != ItemType::Loot && type != ItemType::NoAds && type != ItemType::SpeedUpUnlock &&
                          type != ItemType::BlessingFree && type != ItemType::HeroLevel7 &&
                          type != ItemType::HeroLevel1;
    // A count of nothing changes nothing and is not shown.
    if (countsUp && count == 0) continue;

    switch (type) {
      case ItemType::Currency:
        // Currencies are told apart by the item id itself; RelatedID plays no part here.
        switch (static_cast<CurrencyItemId>(itemId)) {
          case CurrencyItemId::Diamond:
            record.SetDiamond(Add32(record.Diamond(), count));
            AddCount(granted, itemId, count);
            break;
          case CurrencyItemId::Gold:
            record.SetGold(Add32(record.Gold(), count));
            AddCount(granted, itemId, count);
            badges |= BadgeHeroLevelUp | BadgeEquipLevelUp | BadgeTalentBuy;
            break;
          case CurrencyItemId::Exp:
            record.SetExp(Add32(record.Exp(), count));
            AddCount(granted, itemId, count);
            // Receives no amount, so the new Exp has to be in the record before this call.
            ProtagonistManager::Instance()->ApplyPlayerLevelUps();
            break;
          case CurrencyItemId::BattlePassExp: {
            // A build without pass periods has nowhere to keep it.
            std::int64_t period = BattlePassManager::Instance()->GetCurrentPeriod();
            if (period <= 0) break;
            BattlePassManager::Instance()->AddPassExp(period, count);
            AddCount(granted, itemId, count);
            badges |= BadgeBattlePassReward;
            break;
          }
          default:
            // A currency nothing keeps.
            break;
        }
        break;

      case ItemType::Item:
        AddTo(record.ItemCountMap(), itemId, count);
        AddCount(granted, itemId, count);
        break;

      case ItemType::Loot:
        // The granted table gets the contents of the loot and not the loot item, so the popup
        // shows what came out of it.
        if (count > 0) MergeCounts(granted, GrantNestedLoot(item.RelatedID, count, coefficient, depth));
        break;

      case ItemType::Equipment:
        if (!EquipManager::Instance()->GetEquipment(item.RelatedID)) {
          DebugUtils::LogError("LootManager: item " + IdText(itemId) + " names equipment " + IdText(item.RelatedID) +
                               ", which has no row; skipped");
          break;
        }
        // The record counts equipment by RelatedID while the granted table lists the item id;
        // mixing up the two would book an id of the other table. The row check above keeps unknown
        // equipment out of the record.
        AddTo(record.EquipCountMap(), item.RelatedID, count);
        AddCount(granted, itemId, count);
        FeatureManager::Instance()->CheckFeatureUnlocks();
        badges |= BadgeEquipEnable | BadgeEquipLevelUp | BadgeEquipMerge;
        break;

      case ItemType::EquipCurrency: {
        std::int32_t slot = Low32(item.RelatedID);
        // Slots are numbered from 1 to SlotCount inclusive, so 0 is refused like any other number
        // outside that range.
        if (slot < 1 || slot > EquipManager::SlotCount) {
          DebugUtils::LogError("LootManager: item " + IdText(itemId) + " names slot " + std::to_string(slot) +
                               ", which does not exist; skipped");
          break;
        }
        AddTo(record.PosEquipCurrencyMap(), slot, count);
        AddCount(granted, itemId, count);
        badges |= BadgeEquipLevelUp;
        break;
      }

      case ItemType::Key:
        // Key kinds and record fields carry different names: a Normal key is counted in
        // RareKeyNumber and a Rare key in EpicKeyNumber.
        switch (static_cast<KeyType>(Low32(item.RelatedID))) {
          case KeyType::Normal:
            // A negative stored number is taken as 0 before adding, so -1 plus 2 keys gives 2 and
            // not 1.
            record.SetRareKeyNumber(Add32(std::max(record.RareKeyNumber(), 0), count));
            AddCount(granted, itemId, count);
            badges |= BadgeShopBox;
            break;
          case KeyType::Rare:
            record.SetEpicKeyNumber(Add32(std::max(record.EpicKeyNumber(), 0), count));
            AddCount(granted, itemId, count);
            badges |= BadgeShopBox;
            break;
          default:
            DebugUtils::LogError("LootManager: item " + IdText(itemId) + " is a key of unknown kind " +
                                 IdText(item.RelatedID) + "; skipped");
            break;
        }
        break;

      case ItemType::HeroShard:
        if (!HeroManager::Instance()->GetHero(item.RelatedID)) {
          DebugUtils::LogError("LootManager: item " + IdText(itemId) + " names hero " + IdText(item.RelatedID) +
                               ", which has no row; skipped");
          break;
        }
        AddTo(record.UnlockedHeroShardMap(), item.RelatedID, count);
        AddCount(granted, itemId, count);
        badges |= BadgeHeroLevelUp;
        break;

      case ItemType::RandomHeroShard: {
        // The keys of the shard map serve as the list of owned heroes.
        std::vector<std::int64_t> heroes = record.UnlockedHeroShardMap().Keys();
        if (heroes.empty()) {
          DebugUtils::LogError("LootManager: item " + IdText(itemId) + " needs an owned hero and there is none; skipped");
          break;
        }
        // One draw decides for the whole count: 10 random shards all go to a single hero. The
        // granted table still names the random item, not the hero.
        AddTo(record.UnlockedHeroShardMap(), RandomUtils::PickElement(heroes), count);
        AddCount(granted, itemId, count);
        badges |= BadgeHeroLevelUp;
        break;
      }

      case ItemType::HeroLevelUpMedal:
        record.SetHeroLevelUpMedal(Add32(record.HeroLevelUpMedal(), count));
        AddCount(granted, itemId, count);
        badges |= BadgeHeroLevelUp;
        break;

      case ItemType::HeroUnlockCurrency: {
        record.SetHeroUnlockCurrency(Add32(record.HeroUnlockCurrency(), count));
        AddCount(granted, itemId, count);
        HeroManager* heroes = HeroManager::Instance();
        // At most one hero per entry, whatever is left over.
        if (const HeroEntity* next = heroes->NextLockedHero()) {
          // Compared after the grant was added, so earlier savings count. With 90 held, 130
          // granted and a cost of 100, the total of 220 unlocks one hero and leaves 120, even if
          // that would pay for the next.
          if (record.HeroUnlockCurrency() >= next->CurrencyCost) {
            record.SetHeroUnlockCurrency(record.HeroUnlockCurrency() - next->CurrencyCost);
            heroes->UnlockHero(next->Id, 1);
          }
        }
        break;
      }

      // A flag set again is still listed: the reward popup and the purchase flow show what
      // the table gave, whatever the player held before.
      case ItemType::NoAds:
        // Kept by the profile manager and not set through the record here.
        Framework::ProfileManager::Instance()->SetAdFreeForever(true);
        AddCount(granted, itemId, count);
        break;

      case ItemType::SpeedUpUnlock:
        InGameManager::Instance()->UnlockSpeedUp();
        AddCount(granted, itemId, count);
        break;

      case ItemType::BlessingFree:
        BlessingManager::Instance()->GrantFreeBlessing();
        AddCount(granted, itemId, count);
        break;

      case ItemType::HeroLevel7:
      case ItemType::HeroLevel1: {
        HeroManager* heroes = HeroManager::Instance();
        const std::int64_t hero = item.RelatedID;
        if (!heroes->GetHero(hero)) {
          DebugUtils::LogError("LootManager: item " + IdText(itemId) + " names hero " + IdText(hero) +
                               ", which has no row; skipped");
          break;
        }
        // A locked hero is unlocked at level 7 or 1, depending on the type, and the hero item
        // itself is listed. For an owned one the shard item and its shards are listed in its
        // place, so both types give the same then.
        if (!heroes->IsHeroUnlocked(hero)) {
          heroes->UnlockHero(hero, type == ItemType::HeroLevel7 ? 7 : 1);
          AddCount(granted, itemId, count);
          break;
        }
        auto [shardItem, shards] = FindHeroShardItem(hero);
        if (shardItem <= 0) break;
        AddCount(granted, shardItem, shards);
        // Refreshes the hero badge itself, so no bit is set here.
        AddHeroShards(hero, shards);
        break;
      }

      default:
        DebugUtils::LogError("LootManager: item " + IdText(itemId) + " has unknown type " + std::to_string(item.Type) +
                             "; skipped");
        break;
    }
  }

  // Runs after the loop, so the badges are computed from the final counts of this table.
  RefreshBadges(badges);
  // Reached even when the table is empty or every entry was skipped. GrantLoot and
  // RedeemInvitationCode rely on that to store a mark set before the grant.
  record.Persist(true);
  return granted;
}

// ---------------------------------------------------------------------------------------------
// Item tables

void LootManager::AddCount(ItemTable& table, std::int64_t itemId, std::int32_t count) {
  // An id already present keeps its place and its count grows; a new id goes to the end. This
  // preserves the insertion order that the popup and Grant follow.
  std::int32_t* existing = table.Find(itemId);
  if (existing) {
    *existing = Add32(*existing, count);
  } else {
    table.Insert(itemId, count);
  }
}

void LootManager::MergeCounts(ItemTable* target, const ItemTable* source) {
  if (!target || !source) return;
  for (const auto& [itemId, count] : *source) AddCount(*target, itemId, count);
}

std::optional<ItemTable> LootManager::CopyCounts(const ItemTable* table) {
  // No table and an empty table stay distinct: the first gives no value, the second an empty copy.
  if (!table) return std::nullopt;
  return *table;
}

std::optional<ItemTable> LootManager::CombineCounts(const ItemTable* first, const ItemTable* second) {
  // Two missing tables give no value. Otherwise {1: 5} with {1: 3, 2: 4} becomes {1: 8, 2: 4}, and
  // the inputs stay unchanged.
  if (!first) return CopyCounts(second);
  ItemTable combined = *first;
  MergeCounts(&combined, second);
  return combined;
}

// ---------------------------------------------------------------------------------------------
// Items and shards

const ItemEntity* LootManager::GetItem(std::int64_t itemId) {
  if (const ItemEntity* const* found = Maps().items.Find(itemId)) return *found;
  DebugUtils::LogError("LootManager: no item " + IdText(itemId));
  return nullptr;
}

const LootEntity* LootManager::GetLoot(std::int64_t lootId) {
  const LootEntity* const* found = Maps().loot.Find(lootId);
  // A missing row is not reported here, unlike in GetItem, so the caller has to handle null.
  return found ? *found : nullptr;
}

std::pair<std::int64_t, std::int32_t> LootManager::FindHeroShardItem(std::int64_t heroId) {
  // Walks the rows and not the id map because the search is by type and RelatedID. It is linear in
  // the size of the item table.
  for (const ItemEntity& item : *Maps().itemRows) {
    if (static_cast<ItemType>(item.Type) == ItemType::HeroShard && item.RelatedID == heroId) {
      return {item.Id, OwnedHeroShardCount};
    }
  }
  // The shard count is filled in even without a match, so callers must test the item id, as Grant
  // does, before using it.
  return {0, OwnedHeroShardCount};
}

// Neither checks that the hero has a row nor persists; Grant does both around its call, and other
// callers have to see to it themselves.
void LootManager::AddHeroShards(std::int64_t heroId, std::int32_t count) {
  AddTo(Record().UnlockedHeroShardMap(), heroId, count);
  RefreshBadges(BadgeHeroLevelUp);
}

// ---------------------------------------------------------------------------------------------
// Currencies

std::int32_t LootManager::GetGold() const { return Record().Gold(); }
std::int32_t LootManager::GetDiamonds() const { return Record().Diamond(); }
bool LootManager::HasGold(std::int32_t amount) const { return GetGold() >= amount; }
bool LootManager::HasDiamonds(std::int32_t amount) const { return GetDiamonds() >= amount; }

bool LootManager::SpendGold(std::int32_t amount) {
  // A negative price would pay the player.
  if (amount < 0) {
    DebugUtils::LogError("LootManager: refused to spend a negative amount of gold (" + std::to_string(amount) + ")");
    return false;
  }
  // With the amount known to be between 0 and the gold held, the subtraction below can neither
  // overflow nor leave a negative balance. An amount of 0 succeeds.
  if (!HasGold(amount)) return false;
  Record().SetGold(GetGold() - amount);
  RefreshBadges(BadgeEquipLevelUp | BadgeTalentBuy);
  return true;
}

// Follows the same rules as SpendGold but refreshes no badge, just as a diamond grant sets none.
bool LootManager::SpendDiamonds(std::int32_t amount) {
  if (amount < 0) {
    DebugUtils::LogError("LootManager: refused to spend a negative amount of diamonds (" + std::to_string(amount) + ")");
    return false;
  }
  if (!HasDiamonds(amount)) return false;
  Record().SetDiamond(GetDiamonds() - amount);
  return true;
}

float LootManager::CurrentGoldCoefficient() { return ChapterManager::Instance()->GetGoldCoefficient(); }

// ---------------------------------------------------------------------------------------------
// Invitation codes

const InvitationCodeEntity* LootManager::FindInvitationCode(const std::string& text) {
  // The first match in table order wins. The whole text is compared, so extra spaces around a
  // typed code prevent a match.
  for (const InvitationCodeEntity& code : *Maps().codeRows) {
    if (EqualsIgnoreCase(code.Code, text)) return &code;
  }
  return nullptr;
}

std::int32_t LootManager::GetInvitationCodeUses(const InvitationCodeEntity* code) const {
  // Keeps "no such code" (-1) apart from "known but unused" (0), which is also the answer for a
  // code the record has no entry for.
  if (!code) return -1;
  const std::int32_t* uses = Record().InvitationCodeCountMap().Find(code->Id);
  return uses ? *uses : 0;
}

std::optional<ItemTable> LootManager::RedeemInvitationCode(const InvitationCodeEntity* code) {
  // No value means refused. A code whose loot has no row still returns an empty table and counts
  // as redeemed.
  if (!code || GetInvitationCodeUses(code) > 0) return std::nullopt;
  // Counted first: whatever happens to the loot, the code is spent once.
  Record().InvitationCodeCountMap().Set(code->Id, 1);
  // GrantLoot persists the record even when it finds no loot row, which stores the use set just
  // above.
  return GrantLoot(code->LootId, 0.0f);
}
