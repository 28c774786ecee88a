// Relation rules of the progression tables: items and loots, equipment, talents, blessings, the
// player's levels and heads, feature unlocks and invitation codes.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CheckerApi.h"
#include "RuleHelpers.h"

namespace {

using RuleHelpers::IdsOf;
using RuleHelpers::RequireSprite;
using RuleHelpers::RequireTag;
using RuleHelpers::RowsById;

// ItemType
constexpr std::int32_t kCurrency = 0;
constexpr std::int32_t kPlainItem = 1;
constexpr std::int32_t kLootItem = 2;
constexpr std::int32_t kEquipmentItem = 3;
constexpr std::int32_t kEquipCurrency = 4;
constexpr std::int32_t kKey = 5;
constexpr std::int32_t kHeroShard = 6;
// This type and the next follow the same rule as kHeroShard: RelatedID must be the id of a hero
// row.
constexpr std::int32_t kHeroLevel7 = 13;
constexpr std::int32_t kHeroLevel1 = 14;

// Also one of the items 1 to 4 that FixedItems requires to be currencies.
constexpr std::int64_t kExpItem = 3;
constexpr std::int64_t kOpeningScoreItem = 203;
constexpr std::int64_t kStarterLoot = 1024;
// loots that the code names: the pass's daily box, the key chests, the starter gift
constexpr std::int64_t kFixedLoots[] = {1018, 1021, 1022, 1023, kStarterLoot};
// items that the run's EpicKey and RareKey equipment stats grant
constexpr std::int64_t kFixedItems[] = {108, 109};

constexpr int kSlots = 6;
constexpr int kQualities = 7;
// Serves as both the upper bound of a talent id and the number of rows a filled talent table must
// have.
constexpr std::int64_t kTalentKinds = 15;  // TalentIdType 1..15
// Feature 0 must have no unlock row, while features 1 to kLastFeature must each have one.
constexpr std::int32_t kBattleFeature = 0;
constexpr std::int32_t kLastFeature = 5;
// The kinds of unlock rule. Each entry of UnlockType is paired with the UnlockNumber at the same
// index, and the kind decides how that number is checked.
constexpr std::int32_t kHaveEquip = 1;
constexpr std::int32_t kReachLevel = 2;
constexpr std::int32_t kPassChapter = 3;

using Group = std::vector<std::vector<std::int64_t>>;

// The five random groups of a loot with their chances.
std::vector<std::pair<const Group*, float>> RandomGroups(const LootEntity& loot) {
  // The pointers lead into the loot passed in, so the result must not outlive it. The order
  // matters as well: LootEntries numbers its messages by position, the first pair being
  // RandomLoot1 and RandomProb1.
  return {{&loot.RandomLoot1, loot.RandomProb1},
          {&loot.RandomLoot2, loot.RandomProb2},
          {&loot.RandomLoot3, loot.RandomProb3},
          {&loot.RandomLoot4, loot.RandomProb4},
          {&loot.RandomLoot5, loot.RandomProb5}};
}

// Every item id a loot can give, nested loots not followed.
std::vector<std::int64_t> ItemsOf(const LootEntity& loot) {
  // Chances and weights are ignored, so an item in a group with chance 0 is still listed, and an
  // item named twice appears twice. Empty entries are skipped to keep entry[0] in bounds;
  // LootEntries reports them by their size.
  std::vector<std::int64_t> items;
  for (const auto& entry : loot.BasicLoot) {
    if (!entry.empty()) items.push_back(entry[0]);
  }
  for (const auto& [group, chance] : RandomGroups(loot)) {
    (void)chance;
    for (const auto& entry : *group) {
      if (!entry.empty()) items.push_back(entry[0]);
    }
  }
  return items;
}

// Works byte by byte on its own copy of the text. The lambda takes unsigned char because
// std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
// become.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The top level needs no row of its own: 19 rows give level 20, and an empty table gives level 1.
// Talents and FeatureUnlocks use this as the upper limit for level requirements.
std::int64_t HighestPlayerLevel(const ContentSet& content) {
  // n rows make levels 1 to n + 1
  return static_cast<std::int64_t>(content.Table<ProtagonistEntities>().Data.size()) + 1;
}

}  // namespace

// -------------------------------------------------------------------------------------- items

