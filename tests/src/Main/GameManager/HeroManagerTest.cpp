/*
 * Checks how HeroManager hands out, sells, selects and levels heroes, on a small synthetic table.
 * Before each test the fixture loads the tables and resets to a new player; the tests then write
 * diamonds, shards and medals straight into the player record through Record(), call the manager,
 * and read back both its answers and the record. The later tests reach the same state from
 * outside: LootManager grants pay for levels, LogEventManager queues the events, and
 * RedPointManager switches the badge.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>
#include <vector>

#include "DataProxy/GameDataProxy.h"
#include "Framework/Managers/LogEventManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/RedPointType.h"
#include "ProgressionFixture.h"
#include "ProgressionRows.h"

namespace {

using namespace ProgressionRows;

// Heroes listed out of Id order; hero 1 has three levels, hero 5 two.
class HeroManagerTest : public ProgressionFixture {
 protected:
  // The tables go in before the reset, because the reset gives the player the lowest hero of the
  // table in use.
  void SetUp() override {
    ProgressionFixture::SetUp();
    heroes = HeroManager::Instance();
    HeroEntities heroTable;
    // The arguments are Id, unlock-currency price and diamond price. A price of 0 means the hero
    // is not sold that way: hero 3 costs 150 diamonds but can never be the next one to unlock with
    // currency.
    heroTable.Data = {Hero(5, 4, 200), Hero(1, 0, 0), Hero(3, 0, 150), Hero(2, 3, 100)};
    HeroLevelEntities levels;
    // A row holds hero, level, and the shards and medals needed to reach that level. Hero 1 thus
    // pays 10 and 2 for level 2, then 20 and 5 for level 3.
    levels.Data = {HeroLevel(1, 1, 0, 0), HeroLevel(1, 2, 10, 2), HeroLevel(1, 3, 20, 5), HeroLevel(5, 1, 0, 0),
                   HeroLevel(5, 2, 4, 1)};
    heroes->UseTables(heroTable, levels);
    heroes->ResetHeroes();
  }

  std::vector<std::int64_t> Owned() const {
    std::vector<std::int64_t> ids;
    for (const auto& [id, level] : heroes->GetUnlockedHeroes()) ids.push_back(id);
    return ids;
  }

  HeroManager* heroes = nullptr;
};

TEST_F(HeroManagerTest, ANewPlayerOwnsExactlyTheLowestHero) {
  Record().SetHeroLevelUpMedal(9);
  Record().SetHeroUnlockCurrency(9);
  // A second hero and leftover currencies give the reset something to remove; one that merely
  // added hero 1 would fail here.
  heroes->UnlockHero(2, 4);
  heroes->ResetHeroes();
  EXPECT_EQ(Owned(), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(heroes->GetHeroLevel(1), 1);
  EXPECT_EQ(heroes->GetHeroShards(1), 0);
  // GetHeroShards also reads 0 for a hero the player lacks, so the map itself is asked whether the
  // entry exists.
  EXPECT_TRUE(Record().UnlockedHeroShardMap().ContainsKey(1));
  EXPECT_EQ(heroes->GetSelectedHero(), 1);
  EXPECT_EQ(heroes->GetMedals(), 0);
  EXPECT_EQ(heroes->GetUnlockCurrency(), 0);
  // The list holds the whole table, owned or not, sorted by Id although the rows came as 5, 1, 3,
  // 2.
  std::vector<std::int64_t> order;
  for (const HeroEntity* hero : heroes->GetHeroes()) order.push_back(hero->Id);
  EXPECT_EQ(order, (std::vector<std::int64_t>{1, 2, 3, 5}));
}

TEST_F(HeroManagerTest, UnlockingAnOwnedHeroOnlySelectsIt) {
  Record().UnlockedHeroShardMap().Set(1, 12);
  Record().UnlockedHeroLevelMap().Set(1, 3);
  heroes->SelectHero(2);
  // The level passed in counts only for a new hero: the stored level 3 must survive the 7.
  heroes->UnlockHero(1, 7);
  EXPECT_EQ(heroes->GetHeroLevel(1), 3);
  EXPECT_EQ(heroes->GetHeroShards(1), 12);
  EXPECT_EQ(heroes->GetSelectedHero(), 1);
  heroes->UnlockHero(404, 1);
  EXPECT_FALSE(heroes->IsHeroUnlocked(404)) << "a hero without a row is not unlocked";
}

TEST_F(HeroManagerTest, AHeroNotOwnedReadsLevelOneAndNoShards) {
  EXPECT_FALSE(heroes->IsHeroUnlocked(2));
  EXPECT_EQ(heroes->GetHeroLevel(2), 1);
  EXPECT_EQ(heroes->GetHeroShards(2), 0);
  // Both start at -1, so the zeros below prove that a refused call still writes its out
  // parameters.
  std::int32_t shards = -1;
  std::int32_t medals = -1;
  EXPECT_FALSE(heroes->CanLevelUpHero(2, shards, medals));
  EXPECT_EQ(shards, 0);
  EXPECT_EQ(medals, 0);
}

TEST_F(HeroManagerTest, TheNextLockedHeroSkipsOwnedAndUnpricedHeroes) {
  ASSERT_NE(heroes->NextLockedHero(), nullptr);
  EXPECT_EQ(heroes->NextLockedHero()->Id, 2);
  heroes->UnlockHero(2, 1);
  // Hero 3 has no unlock price.
  EXPECT_EQ(heroes->NextLockedHero()->Id, 5);
  // Now only hero 3 is locked, and it has no unlock price, so the result is null. Callers must
  // check for that before reading the Id.
  heroes->UnlockHero(5, 1);
  EXPECT_EQ(heroes->NextLockedHero(), nullptr);
}

struct BuyCase {
  const char* name;
  std::int64_t hero;
  std::int32_t diamonds;
  bool bought;
  std::int32_t diamondsAfter;
  // A purchase also selects the hero; a refused one leaves hero 1, selected by the reset.
  std::int64_t selectedAfter;
};
// Test lists show the case by its name.
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class HeroBuyTest : public HeroManagerTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(HeroBuyTest, Buy) {
  const BuyCase& c = GetParam();
  Record().SetDiamond(c.diamonds);
  EXPECT_EQ(heroes->BuyHero(c.hero), c.bought);
  EXPECT_EQ(Record().Diamond(), c.diamondsAfter);
  // Hero 1 is owned from the start, so its refused purchase still ends with an unlocked hero.
  EXPECT_EQ(heroes->IsHeroUnlocked(c.hero), c.bought || c.hero == 1);
  EXPECT_EQ(heroes->GetSelectedHero(), c.selectedAfter);
  if (c.bought) {
    EXPECT_EQ(heroes->GetHeroLevel(c.hero), 1);
  }
}

const BuyCase kBuyCases[] = {
    {"Affordable", 2, 150, true, 50, 2},
    {"ExactPrice", 3, 150, true, 0, 3},
    {"Short", 5, 199, false, 199, 1},
    // Already owned: refused, nothing spent.
    {"AlreadyOwned", 1, 500, false, 500, 1},
    {"NoSuchHero", 404, 500, false, 500, 1},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroBuyTest, ::testing::ValuesIn(kBuyCases),
                         [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST_F(HeroManagerTest, ABoughtHeroCannotBeBoughtAgain) {
  // 250 covers the price of 100 twice, so the second refusal comes from ownership and not from the
  // balance.
  Record().SetDiamond(250);
  ASSERT_TRUE(heroes->BuyHero(2));
  EXPECT_FALSE(heroes->BuyHero(2));
  EXPECT_EQ(Record().Diamond(), 150);
}

TEST_F(HeroManagerTest, LevelCostsAreReportedAsFarAsTheyAreChecked) {
  std::int32_t shards = 0;
  std::int32_t medals = 0;
  // Enough medals, too few shards: the medal cost is not looked at.
  Record().SetHeroLevelUpMedal(50);
  // One shard short of the 10 that level 2 costs.
  Record().UnlockedHeroShardMap().Set(1, 9);
  EXPECT_FALSE(heroes->CanLevelUpHero(1, shards, medals));
  EXPECT_EQ(shards, 10);
  EXPECT_EQ(medals, 0);
  // Enough shards, too few medals: both costs.
  Record().SetHeroLevelUpMedal(1);
  Record().UnlockedHeroShardMap().Set(1, 10);
  EXPECT_FALSE(heroes->CanLevelUpHero(1, shards, medals));
  EXPECT_EQ(shards, 10);
  EXPECT_EQ(medals, 2);
  // Exactly the price is enough: 10 shards and 2 medals.
  Record().SetHeroLevelUpMedal(2);
  EXPECT_TRUE(heroes->CanLevelUpHero(1, shards, medals));
}

TEST_F(HeroManagerTest, LevellingSpendsShardsAndMedalsUpToTheTopLevel) {
  // Level 2 leaves 35 - 10 = 25 shards and 8 - 2 = 6 medals; level 3 leaves 25 - 20 = 5 and 6 - 5
  // = 1.
  Record().UnlockedHeroShardMap().Set(1, 35);
  Record().SetHeroLevelUpMedal(8);

  EXPECT_TRUE(heroes->LevelUpHero(1));
  EXPECT_EQ(heroes->GetHeroLevel(1), 2);
  EXPECT_EQ(heroes->GetHeroShards(1), 25);
  EXPECT_EQ(heroes->GetMedals(), 6);

  EXPECT_TRUE(heroes->LevelUpHero(1));
  EXPECT_EQ(heroes->GetHeroLevel(1), 3);
  EXPECT_EQ(heroes->GetHeroShards(1), 5);
  EXPECT_EQ(heroes->GetMedals(), 1);

  // Level 3 is the top: nothing more, nothing spent.
  Record().UnlockedHeroShardMap().Set(1, 1000);
  Record().SetHeroLevelUpMedal(1000);
  EXPECT_FALSE(heroes->LevelUpHero(1));
  EXPECT_EQ(heroes->GetHeroLevel(1), 3);
  EXPECT_EQ(heroes->GetHeroShards(1), 1000);
  EXPECT_EQ(heroes->GetMedals(), 1000);

  // A hero not owned does not level, whatever it holds.
  Record().UnlockedHeroShardMap().Set(5, 100);
  // Level 2 of hero 5 costs 4 shards and 1 medal, and the 1000 medals from above are still there,
  // so only the missing ownership can refuse it.
  EXPECT_FALSE(heroes->LevelUpHero(5));
  EXPECT_EQ(heroes->GetHeroShards(5), 100);
}

TEST_F(HeroManagerTest, ShardsAndMedalsFromGrantsPayForLevels) {
  ItemEntities items;
  items.Data = {Item(301, ItemType::HeroShard, 1), Item(110, ItemType::HeroLevelUpMedal)};
  // The loot holds exactly the price of both levels, 10 + 20 shards and 2 + 5 medals, so the
  // balances must end at 0.
  LootManager::Instance()->UseTables(Loots({Loot(1, 0, {{301, 30}, {110, 7}})}), items, {});
  LootManager::Instance()->GrantLoot(1, 1.0f);
  EXPECT_TRUE(heroes->LevelUpHero(1));
  EXPECT_TRUE(heroes->LevelUpHero(1));
  EXPECT_EQ(heroes->GetHeroLevel(1), 3);
  EXPECT_EQ(heroes->GetHeroShards(1), 0);
  EXPECT_EQ(heroes->GetMedals(), 0);
}

TEST_F(HeroManagerTest, UnlocksAndLevelUpsAreReportedToAnalytics) {
  // Drops whatever the set-up queued, so that the indexes below point at this test's own events.
  LogEventManager::Reset();
  heroes->UnlockHero(2, 1);
  Record().UnlockedHeroShardMap().Set(1, 10);
  Record().SetHeroLevelUpMedal(2);
  ASSERT_TRUE(heroes->LevelUpHero(1));
  // Attribution has not started in tests, so the events wait in order in the queue.
  const auto& events = LogEventManager::Queue();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Name, "hero_active");
  EXPECT_EQ(events[0].Params.at("hero_id"), "2");
  EXPECT_EQ(events[1].Name, "hero_levelup");
  EXPECT_EQ(events[1].Params.at("hero_id"), "1");
  // The event carries the level reached, not the one left behind.
  EXPECT_EQ(events[1].Params.at("level"), "2");
}

TEST_F(HeroManagerTest, TheLevelUpBadgeFollowsShardGrantsAndLevelUps) {
  RedPointManager* badges = RedPointManager::Instance();
  ItemEntities items;
  items.Data = {Item(301, ItemType::HeroShard, 1), Item(110, ItemType::HeroLevelUpMedal)};
  LootManager::Instance()->UseTables(Loots({Loot(1, 0, {{301, 10}, {110, 2}})}), items, {});
  // Starts the badges from a known state. After this the test never recomputes them, so later
  // changes must come from the grant and the level-up themselves.
  badges->RecomputeAllRedPoints();
  ASSERT_FALSE(badges->IsRedPointOn(RedPointType::HeroLevelUp));

  LootManager::Instance()->GrantLoot(1, 1.0f);
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::HeroLevelUp));
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::Hero));

  // The level-up spends all 10 shards and both medals. Level 3 would need 20 and 5, so the badge
  // goes out.
  ASSERT_TRUE(heroes->LevelUpHero(1));
  EXPECT_FALSE(badges->IsRedPointOn(RedPointType::HeroLevelUp));
  EXPECT_FALSE(badges->IsRedPointOn(RedPointType::Hero));
}

}  // namespace
