// Relations of the shop, battle-pass and activity tables.
#include <algorithm>
#include <cstdint>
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

// The pass calendar must start no later than this and its last (open-ended) period no earlier,
// so that every month up to the end of 2028 has a period of its own.
const Engine::DateTime kCalendarFirstStart(2026, 1, 1);
// The ActivityCalendar rule uses this date too: a fixed window that does not repeat has to reach
// it. Moving it shifts both the pass calendar and the activity calendar, and the messages that
// spell the year out need the same edit.
const Engine::DateTime kCalendarLastStart(2029, 1, 1);
// Bounds of one pass period, in days: shorter ones leave no time for the tasks, longer ones are
// holes in the calendar.
constexpr double kMinPeriodDays = 7.0;
// Both bounds are inclusive in PassPeriods: a gap of exactly 7.0 or exactly 62.0 days passes.
constexpr double kMaxPeriodDays = 62.0;
// Batch sizes of the pass tasks (Free + Silver + Diamond): with fewer pools paid slots stay empty.
constexpr std::size_t kDailyTaskBatch = 4 + 1 + 2;
// The sums come to 7 and 9. PassTasks compares them with the number of distinct Pool values, not
// with the number of task rows, so many rows sharing a pool count once.
constexpr std::size_t kPeriodicTaskBatch = 4 + 2 + 3;
// The daily shop has six cells; an entrant list has at most six places (the player and five).
constexpr std::size_t kDailyCells = 6;
// Upper limit of RobotCount. Together with the player it gives the six places above, and it is why
// a rank reward may go up to RobotCount + 1.
constexpr std::int32_t kMaxRobots = 5;
// Row ids of activity content are the low part of a record uid (id + (activity - 1) * 10000).
constexpr std::int64_t kActivityRowIdLimit = 10000;
// Drives the Day range check and the loop that wants a task and a pack for each day. The messages
// spell "1 to 5" as plain text, so a new value means editing them as well.
constexpr int kOpeningDays = 5;
constexpr std::int32_t kMinOpeningDurationDays = 5;
constexpr std::int32_t kMinRoadSteps = 6;
// Item id whose guaranteed count is summed in OpeningEvent to see whether the prizes can be
// reached.
constexpr std::int64_t kOpeningScoreItem = 203;
constexpr int kEquipSlots = 6;

// Compared with ItemEntity::Type. The enum is unscoped, so the names convert to std::int32_t and
// can be passed to GivesType without a cast; the numbers have to match those in the item table.
enum ItemTypeValue : std::int32_t {
  kItemCurrency = 0,
  kItemHeroShard = 6,
  kItemHeroLevelUpMedal = 8,
  kItemHeroUnlockCurrency = 9,
  kItemNoAds = 10,
  kItemSpeedUpUnlock = 11,
  kItemBlessingFree = 12,
  kItemHeroLevel7 = 13,
  kItemHeroLevel1 = 14,
};
// ShopPurchaseRows accepts the range from the first to the last name, so the values must stay
// contiguous. A kind added after kRewardActivity also needs that range check widened.
enum RewardTypeValue : std::int32_t { kRewardDiamond = 1, kRewardPackage = 2, kRewardBattlePass = 3, kRewardActivity = 4 };
// Order matters here: values 2 to 4 are treated as one block of hero packages, and ShopPackageRows
// loops from the first to the last value to see that each type has a package.
enum PackageTypeValue : std::int32_t { kPackageNormal = 1, kPackageHeroLevelUp = 2, kPackageHeroUnlock = 3, kPackageHeroUnlockLimited = 4 };
constexpr std::int64_t kDiamondItem = 1;

// Works on maps whose mapped type is a pointer, such as those RowsById returns here. An unknown id
// gives nullptr and, unlike operator[], leaves the map unchanged, so it also works on const maps.
// Callers test the result before they use it.
template <class Map>
const typename Map::mapped_type Find(const Map& map, std::int64_t id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

// The 64-bit parameter lets 32-bit columns widen without a cast. Callers with a std::size_t cast
// it explicitly.
std::string Str(std::int64_t v) { return std::to_string(v); }

// What the checks need to know about the loots and items of the build.
struct LootFacts {
  // Holds pointers to rows, not copies. The rules that need these facts build a LootFacts as a
  // local, so it lives no longer than the content set it was built from.
  std::map<std::int64_t, const LootEntity*> loots;
  std::map<std::int64_t, const ItemEntity*> items;

  explicit LootFacts(const ContentSet& content)
      : loots(RowsById(content.Table<LootEntities>())), items(RowsById(content.Table<ItemEntities>())) {}

  const LootEntity* Loot(std::int64_t id) const { return Find(loots, id); }
  const ItemEntity* Item(std::int64_t id) const { return Find(items, id); }

  // Every roll gives at least one entry: the screens show the first entry of a roll.
  static bool AlwaysGives(const LootEntity& loot) {
    // A basic entry or a gold multiplier does not depend on chance, so the random groups need no
    // look.
    if (!loot.BasicLoot.empty() || loot.GoldMultis > 0) return true;
    // Pairs each random list with its probability so that one loop can judge all five. The lists
    // are held by pointer to avoid copying nested vectors.
    const std::pair<const std::vector<std::vector<std::int64_t>>*, float> groups[] = {
        {&loot.RandomLoot1, loot.RandomProb1}, {&loot.RandomLoot2, loot.RandomProb2},
        {&loot.RandomLoot3, loot.RandomProb3}, {&loot.RandomLoot4, loot.RandomProb4},
        {&loot.RandomLoot5, loot.RandomProb5}};
    for (const auto& [group, prob] : groups) {
      // One group has to be certain by itself. A filled group with probability 1.0 is enough,
      // while an empty list gives nothing even at 1.0.
      if (!group->empty() && prob >= 1.0f) return true;
    }
    // Chances are not added up: two filled groups at 0.9 each can still both miss in the same
    // roll, so such a loot ends here.
    return false;
  }
  // A filled random list disqualifies the loot even if its probability is 0, because the
  // probabilities are not read. The diamond offers use this together with a size check to demand
  // one fixed entry.
  static bool OnlyBasic(const LootEntity& loot) {
    return loot.GoldMultis <= 0 && loot.RandomLoot1.empty() && loot.RandomLoot2.empty() &&
           loot.RandomLoot3.empty() && loot.RandomLoot4.empty() && loot.RandomLoot5.empty();
  }
  // The count of one item that every roll of the loot gives.
  static std::int64_t BasicCount(const LootEntity& loot, std::int64_t item) {
    // Basic entries are [item, count], and repeated entries of the same item add up: [203, 10] and
    // [203, 5] give 15 for item 203. Random groups are left out, so the result is what a roll
    // gives without luck.
    std::int64_t sum = 0;
    for (const auto& e : loot.BasicLoot) {
      if (e.size() >= 2 && e[0] == item) sum += e[1];
    }
    return sum;
  }
  // True when every roll gives an item of the type (and, with related >= 0, that RelatedID).
  bool GivesType(const LootEntity& loot, std::int32_t type, std::int64_t related = -1) const {
    // Looks at the basic entries alone, since a random group may miss. With related left at -1 the
    // RelatedID is ignored; with related = 5 a shard entry counts only if its item has RelatedID
    // 5.
    for (const auto& e : loot.BasicLoot) {
      // The size test must come first, as e[1] does not exist in a shorter entry. An entry with a
      // count of 0 or less hands out nothing and proves nothing.
      if (e.size() < 2 || e[1] <= 0) continue;
      const ItemEntity* item = Item(e[0]);
      // An entry naming an unknown item is passed over here, because Item returned nullptr for it.
      if (item && item->Type == type && (related < 0 || item->RelatedID == related)) return true;
    }
    return false;
  }

  // A reward column: the loot must exist and, where a screen shows the first entry of a roll,
  // give something on every roll.
  void Require(Report& report, const std::string& table, std::int64_t rowId, const std::string& column,
               std::int64_t lootId, bool shown) const {
    // The two errors exclude each other: the check for an empty roll reads the loot and so runs
    // only once it was found. With shown = false, existence is all that is asked.
    const LootEntity* loot = Loot(lootId);
    if (!loot) {
      report.Error(table, rowId, column + " " + Str(lootId) + " is not a loot");
    } else if (shown && !AlwaysGives(*loot)) {
      report.Error(table, rowId, column + " " + Str(lootId) + " can roll nothing, but its first entry is shown");
    }
  }
};

}  // namespace