CHECK_RULE(FixedItems) {
  // Maps each id to its row rather than just collecting ids, because the type of the row is
  // checked as well as its presence.
  const auto items = RowsById(content.Table<ItemEntities>());
  for (std::int64_t id = 1; id <= 4; ++id) {
    auto item = items.find(id);
    if (item == items.end()) {
      report.Error("Item", "currency item " + std::to_string(id) + " is missing");
    } else if (item->second->Type != kCurrency) {
      report.Error("Item", id, "items 1 to 4 are the currencies: Type must be Currency");
    }
  }
  auto score = items.find(kOpeningScoreItem);
  if (score == items.end()) {
    report.Error("Item", "item 203 (the opening event's score) is missing");
  } else if (score->second->Type != kPlainItem) {
    report.Error("Item", kOpeningScoreItem, "the opening score is counted in the record: Type must be Item");
  }
  // For these items a row is enough; their type is not checked here.
  for (auto id : kFixedItems) {
    if (!items.count(id)) report.Error("Item", "item " + std::to_string(id) + " is missing");
  }
}

CHECK_RULE(ItemRelations) {
  const auto loots = IdsOf(content.Table<LootEntities>());
  const auto equipment = IdsOf(content.Table<EquipmentEntities>());
  const auto heroes = IdsOf(content.Table<HeroEntities>());
  for (const auto& item : content.Table<ItemEntities>().Data) {
    const auto rel = item.RelatedID;
    const auto id = item.Id;
    // The item's type decides which table or range RelatedID refers to. The same number 2 can be a
    // loot, a slot, a key kind or a hero. A type without a case here has its RelatedID left
    // unchecked.
    switch (item.Type) {
      case kLootItem:
        if (!loots.count(rel)) report.Error("Item", id, "RelatedID " + std::to_string(rel) + " is no loot");
        break;
      case kEquipmentItem:
        if (!equipment.count(rel)) report.Error("Item", id, "RelatedID " + std::to_string(rel) + " is no equipment");
        break;
      case kEquipCurrency:
        if (rel < 1 || rel > kSlots) report.Error("Item", id, "RelatedID must be a slot 1 to 6");
        break;
      case kKey:
        if (rel != 1 && rel != 2) report.Error("Item", id, "RelatedID must be key kind 1 or 2");
        break;
      case kHeroShard:
      case kHeroLevel7:
      case kHeroLevel1:
        if (!heroes.count(rel)) report.Error("Item", id, "RelatedID " + std::to_string(rel) + " is no hero");
        break;
      default:
        break;
    }
    if (item.BackColor < 0) report.Error("Item", id, "BackColor is an index from 0");
    RequireTag(content, report, "Item", id, "NameLanguage", item.NameLanguage);
    RequireTag(content, report, "Item", id, "TipsLanguage", item.TipsLanguage);
    RequireSprite(content, report, "Item", id, "Icon", item.Icon);
  }
}

CHECK_RULE(OneShardItemPerHero) {
  // Counts shard items by the hero they point to. A shard item pointing to an unknown hero is
  // counted here too but matches no row in the loop below; ItemRelations reports it.
  std::map<std::int64_t, int> shards;
  for (const auto& item : content.Table<ItemEntities>().Data) {
    if (item.Type == kHeroShard) ++shards[item.RelatedID];
  }
  for (const auto& hero : content.Table<HeroEntities>().Data) {
    // an owned hero's hero item turns into the first shard item of that hero
    if (shards[hero.Id] != 1) {
      report.Error("Hero", hero.Id, "needs exactly one HeroShard item, has " + std::to_string(shards[hero.Id]));
    }
  }
}

CHECK_RULE(GrantedItemsExist) {
  const auto items = IdsOf(content.Table<ItemEntities>());
  for (const auto& loot : content.Table<LootEntities>().Data) {
    // Nested loots need no following, since each loot row gets its own turn in the outer loop.
    for (auto id : ItemsOf(loot)) {
      if (!items.count(id)) report.Error("Loot", loot.Id, "item " + std::to_string(id) + " has no row");
    }
  }
  for (const auto& entry : content.Table<ShopDailyPoolEntities>().Data) {
    if (!items.count(entry.ItemId)) {
      report.Error("ShopDailyPool", entry.Id, "item " + std::to_string(entry.ItemId) + " has no row");
    }
  }
  for (const auto& prize : content.Table<OpeningPrizeEntities>().Data) {
    // The size is tested first so that Reward[0] is read only from a pair.
    if (prize.Reward.size() != 2) {
      report.Error("OpeningPrize", prize.Id, "Reward must be [item, count]");
    } else if (!items.count(prize.Reward[0])) {
      report.Error("OpeningPrize", prize.Id, "item " + std::to_string(prize.Reward[0]) + " has no row");
    }
  }
}