// ---------------------------------------------------------------- store catalogue

CHECK_RULE(ShopPurchaseRows) {
  const LootFacts facts(content);
  // The bool returned by insert exposes a duplicate, so the error lands on the later row in table
  // order. Empty ids are caught before the insert and are not reported as duplicates of each
  // other.
  std::set<std::string> products;
  for (const auto& row : content.Table<PurchaseEntities>().Data) {
    if (row.ProductId.empty()) {
      report.Error("Purchase", row.Id, "ProductId is empty");
    } else if (!products.insert(row.ProductId).second) {
      report.Error("Purchase", row.Id, "ProductId \"" + row.ProductId + "\" is used by another purchase");
    }
    // An empty NameLanguage is accepted; the tag is looked up only when one is given.
    if (!row.NameLanguage.empty()) RequireTag(content, report, "Purchase", row.Id, "NameLanguage", row.NameLanguage);
    if (row.ProductType < 0 || row.ProductType > 2) report.Error("Purchase", row.Id, "ProductType is not a ProductType");
    if (row.RewardType < kRewardDiamond || row.RewardType > kRewardActivity) {
      report.Error("Purchase", row.Id, "RewardType is not a RewardType");
    }
    // A pass tier is recorded by the pass itself; every other product grants its loot.
    if (row.LootId != 0 || row.RewardType != kRewardBattlePass) {
      // LootId 0 is let through for a pass tier alone. A pass tier that does name a loot has it
      // checked like the other kinds.
      facts.Require(report, "Purchase", row.Id, "LootId", row.LootId, true);
    }
  }
}

// Every product is sold by exactly one thing of its own kind (pass tiers may be shared by
// periods), and grants what its seller shows.
CHECK_RULE(ShopPurchaseSellers) {
  const LootFacts facts(content);
  const auto purchases = RowsById(content.Table<PurchaseEntities>());
  // Purchase id to the rows that sell it, written as "Table id". The text goes into messages, and
  // the last loop also reads the table name back from its start.
  std::map<std::int64_t, std::vector<std::string>> sellers;

  // Registers one seller and compares it with its purchase. A lootId of -1 means the row shows no
  // loot of its own and skips that comparison; 0 is compared like other ids. For example, a
  // package showing loot 500 whose purchase grants loot 501 is an error.
  auto sold = [&](const std::string& table, std::int64_t rowId, const std::string& column, std::int64_t purchaseId,
                  std::int32_t rewardType, std::int64_t lootId) {
    // Recorded before the checks, so a seller of the wrong kind still counts as a seller and its
    // purchase is not also reported as sold nowhere.
    sellers[purchaseId].push_back(table + " " + Str(rowId));
    const PurchaseEntity* p = Find(purchases, purchaseId);
    if (!p) {
      report.Error(table, rowId, column + " " + Str(purchaseId) + " is not a purchase");
      // The checks below read the purchase, so an unknown id has to end here.
      return;
    }
    if (p->RewardType != rewardType) {
      report.Error(table, rowId, column + " " + Str(purchaseId) + " has RewardType " + Str(p->RewardType) +
                                     ", expected " + Str(rewardType));
    }
    if (lootId >= 0 && p->LootId != lootId) {
      report.Error(table, rowId, column + " " + Str(purchaseId) + " grants loot " + Str(p->LootId) +
                                     " but this row shows loot " + Str(lootId));
    }
  };

  for (const auto& row : content.Table<ShopPackageEntities>().Data) {
    sold("ShopPackage", row.Id, "PurchaseId", row.PurchaseId, kRewardPackage, row.LootId);
  }
  for (const auto& row : content.Table<ShopDiamondEntities>().Data) {
    // Rows with limit > 0 are the rewarded-video steps checked in ShopDiamondRows. They need no
    // purchase, so PurchaseID is not read for them.
    if (row.limit > 0) continue;
    // The offer shows a number of diamonds, not a loot id, so the loot comparison is switched off
    // with -1 and the loot content is compared below.
    sold("ShopDiamond", row.Id, "PurchaseID", row.PurchaseID, kRewardDiamond, -1);
    const PurchaseEntity* p = Find(purchases, row.PurchaseID);
    // Stays null when the purchase or its loot is missing, which skips the content check; the
    // missing purchase has already been reported by sold.
    const LootEntity* loot = p ? facts.Loot(p->LootId) : nullptr;
    // One basic entry, no gold and no random group. With Diamond = 500, a loot of [1, 500] passes,
    // while [1, 400] plus [1, 100] fails although it sums to 500, because it has two entries.
    if (loot && !(LootFacts::OnlyBasic(*loot) && loot->BasicLoot.size() == 1 &&
                  LootFacts::BasicCount(*loot, kDiamondItem) == row.Diamond)) {
      report.Error("ShopDiamond", row.Id, "the loot of purchase " + Str(row.PurchaseID) + " must give exactly " +
                                              Str(row.Diamond) + " diamonds, as the offer shows");
    }
  }
  for (const auto& row : content.Table<BattlePassEntities>().Data) {
    sold("BattlePass", row.Id, "Vip1PurchaseId", row.Vip1PurchaseId, kRewardBattlePass, -1);
    sold("BattlePass", row.Id, "Vip2PurchaseId", row.Vip2PurchaseId, kRewardBattlePass, -1);
    // Needs its own check: the last loop lets a pass purchase have several BattlePass sellers, so
    // a purchase shared by both tiers of one row would go unnoticed there.
    if (row.Vip1PurchaseId == row.Vip2PurchaseId) {
      report.Error("BattlePass", row.Id, "the silver and diamond tiers share one purchase");
    }
  }
  for (const auto& row : content.Table<OpeningPackEntities>().Data) {
    // A pack without a PurchaseId is free or priced in diamonds and has no store product to
    // compare.
    if (row.PurchaseId > 0) sold("OpeningPack", row.Id, "PurchaseId", row.PurchaseId, kRewardActivity, row.LootId);
  }
  for (const auto& row : content.Table<AscendantRoadEntities>().Data) {
    if (row.PurchaseId > 0) sold("AscendantRoad", row.Id, "PurchaseId", row.PurchaseId, kRewardActivity, row.LootId);
  }

  // Has to run after all the tables above have registered their sellers; otherwise products would
  // be reported as sold nowhere.
  for (const auto& [id, p] : purchases) {
    auto it = sellers.find(id);
    if (it == sellers.end()) {
      report.Error("Purchase", id, "is sold nowhere");
      continue;
    }
    if (p->RewardType == kRewardBattlePass) {
      for (const auto& s : it->second) {
        // rfind with position 0 is a starts-with test. The prefix must match the table name passed
        // to sold, including the space that follows it.
        if (s.rfind("BattlePass ", 0) != 0) report.Error("Purchase", id, "a pass tier is also sold by " + s);
      }
    } else if (it->second.size() > 1) {
      // Names the first two sellers, in the order the tables were walked above. Two rows of the
      // same table clash just like rows of different tables.
      report.Error("Purchase", id, "is sold by both " + it->second[0] + " and " + it->second[1]);
    }
  }
}