// -------------------------------------------------------------------------------------- loots

CHECK_RULE(FixedLoots) {
  const auto loots = IdsOf(content.Table<LootEntities>());
  for (auto id : kFixedLoots) {
    if (!loots.count(id)) report.Error("Loot", "loot " + std::to_string(id) + " is missing");
  }
}

// Checks the shape of both kinds of entry: basic ones are [item, count], random ones [item, count,
// weight]. Whether the items exist is left to GrantedItemsExist.
CHECK_RULE(LootEntries) {
  for (const auto& loot : content.Table<LootEntities>().Data) {
    for (const auto& entry : loot.BasicLoot) {
      // The size test must come first: short-circuiting keeps entry[1] from being read out of a
      // shorter entry. The values are 64-bit, so the upper bound keeps a count within a 32-bit
      // integer.
      if (entry.size() != 2 || entry[1] <= 0 || entry[1] > std::numeric_limits<std::int32_t>::max()) {
        report.Error("Loot", loot.Id, "BasicLoot entries must be [item, count above 0]");
      }
    }
    int index = 0;
    for (const auto& [group, chance] : RandomGroups(loot)) {
      ++index;
      const std::string name = "RandomLoot" + std::to_string(index);
      if (chance < 0 || chance > 1) report.Error("Loot", loot.Id, "RandomProb" + std::to_string(index) + " must lie in 0..1");
      // An empty group is allowed, but its chance has already been checked above.
      if (group->empty()) continue;
      // A 64-bit sum, as each weight alone may reach the 32-bit maximum: two such weights would
      // already overflow a 32-bit total.
      std::int64_t weights = 0;
      std::set<std::pair<std::int64_t, std::int64_t>> seen;
      for (const auto& entry : *group) {
        if (entry.size() != 3 || entry[1] <= 0 || entry[2] < 0 || entry[2] > std::numeric_limits<std::int32_t>::max()) {
          report.Error("Loot", loot.Id, name + " entries must be [item, count above 0, weight]");
          // A malformed entry adds no weight and is not compared for repeats. A group with nothing
          // but malformed entries therefore also gets the error about having no positive weight.
          continue;
        }
        weights += entry[2];
        // Item and count together identify an entry, and the weight plays no part. [108, 1, 50]
        // and [108, 2, 50] may stand side by side, while [108, 1, 50] and [108, 1, 20] are a
        // repeat.
        if (!seen.insert({entry[0], entry[1]}).second) {
          report.Error("Loot", loot.Id, name + " repeats the entry [" + std::to_string(entry[0]) + ", " +
                                            std::to_string(entry[1]) + "]");
        }
      }
      // Single weights of 0 are accepted as long as another entry has more. Weights 0 and 5 pass;
      // 0 and 0 leave nothing to draw from.
      if (weights <= 0) report.Error("Loot", loot.Id, name + " has no positive weight");
    }
  }
}

// Walks depth first from loot to loot through the loot items they hold. Chances are not
// considered, so a cycle counts even if one of its steps has a chance of 0.
CHECK_RULE(LootsEndWithoutCycles) {
  // loot items roll their loot when granted; a loot that reaches itself never ends
  std::map<std::int64_t, std::int64_t> lootOfItem;
  for (const auto& item : content.Table<ItemEntities>().Data) {
    if (item.Type == kLootItem) lootOfItem[item.Id] = item.RelatedID;
  }
  const auto loots = RowsById(content.Table<LootEntities>());
  std::map<std::int64_t, int> state;  // 1 on the path, 2 done
  std::function<bool(std::int64_t)> visit = [&](std::int64_t id) {
    auto& s = state[id];
    // Meeting a loot that is still on the current path closes a cycle. If loot 10 holds an item
    // for loot 11 and loot 11 one for loot 10, the visit goes 10, 11, 10 and fails here.
    if (s == 1) return false;
    // A finished loot is known to end, so loots shared by several parents are walked once.
    if (s == 2) return true;
    s = 1;
    auto loot = loots.find(id);
    // An id without a row has nothing to follow and counts as ending; ItemRelations reports the
    // dangling RelatedID.
    if (loot != loots.end()) {
      for (auto item : ItemsOf(*loot->second)) {
        auto nested = lootOfItem.find(item);
        // The failure is passed straight up and the loots on the path keep state 1. The outer loop
        // skips loots that already have a state, so the other members of the cycle just found get
        // no second error.
        if (nested != lootOfItem.end() && !visit(nested->second)) return false;
      }
    }
    state[id] = 2;
    return true;
  };
  for (const auto& [id, row] : loots) {
    (void)row;
    if (!state.count(id) && !visit(id)) report.Error("Loot", id, "rolls itself through loot items");
  }
}