// ---------------------------------------------------------------- packages

CHECK_RULE(ShopPackageRows) {
  const LootFacts facts(content);
  const auto heroes = RowsById(content.Table<HeroEntities>());
  const auto& packages = content.Table<ShopPackageEntities>().Data;
  std::set<std::int64_t> ids;
  // Collects the types in use, so that the loop at the end can report a PackageType without a
  // package.
  std::set<std::int32_t> types;
  // The key is hero and type together: a hero may have one package of each hero type, but not two
  // of the same type.
  std::set<std::pair<std::int64_t, std::int32_t>> heroTypes;
  // Of these, 1 to 4 additionally need AutoShowPriority > 0, while 5 and 13 are accepted with a
  // priority of 0.
  const std::set<std::int32_t> autoShowTypes{1, 2, 3, 4, 5, 13};

  for (const auto& row : packages) {
    ids.insert(row.Id);
    types.insert(row.Type);
    const std::string t = "ShopPackage";
    if (row.Id <= 0) report.Error(t, row.Id, "package ids are positive (they key the battle page's side list)");
    if (row.Type < kPackageNormal || row.Type > kPackageHeroUnlockLimited) report.Error(t, row.Id, "Type is not a PackageType");
    facts.Require(report, t, row.Id, "LootId", row.LootId, true);
    if (row.ShowRate < 1.0f) report.Error(t, row.Id, "ShowRate below 1 would strike through a price lower than the real one");

    RequireTag(content, report, t, row.Id, "TitleLanguage", row.TitleLanguage);
    if (!row.SubTitleLanguage.empty()) RequireTag(content, report, t, row.Id, "SubTitleLanguage", row.SubTitleLanguage);
    // The sprite name is built from the number: BackgroundId 7 needs a sprite called
    // "shop_package_bg_7". The banner follows the same pattern.
    RequireSprite(content, report, t, row.Id, "BackgroundId", "shop_package_bg_" + Str(row.BackgroundId));
    RequireSprite(content, report, t, row.Id, "BannerId", "shop_package_banner_" + Str(row.BannerId));
    if (row.IsActivityList > 0) RequireSprite(content, report, t, row.Id, "ActivityListImage", row.ActivityListImage);

    if (row.Type == kPackageNormal) {
      // IsLimit = 1 makes the package windowed, which takes both a start and a length.
      // Engine::DateTime::MinValue() stands for a StartTime that was not filled in.
      if (row.IsLimit == 1) {
        if (row.StartTime == Engine::DateTime::MinValue()) report.Error(t, row.Id, "a windowed package needs a StartTime");
        if (row.DurationDay <= 0.0f) report.Error(t, row.Id, "a windowed package needs DurationDay > 0");
      } else if (row.IsCircle == 1) {
        // Repeating needs a window to repeat, so IsCircle without IsLimit = 1 has nothing to act
        // on.
        report.Error(t, row.Id, "IsCircle is set on a package without windows (IsLimit is not 1)");
      }
    } else if (row.Type >= kPackageHeroLevelUp && row.Type <= kPackageHeroUnlockLimited) {
      // The pair is stored only once the hero is known, so a row with a bad HeroId gets one error
      // and not a second one about duplicates.
      if (!Find(heroes, row.HeroId)) {
        report.Error(t, row.Id, "HeroId " + Str(row.HeroId) + " is not a hero");
      } else if (!heroTypes.insert({row.HeroId, row.Type}).second) {
        report.Error(t, row.Id, "hero " + Str(row.HeroId) + " has a second package of type " + Str(row.Type));
      }
      if (row.DurationDay <= 0.0f) report.Error(t, row.Id, "a hero package needs DurationDay > 0 (its offer time)");
      // May be null; Require has reported that above, so the content checks below just skip the
      // row.
      const LootEntity* loot = facts.Loot(row.LootId);
      // Shards must belong to this hero, while medals count whatever their RelatedID. For HeroId
      // 5, a guaranteed shard item with RelatedID 5 passes and one with RelatedID 6 does not,
      // unless medals are in the loot too.
      if (loot && row.Type == kPackageHeroLevelUp && !facts.GivesType(*loot, kItemHeroShard, row.HeroId) &&
          !facts.GivesType(*loot, kItemHeroLevelUpMedal)) {
        report.Error(t, row.Id, "a level-up package must give the hero's shards or level-up medals");
      }
      // Covers both unlock types. The hero item may be of either kind, level 1 or level 7, but its
      // RelatedID must be this hero and it must be a basic entry, not a random one.
      if (loot && row.Type != kPackageHeroLevelUp && !facts.GivesType(*loot, kItemHeroLevel1, row.HeroId) &&
          !facts.GivesType(*loot, kItemHeroLevel7, row.HeroId)) {
        report.Error(t, row.Id, "an unlock package must give hero " + Str(row.HeroId) + " itself");
      }
    }

    for (std::int32_t a : row.AutoShowType) {
      if (!autoShowTypes.count(a)) {
        report.Error(t, row.Id, "AutoShowType " + Str(a) + " is not a PackageAutoShowType");
      } else if (a <= 4 && row.AutoShowPriority <= 0) {
        // Only the primary list (priority > 0) evaluates these rules.
        report.Error(t, row.Id, "AutoShowType " + Str(a) + " is never evaluated without AutoShowPriority > 0");
      }
    }
  }

  // These three packages are tied to their ids, so renumbering one of them in the table means
  // changing this list as well.
  const std::pair<std::int64_t, std::int32_t> fixed[] = {
      {3, kItemNoAds}, {4, kItemBlessingFree}, {5, kItemSpeedUpUnlock}};
  for (const auto& [id, itemType] : fixed) {
    // The init capture [id = id] makes a plain copy, because before C++20 a lambda may not capture
    // a structured binding directly.
    auto it = std::find_if(packages.begin(), packages.end(), [id = id](const auto& r) { return r.Id == id; });
    if (it == packages.end()) {
      // There is no row to point at, so the error is raised on the table without a row id.
      report.Error("ShopPackage", "package " + Str(id) + " is missing");
    } else if (const LootEntity* loot = facts.Loot(it->LootId); loot && !facts.GivesType(*loot, itemType)) {
      report.Error("ShopPackage", id, "package " + Str(id) + " must give an item of type " + Str(itemType));
    }
  }
  for (std::int32_t type = kPackageNormal; type <= kPackageHeroUnlockLimited; ++type) {
    if (!types.count(type)) report.Error("ShopPackage", "no package of PackageType " + Str(type));
  }
}