// Follows loot items from the starter loot to any depth, since equipment inside a nested loot
// would be granted by the same gift.
CHECK_RULE(StarterGiftSurvivesReset) {
  // the equipment reset runs after the starter gift and would wipe pieces and scrolls
  std::map<std::int64_t, const ItemEntity*> items = RowsById(content.Table<ItemEntities>());
  const auto loots = RowsById(content.Table<LootEntities>());
  std::set<std::int64_t> seen;
  std::function<void(std::int64_t)> walk = [&](std::int64_t lootId) {
    // Each loot is walked once, which also ends the recursion when loots form a cycle. The rules
    // are separate, so this one can't count on LootsEndWithoutCycles having passed.
    if (!seen.insert(lootId).second) return;
    auto loot = loots.find(lootId);
    // A missing loot or item is passed over without an error here; FixedLoots, ItemRelations and
    // GrantedItemsExist cover those.
    if (loot == loots.end()) return;
    for (auto id : ItemsOf(*loot->second)) {
      auto item = items.find(id);
      if (item == items.end()) continue;
      if (item->second->Type == kEquipmentItem || item->second->Type == kEquipCurrency) {
        // The error goes to the starter loot even when a nested loot holds the item; the item id
        // in the message helps find the place.
        report.Error("Loot", kStarterLoot, "the starter gift must hold no equipment or slot scroll (item " +
                                               std::to_string(id) + ")");
      }
      if (item->second->Type == kLootItem) walk(item->second->RelatedID);
    }
  };
  walk(kStarterLoot);
}

CHECK_RULE(SomeLootGrantsExperience) {
  for (const auto& loot : content.Table<LootEntities>().Data) {
    for (auto id : ItemsOf(loot)) {
      // One mention in any loot row settles the rule, whatever its chance or weight.
      if (id == kExpItem) return;
    }
  }
  // An empty table gets no error here, as FixedLoots already reports the loots it lacks.
  if (!content.Table<LootEntities>().Data.empty()) {
    report.Error("Loot", "no loot grants experience (item 3): the player level can never rise");
  }
}

// ---------------------------------------------------------------------------------- equipment

CHECK_RULE(EquipmentLadders) {
  const auto suits = IdsOf(content.Table<EquipSuitEntities>());
  const auto stats = IdsOf(content.Table<EquipStatsEntities>());
  // One ladder for each pair of suit and slot, holding the qualities found there. Being a set, it
  // is sorted, so its ends are the lowest and highest quality.
  std::map<std::pair<std::int64_t, std::int32_t>, std::set<std::int32_t>> ladders;
  for (const auto& row : content.Table<EquipmentEntities>().Data) {
    if (row.Quality < 1 || row.Quality > kQualities) report.Error("Equipment", row.Id, "Quality must be 1 to 7");
    if (row.Pos < 1 || row.Pos > kSlots) report.Error("Equipment", row.Id, "Pos must be a slot 1 to 6");
    if (!suits.count(row.SuitID)) report.Error("Equipment", row.Id, "suit " + std::to_string(row.SuitID) + " has no row");
    // A QualityStats of 0 or less is not looked up, so a row can go without a stat row.
    if (row.QualityStats > 0 && !stats.count(row.QualityStats)) {
      report.Error("Equipment", row.Id, "stat row " + std::to_string(row.QualityStats) + " is missing");
    }
    if (!ladders[{row.SuitID, row.Pos}].insert(row.Quality).second) {
      report.Error("Equipment", row.Id, "its suit and slot already have an item of quality " + std::to_string(row.Quality));
    }
    RequireTag(content, report, "Equipment", row.Id, "NameLanguage", row.NameLanguage);
    RequireSprite(content, report, "Equipment", row.Id, "Image", row.Image);
  }
  // three pieces merge into the next quality of the same ladder: a gap ends merging there
  for (const auto& [key, qualities] : ladders) {
    if (qualities.size() < 2) {
      report.Error("EquipSuit", key.first, "slot " + std::to_string(key.second) + " has a single quality: nothing merges");
      continue;
    }
    // Without gaps, the span from lowest to highest equals the number of qualities. 2, 3, 4 gives
    // 4 - 2 + 1 = 3 and passes; 1, 2, 4 gives 4 against three entries and is reported. A ladder
    // need not start at 1.
    if (*qualities.rbegin() - *qualities.begin() + 1 != static_cast<std::int32_t>(qualities.size())) {
      report.Error("EquipSuit", key.first, "slot " + std::to_string(key.second) + " skips a quality: merging stops there");
    }
  }
}