// ---------------------------------------------------------------- daily shop

CHECK_RULE(ShopDailyBands) {
  const auto& bands = content.Table<ShopDailyCellEntities>().Data;
  // Stands for "no upper end", so an open band can be compared like a closed one.
  constexpr std::int64_t kUnbounded = INT64_MAX;
  std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
  for (const auto& row : bands) {
    if (row.PlayerDiamond.size() != 2) {
      report.Error("ShopDailyCell", row.Id, "PlayerDiamond must be [lowest, highest]");
      // The two reads below index 0 and 1, so a row of another size must be skipped.
      continue;
    }
    const std::int64_t lo = row.PlayerDiamond[0];
    // A negative highest value marks an open-ended band: [500, -1] becomes 500 up to kUnbounded.
    const std::int64_t hi = row.PlayerDiamond[1] < 0 ? kUnbounded : row.PlayerDiamond[1];
    if (hi < lo) report.Error("ShopDailyCell", row.Id, "PlayerDiamond's highest is below its lowest");
    // A reversed range is stored as well, but it cannot extend the coverage: once its low end is
    // reachable, its high end is already covered.
    ranges.push_back({lo, hi});
  }
  // The shop looks a negative balance up as -1; every count from there up needs a band.
  std::int64_t covered = -2;
  // Set when a pass over the bands extended the coverage. The rows need not be sorted, so one pass
  // may not be enough.
  bool grew = true;
  // Repeats until the coverage is unbounded or a pass adds nothing. With bands [100, 499], [-1,
  // 99], [500, -1] in that order, the first pass reaches 99, and the second reaches 499 and then
  // the open end.
  while (covered != kUnbounded && grew) {
    grew = false;
    for (const auto& [lo, hi] : ranges) {
      // A band joins when it starts at or before the first uncovered count, so overlaps are fine
      // and gaps are not. Requiring hi > covered means each step makes progress, which lets the
      // outer loop end.
      if (lo <= covered + 1 && hi > covered) {
        covered = hi;
        grew = true;
      }
    }
  }
  if (covered != kUnbounded) {
    // covered + 1 is the first count without a band: with [-1, 99] and [200, -1] the message names
    // 100.
    report.Error("ShopDailyCell", "no band holds " + Str(covered + 1) + " diamonds: the daily shop would be empty");
  }
}

// Checks the pool rows first, then each cell of each band against them, and last the pools that no
// cell names. The order matters because the cells are judged by the drawable map built from the
// pool rows.
CHECK_RULE(ShopDailyCellsAndPools) {
  const LootFacts facts(content);
  const auto& pools = content.Table<ShopDailyPoolEntities>().Data;
  const auto& heroes = content.Table<HeroEntities>().Data;
  // The hero with the lowest id is taken as the starter. Without heroes the value stays INT64_MAX.
  std::int64_t starterHero = INT64_MAX;
  for (const auto& h : heroes) starterHero = std::min(starterHero, h.Id);

  // Pool number -> rows that can be drawn, and which of them every player may be offered.
  std::map<std::int64_t, std::vector<const ShopDailyPoolEntity*>> drawable;
  for (const auto& row : pools) {
    const ItemEntity* item = facts.Item(row.ItemId);
    if (!item) report.Error("ShopDailyPool", row.Id, "ItemId " + Str(row.ItemId) + " is not an item");
    if (row.cnt <= 0) report.Error("ShopDailyPool", row.Id, "cnt must be above 0");
    if (row.OriginalPrice < 0) report.Error("ShopDailyPool", row.Id, "OriginalPrice must not be negative");
    // A row without weight cannot be drawn and stays out of the map. A pool whose rows all lack
    // weight therefore counts as having no drawable row, and cells naming it are reported too.
    if (row.Weight <= 0) report.Error("ShopDailyPool", row.Id, "Weight must be above 0");
    else drawable[row.Pool].push_back(&row);
  }
  // Decides whether a row fits whatever heroes a player owns. A row with an unknown item does not
  // count.
  auto alwaysAcceptable = [&](const ShopDailyPoolEntity* row) {
    const ItemEntity* item = facts.Item(row->ItemId);
    if (!item) return false;
    // Unlock tokens wait for a locked hero, shards for an owned one; only the starter is always owned.
    if (item->Type == kItemHeroUnlockCurrency) return false;
    // With heroes 1, 2 and 3, shards of hero 1 count and shards of hero 2 do not, since a player
    // may not own hero 2 yet.
    if (item->Type == kItemHeroShard) return item->RelatedID == starterHero;
    return true;
  };

  std::set<std::int64_t> usedPools;
  for (const auto& band : content.Table<ShopDailyCellEntities>().Data) {
    const std::vector<std::vector<std::int64_t>>* cells[kDailyCells] = {&band.Cell1, &band.Cell2, &band.Cell3,
                                                                        &band.Cell4, &band.Cell5, &band.Cell6};
    for (std::size_t c = 0; c < kDailyCells; ++c) {
      const std::string cell = "Cell" + Str(static_cast<std::int64_t>(c + 1));
      if (cells[c]->empty()) report.Error("ShopDailyCell", band.Id, cell + " is empty");
      // A set of row ids, so a row reached twice, through a pool listed twice in the cell, counts
      // once.
      std::set<std::int64_t> acceptable;
      for (const auto& entry : *cells[c]) {
        if (entry.size() != 2) {
          report.Error("ShopDailyCell", band.Id, cell + " entries must be [pool, weight]");
          continue;
        }
        // Marked as used before the weight check, so a pool named with a bad weight is not also
        // reported as being in no cell.
        usedPools.insert(entry[0]);
        if (entry[1] <= 0) report.Error("ShopDailyCell", band.Id, cell + " pool " + Str(entry[0]) + " has weight <= 0");
        // Uses find, not operator[], because an empty list added here would break the rows.front()
        // call at the end of the rule.
        auto it = drawable.find(entry[0]);
        if (it == drawable.end()) {
          report.Error("ShopDailyCell", band.Id, cell + " names pool " + Str(entry[0]) + ", which has no drawable row");
          continue;
        }
        // An entry with no weight is not drawn, so its rows must not count towards the cell.
        if (entry[1] <= 0) continue;
        for (const auto* row : it->second) {
          if (alwaysAcceptable(row)) acceptable.insert(row->Id);
        }
      }
      // The cells are drawn in order and never repeat a row: cell k must still find one.
      if (acceptable.size() < c + 1) {
        // The index c is the number of cells drawn before this one. For Cell3 it is 2: the earlier
        // cells may have taken two of the reachable rows, so at least three are needed, and a cell
        // reaching two is reported.
        report.Error("ShopDailyCell", band.Id, cell + " reaches " + Str(static_cast<std::int64_t>(acceptable.size())) +
                                                   " rows that every player may be offered; the draw of the " +
                                                   Str(static_cast<std::int64_t>(c + 1)) + "th cell may never end");
      }
    }
  }
  for (const auto& [pool, rows] : drawable) {
    // front() is valid because a list enters the map together with its first row. The error is
    // placed on that row, as pools have no table of their own.
    if (!usedPools.count(pool)) report.Error("ShopDailyPool", rows.front()->Id, "pool " + Str(pool) + " is in no cell");
  }
}