CHECK_RULE(EquipmentSuitsAndStats) {
  const auto stats = IdsOf(content.Table<EquipStatsEntities>());
  for (const auto& suit : content.Table<EquipSuitEntities>().Data) {
    if (!stats.count(suit.SuitStat)) report.Error("EquipSuit", suit.Id, "stat row " + std::to_string(suit.SuitStat) + " is missing");
    // The upper limit is the number of slots.
    if (suit.SuitNeedNum < 1 || suit.SuitNeedNum > kSlots) report.Error("EquipSuit", suit.Id, "SuitNeedNum must be 1 to 6");
    RequireTag(content, report, "EquipSuit", suit.Id, "SuitLang", suit.SuitLang);
    RequireSprite(content, report, "EquipSuit", suit.Id, "Image", suit.Image);
  }
  for (const auto& stat : content.Table<EquipStatsEntities>().Data) {
    RequireTag(content, report, "EquipStats", stat.Id, "TextLang", stat.TextLang);
  }
}

// Links three tables: the qualities that equipment uses need level caps, and the highest of those
// caps sets how many level rows each slot must have.
CHECK_RULE(EquipmentLevels) {
  std::map<std::int64_t, std::int32_t> caps;
  for (const auto& row : content.Table<EquipMaxLevelEntities>().Data) {
    caps[row.Id] = row.MaxLv;
    if (row.MaxLv < 1) report.Error("EquipMaxLevel", row.Id, "MaxLv must be 1 or more");
  }
  std::int32_t highest = 0;
  std::set<std::int32_t> used;
  for (const auto& row : content.Table<EquipmentEntities>().Data) used.insert(row.Quality);
  // Caps of qualities that no equipment has are left out, so they don't raise the number of level
  // rows required.
  for (auto quality : used) {
    auto cap = caps.find(quality);
    if (cap == caps.end()) {
      report.Error("EquipMaxLevel", "quality " + std::to_string(quality) + " has no level cap");
    } else {
      // With caps 10, 20 and 30 in use, highest becomes 30 and each slot needs rows for levels 1
      // to 30. Without equipment it stays 0 and no level rows are asked for.
      highest = std::max(highest, cap->second);
    }
  }
  std::map<std::int32_t, std::set<std::int32_t>> levels;
  for (const auto& row : content.Table<EquipLevelEntities>().Data) {
    if (row.Pos < 1 || row.Pos > kSlots) report.Error("EquipLevel", row.Id, "Pos must be a slot 1 to 6");
    if (!levels[row.Pos].insert(row.Level).second) {
      report.Error("EquipLevel", row.Id, "slot " + std::to_string(row.Pos) + " has level " + std::to_string(row.Level) + " twice");
    }
    if (row.ScrollCost < 0 || row.GoldCost < 0) report.Error("EquipLevel", row.Id, "a price is negative");
  }
  // every slot starts at level 1 and may climb to the highest cap
  for (std::int32_t slot = 1; slot <= kSlots; ++slot) {
    for (std::int32_t level = 1; level <= highest; ++level) {
      if (!levels[slot].count(level)) {
        report.Error("EquipLevel", "slot " + std::to_string(slot) + " has no row for level " + std::to_string(level));
        // One error per slot is enough: a slot whose rows stop at 20 under a cap of 30 reports
        // level 21 and not the nine after it.
        break;
      }
    }
  }
}