// ---------------------------------------------------------------- diamonds and gold

CHECK_RULE(ShopDiamondRows) {
  // Rows with limit > 0 are the video steps and the others are offers sold through a purchase;
  // ShopPurchaseSellers splits them by the same test.
  std::size_t adSteps = 0;
  for (const auto& row : content.Table<ShopDiamondEntities>().Data) {
    if (row.limit > 0) {
      ++adSteps;
      // The two readers of the track count a step's claims differently unless every step has one.
      if (row.limit != 1) report.Error("ShopDiamond", row.Id, "a rewarded-video step must have limit 1");
    }
    // From here on the checks apply to both kinds of rows, video steps and paid offers.
    if (row.Diamond <= 0) report.Error("ShopDiamond", row.Id, "Diamond must be above 0");
    if (row.Multi <= 0.0f) report.Error("ShopDiamond", row.Id, "Multi must be above 0");
    RequireSprite(content, report, "ShopDiamond", row.Id, "Image", row.Image);
  }
  if (adSteps == 0) report.Error("ShopDiamond", "no rewarded-video step (limit > 0)");
}

// Cost alone decides the kind of a row: above 0 it is sold for diamonds, otherwise it is an ad
// row. The table needs at least one of each.
CHECK_RULE(ShopGoldRows) {
  std::size_t adRows = 0, paidRows = 0;
  for (const auto& row : content.Table<ShopGoldEntities>().Data) {
    if (row.Cost > 0) {
      ++paidRows;
    } else {
      ++adRows;
      // The limit is checked for ad rows alone; a paid row may leave it at 0.
      if (row.limit <= 0) report.Error("ShopGold", row.Id, "an ad row (Cost <= 0) with limit <= 0 can never be claimed");
    }
    if (row.Gold <= 0.0f) report.Error("ShopGold", row.Id, "Gold must be above 0");
    if (row.Multi <= 0.0f) report.Error("ShopGold", row.Id, "Multi must be above 0");
    RequireSprite(content, report, "ShopGold", row.Id, "Image", row.Image);
  }
  if (adRows == 0) report.Error("ShopGold", "no ad row (Cost <= 0)");
  if (paidRows == 0) report.Error("ShopGold", "no row sold for diamonds");
}

// ---------------------------------------------------------------- battle pass

CHECK_RULE(PassPeriods) {
  // Pointers are sorted in place of the rows, so the table may list its periods in any order and
  // stays untouched.
  std::vector<const BattlePassEntity*> periods;
  for (const auto& row : content.Table<BattlePassEntities>().Data) periods.push_back(&row);
  if (periods.empty()) {
    report.Error("BattlePass", "no period");
    // front() and back() below need at least one period.
    return;
  }
  // The sort is stable, so of two periods with the same start the later one in the table comes
  // second and gets the error.
  std::stable_sort(periods.begin(), periods.end(),
                   [](const auto* a, const auto* b) { return a->StartTime < b->StartTime; });
  for (std::size_t i = 1; i < periods.size(); ++i) {
    // A period has no end of its own: it lasts until the next one starts. Starts on 2026-01-01 and
    // 2026-02-01 make the first one 31 days long.
    const double days = (periods[i]->StartTime - periods[i - 1]->StartTime).TotalDays();
    if (days <= 0.0) {
      report.Error("BattlePass", periods[i]->Id, "starts together with period " + Str(periods[i - 1]->Id) + "; one of them is never current");
    } else if (days < kMinPeriodDays || days > kMaxPeriodDays) {
      // The length belongs to the earlier period, hence i - 1, while a shared start is reported on
      // the later one. The last period is open-ended and has no length to check.
      report.Error("BattlePass", periods[i - 1]->Id, "lasts " + std::to_string(days) + " days");
    }
  }
  // A start exactly on the limit passes, here and in the check of the last period.
  if (periods.front()->StartTime > kCalendarFirstStart) {
    report.Error("BattlePass", periods.front()->Id, "the first period starts after 2026-01-01");
  }
  if (periods.back()->StartTime < kCalendarLastStart) {
    report.Error("BattlePass", periods.back()->Id, "the last, open-ended period starts before 2029-01-01: the calendar ends too soon");
  }
}

// Groups the reward rows by period, then checks that each period has one overflow row and an
// unbroken run of levels.
CHECK_RULE(PassRewards) {
  const LootFacts facts(content);
  const auto periods = RowsById(content.Table<BattlePassEntities>());
  std::map<std::int64_t, std::vector<const BattlePassRewardEntity*>> byPeriod;
  for (const auto& row : content.Table<BattlePassRewardEntities>().Data) {
    if (!Find(periods, row.BPPeriod)) {
      report.Error("BattlePassReward", row.Id, "BPPeriod " + Str(row.BPPeriod) + " is not a period");
      // Skips the row completely: it joins no period, and its three loots are not checked either.
      continue;
    }
    byPeriod[row.BPPeriod].push_back(&row);
    // The popup shows the first entry of a roll of each tier.
    facts.Require(report, "BattlePassReward", row.Id, "FreeLoot", row.FreeLoot, true);
    facts.Require(report, "BattlePassReward", row.Id, "SilverLoot", row.SilverLoot, true);
    facts.Require(report, "BattlePassReward", row.Id, "DiamondLoot", row.DiamondLoot, true);
  }
  // Walks the periods and not the groups, so a period without reward rows is visited and reported
  // too.
  for (const auto& entry : periods) {
    const std::int64_t periodId = entry.first;
    // operator[] supplies an empty list for a period that has no rows.
    const auto& rows = byPeriod[periodId];
    std::size_t overflow = 0;
    std::map<std::int32_t, const BattlePassRewardEntity*> levels;
    for (const auto* row : rows) {
      // The overflow row is counted but kept out of levels, so it does not disturb the search for
      // gaps.
      if (row->level == -1) {
        ++overflow;
        if (row->NeedEXP <= 0) report.Error("BattlePassReward", row->Id, "the overflow row needs NeedEXP > 0");
      } else if (row->level < 1) {
        report.Error("BattlePassReward", row->Id, "levels start at 1 (-1 marks the overflow row)");
      } else if (!levels.emplace(row->level, row).second) {
        // emplace keeps the first row of a level. The duplicate gets this error, but the NeedEXP
        // and PurchaseGem checks below do not see it.
        report.Error("BattlePassReward", row->Id, "level " + Str(row->level) + " appears twice in period " + Str(periodId));
      }
    }
    if (overflow != 1) {
      report.Error("BattlePass", periodId, "has " + Str(static_cast<std::int64_t>(overflow)) + " overflow rows (level -1); exactly one is needed");
    }
    if (levels.empty()) {
      report.Error("BattlePass", periodId, "has no levels");
      // The next step reads levels.begin(), which must not be dereferenced on an empty map.
      continue;
    }
    // The run begins at the lowest level present, which need not be 1; what matters is that no
    // level is left out after it.
    std::int32_t expected = levels.begin()->first;
    for (const auto& [level, row] : levels) {
      // Gives one error per gap, naming its first missing level. With levels 1, 2 and 5, level 3
      // is reported at 5 and the search goes on from 6.
      if (level != expected) report.Error("BattlePass", periodId, "level " + Str(expected) + " is missing");
      expected = level + 1;
      if (level == levels.begin()->first) {
        // PurchaseGem is not checked on this row, because the player starts at this level and has
        // no step to pay for.
        if (row->NeedEXP != 0) report.Error("BattlePassReward", row->Id, "the lowest level is where the pass starts: NeedEXP must be 0");
      } else {
        if (row->NeedEXP <= 0) report.Error("BattlePassReward", row->Id, "NeedEXP must be above 0");
        if (row->PurchaseGem <= 0) report.Error("BattlePassReward", row->Id, "PurchaseGem must be above 0");
      }
    }
  }
}

// Besides checking single rows, this counts how many different pools the daily and the periodic
// tasks offer.
CHECK_RULE(PassTasks) {
  const LootFacts facts(content);
  std::set<std::int32_t> dailyPools, periodicPools;
  for (const auto& row : content.Table<TaskEntities>().Data) {
    // A value other than 0 or 1 is reported, and the row is then sorted with the periodic pools,
    // as anything but 1 is.
    if (row.IsDaily != 0 && row.IsDaily != 1) report.Error("Task", row.Id, "IsDaily must be 0 or 1");
    (row.IsDaily == 1 ? dailyPools : periodicPools).insert(row.Pool);
    if (row.Type < 1 || row.Type > 22) report.Error("Task", row.Id, "Type is not a BattlePassTaskType");
    if (row.Para1 <= 0) report.Error("Task", row.Id, "Para1 (the target) must be above 0");
    if (row.BPexp <= 0) report.Error("Task", row.Id, "BPexp must be above 0");
    facts.Require(report, "Task", row.Id, "LootID", row.LootID, true);
    RequireTag(content, report, "Task", row.Id, "DescLanguage", row.DescLanguage);
  }
  // Ten daily rows spread over six pools give 6, which is below the batch of 7 and is reported.
  if (dailyPools.size() < kDailyTaskBatch) {
    report.Error("Task", Str(static_cast<std::int64_t>(dailyPools.size())) + " daily pools; a daily batch draws from " +
                             Str(static_cast<std::int64_t>(kDailyTaskBatch)));
  }
  if (periodicPools.size() < kPeriodicTaskBatch) {
    report.Error("Task", Str(static_cast<std::int64_t>(periodicPools.size())) + " periodic pools; a periodic batch draws from " +
                             Str(static_cast<std::int64_t>(kPeriodicTaskBatch)));
  }
  // The id is fixed here and only its existence is checked, not what the loot gives.
  if (!facts.Loot(1018)) report.Error("Loot", "loot 1018 (the daily pass box) is missing");
}

// ---------------------------------------------------------------- activities

CHECK_RULE(ActivityCalendar) {
  const auto& rows = content.Table<ActivityConfigEntities>().Data;
  // Table order counts: activity 1 must be the first row, not merely present. The empty test comes
  // first because front() needs a row.
  if (rows.empty() || rows.front().Id != 1) {
    report.Error("ActivityConfig", "the first row must be activity 1 (old saves migrate into it)");
  }
  // A race shares its id with its activity, so looking up row.Id finds the race settings, or null
  // for an activity that is not a race.
  const auto limited = RowsById(content.Table<LimitedActivityEntities>());
  std::set<std::int64_t> ids;
  for (const auto& row : rows) {
    const std::string t = "ActivityConfig";
    // Noted before closed rows are skipped, so a closed activity still counts as having a row.
    ids.insert(row.Id);
    if (row.Id < 1 || row.Id > 5) report.Error(t, row.Id, "only activities 1 to 5 exist");
    RequireTag(content, report, t, row.Id, "Name", row.Name);
    RequireSprite(content, report, t, row.Id, "Icon", row.Icon);
    if (row.SpineIndex < 0) report.Error(t, row.Id, "SpineIndex must not be negative");
    // The two lists belong together by position, so a type without a value, or the reverse, has no
    // meaning.
    if (row.ConditionType.size() != row.ConditionValue.size()) {
      report.Error(t, row.Id, "ConditionType and ConditionValue differ in length");
    }
    for (std::int32_t c : row.ConditionType) {
      if (c != 1) report.Error(t, row.Id, "condition type " + Str(c) + " is unknown and would be ignored");
    }
    // The checks on version, dates and length below concern open activities; a closed row may
    // leave those columns unfilled.
    if (row.Open != 1) continue;
    // A version the record does not hold yet is what first stores a player's window.
    if (row.Version < 1) report.Error(t, row.Id, "an open activity needs Version >= 1");
    if (row.DurationDays <= 0) report.Error(t, row.Id, "DurationDays must be above 0");
    if (row.Id == 1 && row.DurationDays < kMinOpeningDurationDays) {
      report.Error(t, row.Id, "the opening event lasts " + Str(kOpeningDays) + " days; DurationDays must be at least " +
                                  Str(kMinOpeningDurationDays));
    }
    if (row.Loop == 1 && row.IntervalDays < 0) report.Error(t, row.Id, "IntervalDays must not be negative");
    // MinValue marks a row without a fixed start, and such a row is not held to the end-date
    // check.
    const bool fixedStart = row.StartTime != Engine::DateTime::MinValue();
    // A start of 2026-01-01 needs 1096 days (365 + 365 + 366) to reach 2029-01-01; with 1095 it
    // ends a day early and is reported. A negative length, already reported above, counts as 0.
    if (fixedStart && row.Loop != 1 &&
        row.StartTime.AddDays(std::max(row.DurationDays, 0)) < kCalendarLastStart) {
      report.Error(t, row.Id, "a fixed window that does not repeat ends before 2029: the activity dies out");
    }
    // Days are turned into minutes, widened to 64 bits before multiplying. One day is 1440
    // minutes, so a MatchTime of 1440 is refused and 1439 passes.
    if (const LimitedActivityEntity* race = Find(limited, row.Id);
        race && static_cast<std::int64_t>(row.DurationDays) * 24 * 60 <= race->MatchTime) {
      report.Error(t, row.Id, "the window is not longer than a match of " + Str(race->MatchTime) + " minutes; no match can start");
    }
  }
  for (std::int64_t id = 1; id <= 5; ++id) {
    if (!ids.count(id)) report.Error("ActivityConfig", "activity " + Str(id) + " has no row");
  }
}