// ------------------------------------------------------------------------------------ talents

CHECK_RULE(Talents) {
  const auto loots = IdsOf(content.Table<LootEntities>());
  const auto top = HighestPlayerLevel(content);
  std::set<std::int64_t> ids;
  // Starts at the maximum so that the first talent replaces it. The cost rows are checked after
  // this loop because they need the final minimum.
  std::int32_t earliest = std::numeric_limits<std::int32_t>::max();
  for (const auto& talent : content.Table<TalentEntities>().Data) {
    ids.insert(talent.Id);
    if (talent.Id < 1 || talent.Id > kTalentKinds) report.Error("Talent", talent.Id, "Id must be a TalentIdType 1 to 15");
    // ExtraReward is optional: 0 or less is not looked up.
    if (talent.ExtraReward > 0 && !loots.count(talent.ExtraReward)) {
      report.Error("Talent", talent.Id, "ExtraReward " + std::to_string(talent.ExtraReward) + " is no loot");
    }
    if (talent.Weight <= 0) report.Error("Talent", talent.Id, "Weight must be above 0");
    if (talent.UnlockNeedLv > top) report.Error("Talent", talent.Id, "UnlockNeedLv lies above the highest player level");
    earliest = std::min(earliest, talent.UnlockNeedLv);
    RequireTag(content, report, "Talent", talent.Id, "NameLanguage", talent.NameLanguage);
    RequireTag(content, report, "Talent", talent.Id, "TipsLanguage", talent.TipsLanguage);
    RequireSprite(content, report, "Talent", talent.Id, "Image", talent.Image);
  }
  // Completeness is asked of a table that has rows; an empty one is not reported as fifteen
  // missing talents.
  if (!content.Table<TalentEntities>().Data.empty()) {
    for (std::int64_t id = 1; id <= kTalentKinds; ++id) {
      if (!ids.count(id)) report.Error("Talent", "talent " + std::to_string(id) + " has no row");
    }
  }
  std::int64_t expected = 1;
  for (const auto& cost : content.Table<TalentCostEntities>().Data) {
    // Compares with the row's position, not with the id before it. Ids 1, 3, 4 report both 3 and
    // 4, since positions 2 and 3 expected other numbers.
    if (cost.Id != expected) report.Error("TalentCost", cost.Id, "draw ids must run 1, 2, ...");
    ++expected;
    if (cost.NeedLevel > top) report.Error("TalentCost", cost.Id, "NeedLevel lies above the highest player level");
    if (cost.NeedGold < 0) report.Error("TalentCost", cost.Id, "NeedGold is negative");
    // a draw with no talent to land on takes no gold and is wasted
    if (cost.NeedLevel < earliest) report.Error("TalentCost", cost.Id, "opens before any talent can be drawn");
  }
}

// ------------------------------------------------------------------------ player and blessing

CHECK_RULE(PlayerLevels) {
  // Row order matters: ids and experience are both checked against the rows before them, and
  // HighestPlayerLevel takes the level from the row count alone.
  const auto& levels = content.Table<ProtagonistEntities>().Data;
  if (levels.empty()) report.Error("Protagonist", "the table has no level");
  std::int64_t expected = 1;
  std::int64_t previous = 0;
  for (const auto& row : levels) {
    if (row.Id != expected) report.Error("Protagonist", row.Id, "level ids must run 1, 2, ...");
    // Starting previous at 0 makes the first row need more than 0. Equal values fail too: with
    // 100, 250, 250 the third row is reported.
    if (row.NeedExp <= previous) report.Error("Protagonist", row.Id, "NeedExp must rise strictly from above 0");
    previous = row.NeedExp;
    ++expected;
  }
}

CHECK_RULE(Heads) {
  const auto heroes = IdsOf(content.Table<HeroEntities>());
  bool direct = false;
  for (const auto& head : content.Table<ProtagonistHeadEntities>().Data) {
    if (head.UnlockType == 1) direct = true;
    // UnlockId is read as a hero id for type 2 only; for other types it is not checked.
    if (head.UnlockType == 2 && !heroes.count(head.UnlockId)) {
      report.Error("ProtagonistHead", head.Id, "UnlockId " + std::to_string(head.UnlockId) + " is no hero");
    }
    RequireSprite(content, report, "ProtagonistHead", head.Id, "Image", head.Image);
  }
  // the default head of a new player is the first one open from the start
  if (!direct) report.Error("ProtagonistHead", "no head of UnlockType 1 (the default head)");
}