// Tasks and packs come first, because they add up the score that the prizes at the end are
// measured against.
CHECK_RULE(OpeningEvent) {
  const LootFacts facts(content);
  const auto& tasks = content.Table<OpeningTaskEntities>().Data;
  const auto& packs = content.Table<OpeningPackEntities>().Data;
  const auto& prizes = content.Table<OpeningPrizeEntities>().Data;

  // In HeroLevel the Id names the hero and Sid the level, so a hero has many rows. operator[]
  // starts a hero at 0 and the loop keeps the highest level seen.
  std::map<std::int64_t, std::int32_t> heroMaxLevel;
  for (const auto& row : content.Table<HeroLevelEntities>().Data) {
    heroMaxLevel[row.Id] = std::max(heroMaxLevel[row.Id], static_cast<std::int32_t>(row.Sid));
  }
  // The highest level of any hero, so a target passes as soon as one hero can reach it.
  std::int32_t maxHeroLevel = 0;
  for (const auto& [hero, level] : heroMaxLevel) maxHeroLevel = std::max(maxHeroLevel, level);
  std::int32_t maxSlotLevel = 0;
  for (const auto& row : content.Table<EquipLevelEntities>().Data) maxSlotLevel = std::max(maxSlotLevel, row.Level);
  const auto heroCount = static_cast<std::int32_t>(content.Table<HeroEntities>().Data.size());

  std::set<int> taskDays, packDays;
  std::int64_t score = 0;  // what tasks and free packs give for certain
  // Differs from score: a paid pack sets this flag too, although it adds nothing to the guaranteed
  // sum.
  bool grantsScore = false;
  for (const auto& row : tasks) {
    const std::string t = "OpeningTask";
    // The limit keeps uids of different activities apart: id 10001 in activity 1 would give uid
    // 10001, the same as id 1 in activity 2.
    if (row.Id <= 0 || row.Id >= kActivityRowIdLimit) report.Error(t, row.Id, "ids run from 1 to 9999");
    if (row.Day < 1 || row.Day > kOpeningDays) report.Error(t, row.Id, "Day must be 1 to 5");
    // A day outside 1 to 5 is stored as well, which does not matter, as the loop that reads the
    // set asks for days 1 to 5.
    taskDays.insert(row.Day);
    if (row.Task < 1 || row.Task > 14) report.Error(t, row.Id, "Task is not an ActivityTaskType");
    if (row.Param1 <= 0) report.Error(t, row.Id, "Param1 (the target) must be above 0");
    // Param1 is the number of heroes and Param2 the level. With 8 heroes in the table, "9 heroes
    // at level 10" could not be finished.
    if (row.Task == 3) {  // HeroLvTo counts heroes at level Param2 or above
      if (row.Param1 > heroCount) report.Error(t, row.Id, "more heroes than exist");
      if (row.Param2 < 1 || row.Param2 > maxHeroLevel) report.Error(t, row.Id, "Param2 is not a reachable hero level");
    }
    if (row.Task == 12) {  // NumEquipLvTo counts slots at level Param2 or above
      if (row.Param1 > kEquipSlots) report.Error(t, row.Id, "more slots than exist");
      if (row.Param2 < 1 || row.Param2 > maxSlotLevel) report.Error(t, row.Id, "Param2 is not a reachable slot level");
    }
    RequireTag(content, report, t, row.Id, "Description", row.Description);
    facts.Require(report, t, row.Id, "Reward", row.Reward, true);
    // A missing loot was reported by Require and adds no score. Basic entries alone are counted,
    // so lucky rolls do not make a prize look reachable.
    if (const LootEntity* loot = facts.Loot(row.Reward)) {
      const std::int64_t n = LootFacts::BasicCount(*loot, kOpeningScoreItem);
      score += n;
      grantsScore |= n > 0;
    }
  }

  std::set<std::int32_t> looks;
  for (const auto& row : packs) {
    const std::string t = "OpeningPack";
    if (row.Id <= 0 || row.Id >= kActivityRowIdLimit) report.Error(t, row.Id, "ids run from 1 to 9999");
    if (row.Day < 1 || row.Day > kOpeningDays) report.Error(t, row.Id, "Day must be 1 to 5");
    packDays.insert(row.Day);
    if (row.Type < 1) report.Error(t, row.Id, "Type counts from 1");
    looks.insert(row.Type);
    // A pack is sold in the store, sold for diamonds or free, and the two prices exclude each
    // other. The score sum below relies on the same split.
    if (row.PurchaseId > 0 && row.Diamonds > 0) report.Error(t, row.Id, "a store pack must not also have a diamond price");
    if (row.multiply < 0) report.Error(t, row.Id, "multiply must not be negative");
    RequireTag(content, report, t, row.Id, "packname", row.packname);
    facts.Require(report, t, row.Id, "LootId", row.LootId, true);
    if (const LootEntity* loot = facts.Loot(row.LootId)) {
      const std::int64_t n = LootFacts::BasicCount(*loot, kOpeningScoreItem);
      grantsScore |= n > 0;
      // A player may not buy anything, so paid packs must not raise the sum the prizes are held
      // against.
      if (row.PurchaseId <= 0 && row.Diamonds <= 0) score += n;
    }
  }
  std::int32_t look = 1;
  for (std::int32_t l : looks) {
    // The set is sorted, so one walk finds the gaps: looks 1, 2 and 4 report that 3 is missing.
    if (l != look) report.Error("OpeningPack", "pack look (Type) " + Str(look) + " is missing; the row templates are chosen by Type");
    look = l + 1;
  }
  for (int day = 1; day <= kOpeningDays; ++day) {
    if (!taskDays.count(day)) report.Error("OpeningTask", "day " + Str(day) + " has no task");
    if (!packDays.count(day)) report.Error("OpeningPack", "day " + Str(day) + " has no pack");
  }
  if (!grantsScore) report.Error("OpeningTask", "no task or pack grants the event score (item 203)");

  // Continues from the id actually found, so one gap gives one error: 1, 2, 4, 5 is reported at 4
  // only.
  std::int64_t expectedId = 1;
  // Starting at 0 makes the first prize need a score above 0.
  std::int32_t lastNeed = 0;
  for (const auto& row : prizes) {
    const std::string t = "OpeningPrize";
    if (row.Id != expectedId) report.Error(t, row.Id, "prize ids must run 1, 2, 3, ... in table order");
    expectedId = row.Id + 1;
    if (row.NeedScore <= lastNeed) report.Error(t, row.Id, "NeedScore must rise from prize to prize");
    lastNeed = row.NeedScore;
    // If tasks give 300 points and free packs 50, a prize at 350 passes and one at 400 is
    // reported, as a player who buys nothing may not reach it.
    if (row.NeedScore > score) {
      report.Error(t, row.Id, "NeedScore " + Str(row.NeedScore) + " is above the " + Str(score) +
                                  " points that tasks and free packs give");
    }
    if (row.Reward.empty() || row.Reward.size() % 2 != 0) report.Error(t, row.Id, "Reward must be pairs [item, count]");
    std::set<std::int64_t> seen;
    // Reward is a flat list of item and count. The bound i + 1 < size leaves out an unpaired last
    // value: of [5, 10, 7] the pair 5 and 10 is read and the 7 is not.
    for (std::size_t i = 0; i + 1 < row.Reward.size(); i += 2) {
      if (!facts.Item(row.Reward[i])) report.Error(t, row.Id, "item " + Str(row.Reward[i]) + " does not exist");
      if (row.Reward[i + 1] <= 0) report.Error(t, row.Id, "counts must be above 0");
      // The set is new for each prize, so different prizes may give the same item.
      if (!seen.insert(row.Reward[i]).second) report.Error(t, row.Id, "item " + Str(row.Reward[i]) + " appears twice");
    }
  }
  if (prizes.empty()) report.Error("OpeningPrize", "no prize");
}