CHECK_RULE(FeatureUnlocks) {
  const auto top = HighestPlayerLevel(content);
  // The row count stands for the last chapter number, so with 10 chapters a rule may ask to pass
  // chapter 10, but 11 is an error.
  const auto chapters = static_cast<std::int64_t>(content.Table<RpgChapterEntities>().Data.size());
  std::set<std::int32_t> features;
  for (const auto& row : content.Table<FeatureUnlockEntities>().Data) {
    if (!features.insert(row.FeatureType).second) report.Error("FeatureUnlock", row.Id, "a second row for its feature");
    if (row.FeatureType == kBattleFeature) report.Error("FeatureUnlock", row.Id, "the battle is open from the start");
    if (row.UnlockType.size() != row.UnlockNumber.size()) {
      report.Error("FeatureUnlock", row.Id, "UnlockType and UnlockNumber differ in length");
    }
    std::set<std::int32_t> kinds(row.UnlockType.begin(), row.UnlockType.end());
    // A set drops repeats, so a smaller size means a kind came twice: kinds 2, 2 leave one element
    // against two.
    if (kinds.size() != row.UnlockType.size()) report.Error("FeatureUnlock", row.Id, "a rule kind appears twice");
    // Bounded by both lengths, because lists of different length were reported above but are still
    // walked as far as they pair up.
    for (std::size_t i = 0; i < row.UnlockType.size() && i < row.UnlockNumber.size(); ++i) {
      const auto n = row.UnlockNumber[i];
      if (row.UnlockType[i] == kReachLevel && n > top) {
        report.Error("FeatureUnlock", row.Id, "asks for a player level above the highest");
      }
      if (row.UnlockType[i] == kPassChapter && n >= chapters + 1) {
        report.Error("FeatureUnlock", row.Id, "asks to pass a chapter that does not exist");
      }
      if (row.UnlockType[i] == kHaveEquip && n < 0) report.Error("FeatureUnlock", row.Id, "a negative equipment count");
    }
    RequireTag(content, report, "FeatureUnlock", row.Id, "NameLang", row.NameLang);
    RequireSprite(content, report, "FeatureUnlock", row.Id, "Image", row.Image);
  }
  // The loop starts at 1 because feature 0, the battle, must not have a row.
  for (std::int32_t feature = 1; feature <= kLastFeature; ++feature) {
    if (!features.count(feature)) report.Error("FeatureUnlock", "feature " + std::to_string(feature) + " has no unlock row");
  }
}

CHECK_RULE(Blessings) {
  const auto& rows = content.Table<BlessEntities>().Data;
  if (rows.empty()) report.Error("Bless", "the table has no row: blessings would give no bonus");
  float previous = 0;
  for (const auto& row : rows) {
    if (row.NeedRV < 0) report.Error("Bless", row.Id, "NeedRV is negative");
    // a bonus of 0 or less is not applied at all
    if (!(row.BuffValue > 0)) report.Error("Bless", row.Id, "BuffValue must be above 0");
    // Levels follow row order, and equal values are allowed. With 0.1, 0.2, 0.15 the third row is
    // reported, and the next row is then compared with 0.15.
    if (row.BuffValue < previous) report.Error("Bless", row.Id, "a higher level gives less");
    previous = row.BuffValue;
  }
}

CHECK_RULE(InvitationCodes) {
  const auto loots = IdsOf(content.Table<LootEntities>());
  std::set<std::string> codes;
  for (const auto& row : content.Table<InvitationCodeEntities>().Data) {
    if (row.Code.empty()) report.Error("InvitationCode", row.Id, "Code is empty");
    // codes are compared without regard to case: two that differ only so, only the first works
    if (!codes.insert(Lower(row.Code)).second) report.Error("InvitationCode", row.Id, "the code repeats an earlier one");
    if (!loots.count(row.LootId)) report.Error("InvitationCode", row.Id, "loot " + std::to_string(row.LootId) + " has no row");
  }
}