// Covers the number of steps, their ids and their loots; the purchases of the steps are checked in
// ShopPurchaseSellers.
CHECK_RULE(AscendantRoadSteps) {
  const LootFacts facts(content);
  const auto& steps = content.Table<AscendantRoadEntities>().Data;
  if (steps.size() < static_cast<std::size_t>(kMinRoadSteps)) {
    report.Error("AscendantRoad", "the ladder shows six steps at a time and needs at least six");
  }
  for (const auto& row : steps) {
    if (row.Id <= 0 || row.Id >= kActivityRowIdLimit) report.Error("AscendantRoad", row.Id, "ids run from 1 to 9999");
    facts.Require(report, "AscendantRoad", row.Id, "LootId", row.LootId, true);
  }
}

// Names and curves are checked first, then each race against them, and last the rank rewards
// against the races.
CHECK_RULE(LimitedRaces) {
  const LootFacts facts(content);
  const auto& races = content.Table<LimitedActivityEntities>().Data;
  const auto& curves = content.Table<LimitedActivityRobotValueEntities>().Data;
  const auto& infos = content.Table<LimitedActivityRobotInfoEntities>().Data;
  std::set<std::int64_t> raceIds;

  for (const auto& row : infos) {
    if (row.Id <= 0) report.Error("LimitedActivityRobotInfo", row.Id, "ids must be above 0 (0 or less marks the player)");
    if (row.Name.empty()) report.Error("LimitedActivityRobotInfo", row.Id, "Name is empty");
  }
  for (const auto& row : curves) {
    if (row.Limits.empty()) report.Error("LimitedActivityRobotValue", row.Id, "Limits is empty");
    for (const auto& limit : row.Limits) {
      // The size test must stand first, since the other tests read limit[0] and limit[1].
      if (limit.size() != 2 || limit[0] < 0 || limit[0] > limit[1]) {
        report.Error("LimitedActivityRobotValue", row.Id, "every Limits entry must be [low, high] with 0 <= low <= high");
      }
    }
    if (row.CatchPct <= 0.0f) report.Error("LimitedActivityRobotValue", row.Id, "CatchPct must be above 0");
  }

  for (const auto& race : races) {
    const std::string t = "LimitedActivity";
    raceIds.insert(race.Id);
    if (race.Id < 3 || race.Id > 5) report.Error(t, race.Id, "limited races are activities 3, 4 and 5");
    if (race.MatchTime <= 0) report.Error(t, race.Id, "MatchTime must be above 0");
    if (race.RefreshTime <= 0) report.Error(t, race.Id, "RefreshTime must be above 0, or the robots never move");
    if (race.RobotCount < 1 || race.RobotCount > kMaxRobots) report.Error(t, race.Id, "RobotCount must be 1 to 5");
    // The table size is cast to a signed type so that a negative RobotCount compares correctly.
    // The names are shared: each race needs RobotCount of them, not names of its own.
    if (static_cast<std::int64_t>(infos.size()) < race.RobotCount) {
      report.Error(t, race.Id, "fewer robot names than RobotCount");
    }
    // The curves the robots of this race can get, used for both the count and the stage check
    // below.
    std::vector<const LimitedActivityRobotValueEntity*> pool;
    if (race.RobotValue.size() == 2) {
      if (race.RobotValue[0] > race.RobotValue[1]) report.Error(t, race.Id, "RobotValue must be [lowest, highest]");
      for (const auto& c : curves) {
        // Both ends belong to the range: [3, 5] takes the curves with ids 3, 4 and 5. Gaps in the
        // ids are allowed, which is why the curves found are counted below.
        if (c.Id >= race.RobotValue[0] && c.Id <= race.RobotValue[1]) pool.push_back(&c);
      }
    } else if (race.RobotValue.empty()) {
      // An empty RobotValue means no restriction, so all curves are available.
      for (const auto& c : curves) pool.push_back(&c);
    } else {
      // The pool stays empty in this case, so a race with robots also gets the error about too few
      // curves.
      report.Error(t, race.Id, "RobotValue must be empty or [lowest, highest]");
    }
    if (static_cast<std::int64_t>(pool.size()) < race.RobotCount) {
      report.Error(t, race.Id, "RobotValue covers " + Str(static_cast<std::int64_t>(pool.size())) +
                                   " curves, fewer than RobotCount");
    }
    // Guards the division below; a RefreshTime of 0 or less was reported above.
    if (race.RefreshTime > 0) {
      // Integer division drops an unfinished step: a MatchTime of 100 with a RefreshTime of 30
      // gives 3 steps.
      const std::int64_t steps = race.MatchTime / race.RefreshTime;
      for (const auto* c : pool) {
        // The stage of a robot is steps / (steps per stage): none may be 0.
        if (!c->Limits.empty() && steps / static_cast<std::int64_t>(c->Limits.size()) < 1) {
          // With 3 steps, a curve of 3 stages gets one step per stage and passes, while one of 4
          // stages gets 3 / 4 = 0 and is reported. Empty curves are left out, which also avoids
          // dividing by zero.
          report.Error(t, race.Id, "curve " + Str(c->Id) + " has more stages than the match has steps");
        }
      }
    }
  }
  for (std::int64_t id = 3; id <= 5; ++id) {
    if (!raceIds.count(id)) report.Error("LimitedActivity", "activity " + Str(id) + " has no race row");
  }

  const auto racesById = RowsById(content.Table<LimitedActivityEntities>());
  // Race id to the ranks that have a reward. The inner set exposes duplicates and keeps the ranks
  // sorted for the gap check at the end.
  std::map<std::int64_t, std::set<std::int32_t>> ranks;
  for (const auto& row : content.Table<LimitedActivityRankRewardEntities>().Data) {
    const std::string t = "LimitedActivityRankReward";
    const LimitedActivityEntity* race = Find(racesById, row.ActivityId);
    if (!race) {
      report.Error(t, row.Id, "ActivityId " + Str(row.ActivityId) + " is not a race");
      continue;
    }
    // The player takes a place too: with RobotCount 5, ranks 1 to 6 are valid.
    if (row.Rank < 1 || row.Rank > race->RobotCount + 1) report.Error(t, row.Id, "Rank is not a place of the race");
    if (!ranks[row.ActivityId].insert(row.Rank).second) report.Error(t, row.Id, "rank " + Str(row.Rank) + " has two rewards");
    facts.Require(report, t, row.Id, "LootID", row.LootID, true);
  }
  for (const auto& race : races) {
    // operator[] gives an empty set for a race without rewards, which the next check reports.
    const auto& r = ranks[race.Id];
    if (r.empty()) report.Error("LimitedActivity", race.Id, "no rank rewards");
    std::int32_t expected = 1;
    for (std::int32_t rank : r) {
      // Ranks 1, 2 and 4 report 3 as missing. The lowest places may go without a reward: with six
      // places, rewards for ranks 1 to 3 alone pass.
      if (rank != expected) report.Error("LimitedActivity", race.Id, "rank " + Str(expected) + " has no reward but a lower place has");
      expected = rank + 1;
    }
  }
}
