/*
 * Drives the shop manager against a fresh player record, with small goods tables where a case
 * needs exact prices, limits or pools. Most cases follow one path: install a table, set balances
 * or keys on the record, call the shop, then check both the returned grant and what the record now
 * holds. The record is the shared state, so reading the daily shop can itself draw and store a
 * set, and later buys refer to positions in that stored set. Tables and balances therefore have to
 * be in place before the first read. Day limits are tested by moving the set clock forward.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataProxy/GameDataProxy.h"
#include "Game/GameChapterDataManager.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/ShopManager.h"
#include "ProgressionFixture.h"

namespace {

// Six pools of one goods row each, in a band for every diamond count: pool p sells 10 gold for
// the price given.
std::string OnePoolPerCell(const std::vector<int>& prices) {
  std::string pools = R"({"Data": [)";
  for (std::size_t i = 0; i < prices.size(); ++i) {
    // The comma goes before each row but the first, since JSON allows none after the last.
    if (i) pools += ",";
    // Row Id and Pool are both the position plus one, so an expected id tells directly which cell
    // it came from. Prices {50, 10} give row 1 in pool 1 for 50 and row 2 in pool 2 for 10.
    pools += R"({"Id": )" + std::to_string(i + 1) + R"(, "Pool": )" + std::to_string(i + 1) +
             R"(, "ItemId": 2, "cnt": 10, "OriginalPrice": )" + std::to_string(prices[i]) + R"(, "Weight": 5})";
  }
  return pools + "]}";
}
// The first number of each pair is the pool the cell draws from. As each pool holds a single row,
// the draw has no random outcome, and the cases can name exact ids and prices.
const char* kSixCells = R"({"Data": [{"Id": 1, "PlayerDiamond": [-1, -1],
  "Cell1": [[1, 10]], "Cell2": [[2, 10]], "Cell3": [[3, 10]], "Cell4": [[4, 10]], "Cell5": [[5, 10]], "Cell6": [[6, 10]]}]})";

class ShopOffersTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // Hero 1 is owned in every case. The hero goods case counts on this: it adds heroes 2 to 5 and
    // then treats all of them as bought.
    Record().UnlockedHeroLevelMap().Set(1, 1);
  }
  static ShopManager& Shop() { return *ShopManager::Instance(); }
  // Returns the goods row ids in shop order. This is not a pure read: when no set is stored, the
  // call draws one and stores it.
  std::vector<std::int64_t> SetIds() {
    std::vector<std::int64_t> ids;
    for (const auto& item : Shop().GetDailyShopItems()) ids.push_back(item.Row->Id);
    return ids;
  }
};

// ---------------------------------------------------------------------------------------------
// The daily shop.

TEST_F(ShopOffersTest, EachItemBoughtFromASetCostsTenPercentLessAndTheLastDrawsANewSet) {
  UseTable("ShopDailyCell", kSixCells);
  UseTable("ShopDailyPool", OnePoolPerCell({100, 100, 100, 100, 100, 100}));
  // The six buys cost 90 + 80 + 70 + 60 + 50 + 40 = 390, so money never decides the outcome here.
  Record().SetDiamond(1000);
  ASSERT_EQ(Shop().GetDailyShopItems().size(), 6u);

  // The discount counts the buy being made, so even the first item is at 90 of 100, and the sixth
  // is at 40.
  const std::vector<int> expected{90, 80, 70, 60, 50, 40};
  int spent = 0;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("buy " + std::to_string(i + 1));
    const std::int32_t cell = 5 - i;  // the order of buying does not matter, only how many
    // The price has to be read before the buy, because the buy raises the count that the discount
    // is worked out from.
    EXPECT_EQ(Shop().GetDailyItemPrice(cell), expected[static_cast<std::size_t>(i)]);
    // Starts as true so that the check below shows the call writes false on an ordinary buy,
    // rather than leaving the variable alone.
    bool rerolled = true;
    auto granted = Shop().BuyDailyItem(cell, rerolled);
    ASSERT_TRUE(granted.has_value());
    EXPECT_EQ(granted->At(2), 10);
    EXPECT_EQ(rerolled, i == 5);
    spent += expected[static_cast<std::size_t>(i)];
    EXPECT_EQ(Record().Diamond(), 1000 - spent);
    // The retry is skipped after the sixth buy: by then the cell belongs to the new set and could
    // be bought again.
    if (i < 5) {
      bool again = false;
      EXPECT_FALSE(Shop().BuyDailyItem(cell, again).has_value()) << "a bought cell";
    }
  }
  EXPECT_EQ(Shop().CountDailyBought(), 0) << "a new set";
  EXPECT_EQ(Shop().GetDailyItemPrice(0), 90);
}

TEST_F(ShopOffersTest, AnItemIsNotBoughtWithTooFewDiamonds) {
  UseTable("ShopDailyCell", kSixCells);
  // The free row comes from the last cell but is sorted to position 0, so position 1 is a row of
  // 100 that costs 90 as the first buy. The 89 diamonds held are one too few.
  UseTable("ShopDailyPool", OnePoolPerCell({100, 100, 100, 100, 100, 0}));
  Record().SetDiamond(89);
  Shop().GetDailyShopItems();
  bool rerolled = false;
  EXPECT_FALSE(Shop().BuyDailyItem(1, rerolled).has_value());
  EXPECT_EQ(Record().Diamond(), 89);
  // A refused buy must leave the cell open as well as the balance untouched, otherwise the player
  // would lose the offer without getting it.
  EXPECT_FALSE(Record().DailyShopIndexBoughtMap().Get(1));
  EXPECT_TRUE(Shop().BuyDailyItem(0, rerolled).has_value()) << "the free one (sorted first)";
  EXPECT_EQ(Record().Diamond(), 89);
}

TEST_F(ShopOffersTest, TheSetIsSortedByPriceAndEqualPricesKeepTheirCellOrder) {
  UseTable("ShopDailyCell", kSixCells);
  // Rows 2 and 4 cost 10, rows 5 and 6 cost 30, rows 1 and 3 cost 50. Within each pair the lower
  // cell comes first, which needs a stable order.
  UseTable("ShopDailyPool", OnePoolPerCell({50, 10, 50, 10, 30, 30}));
  EXPECT_EQ(SetIds(), (std::vector<std::int64_t>{2, 4, 5, 6, 1, 3}));
  // The stored map is keyed by the sorted position, not by the cell number: position 0 holds row
  // 2. Buys and bought flags use the same positions.
  EXPECT_EQ(Record().DailyShopIndexPoolItemMap().Get(0), 2);
  EXPECT_EQ(SetIds(), (std::vector<std::int64_t>{2, 4, 5, 6, 1, 3})) << "a stored set is not drawn again";
}

TEST_F(ShopOffersTest, NoBandForTheDiamondsHeldMeansAnEmptyShopAndNothingStored) {
  UseTable("ShopDailyCell", R"({"Data": [{"Id": 1, "PlayerDiamond": [0, 99],
    "Cell1": [[1, 10]], "Cell2": [[2, 10]], "Cell3": [[3, 10]], "Cell4": [[4, 10]], "Cell5": [[5, 10]], "Cell6": [[6, 10]]}]})");
  UseTable("ShopDailyPool", OnePoolPerCell({1, 2, 3, 4, 5, 6}));
  // One above the band's upper end of 99, so no band matches.
  Record().SetDiamond(100);
  EXPECT_TRUE(Shop().GetDailyShopItems().empty());
  EXPECT_TRUE(Record().DailyShopIndexPoolItemMap().empty());
  Record().SetDiamond(-5);  // a negative balance is looked up as -1
  EXPECT_TRUE(Shop().GetDailyShopItems().empty());
  // The upper end belongs to the band. The draw succeeds now because the earlier empty results
  // were not stored as a set.
  Record().SetDiamond(99);
  EXPECT_EQ(Shop().GetDailyShopItems().size(), 6u) << "a later call draws again";
}

TEST_F(ShopOffersTest, HeroGoodsAreOfferedOnlyWhenTheyCanServeAndACellWithNothingToOfferStaysEmpty) {
  // Cell 1: an unlock token or shards of hero 1 or 2; cells 2 to 5 plain gold; cell 6 only an
  // unlock token.
  UseTable("ShopDailyCell", R"({"Data": [{"Id": 1, "PlayerDiamond": [-1, -1],
    "Cell1": [[1, 10]], "Cell2": [[2, 10]], "Cell3": [[2, 10]], "Cell4": [[2, 10]], "Cell5": [[2, 10]], "Cell6": [[3, 10]]}]})");
  UseTable("ShopDailyPool", R"({"Data": [
    {"Id": 1, "Pool": 1, "ItemId": 111, "cnt": 1, "OriginalPrice": 5, "Weight": 50},
    {"Id": 2, "Pool": 1, "ItemId": 301, "cnt": 1, "OriginalPrice": 5, "Weight": 10},
    {"Id": 3, "Pool": 1, "ItemId": 302, "cnt": 1, "OriginalPrice": 5, "Weight": 50},
    {"Id": 11, "Pool": 2, "ItemId": 2, "cnt": 1, "OriginalPrice": 1, "Weight": 1},
    {"Id": 12, "Pool": 2, "ItemId": 2, "cnt": 2, "OriginalPrice": 2, "Weight": 1},
    {"Id": 13, "Pool": 2, "ItemId": 2, "cnt": 3, "OriginalPrice": 3, "Weight": 1},
    {"Id": 14, "Pool": 2, "ItemId": 2, "cnt": 4, "OriginalPrice": 4, "Weight": 1},
    {"Id": 21, "Pool": 3, "ItemId": 111, "cnt": 1, "OriginalPrice": 9, "Weight": 1}
  ]})");
  // Together with hero 1 from the set-up, this leaves no hero to unlock, so the token rows 1 and
  // 21 have no use.
  for (std::int64_t hero = 2; hero <= 5; ++hero) Record().UnlockedHeroLevelMap().Set(hero, 1);  // all bought
  std::set<std::int64_t> firstCell;
  // Which row of pool 1 comes up is a matter of chance, so the ids are gathered over many draws
  // and compared as a set.
  for (int day = 0; day < 20; ++day) {
    // An empty position map is what makes the next read draw again; without this, all rounds would
    // see the first set.
    Record().DailyShopIndexPoolItemMap().Clear();
    const auto ids = SetIds();
    ASSERT_EQ(ids.size(), 5u) << "the sixth cell stays empty";
    // Cells 2 to 5 share pool 2, which has exactly four rows. With no row repeated, each of the
    // four must appear once.
    EXPECT_EQ(std::set<std::int64_t>(ids.begin(), ids.end()).size(), 5u) << "no row twice";
    for (auto id : ids) {
      // Ids below 10 are the rows of pool 1, the ones whose offer depends on the heroes owned.
      if (id < 10) firstCell.insert(id);
      EXPECT_NE(id, 21);
    }
  }
  EXPECT_TRUE(Reported("holds no row it may offer"));

  // Hero 2 not owned again: its shards are not offered, the unlock token is.
  Record().UnlockedHeroLevelMap().Remove(2);
  std::set<std::int64_t> withLocked;
  for (int day = 0; day < 30; ++day) {
    Record().DailyShopIndexPoolItemMap().Clear();
    for (auto id : SetIds()) {
      if (id < 10) withLocked.insert(id);
    }
  }
  EXPECT_EQ(firstCell, (std::set<std::int64_t>{2, 3})) << "no unlock token while every hero is bought";
  EXPECT_EQ(withLocked, (std::set<std::int64_t>{1, 2})) << "shards only of owned heroes";
}

TEST_F(ShopOffersTest, TheDailyRefreshDrawsOnceADayAndFixesTheDaysGoldFactor) {
  UseTable("ShopDailyCell", kSixCells);
  UseTable("ShopDailyPool", OnePoolPerCell({1, 2, 3, 4, 5, 6}));
  Record().SetCurrentChapter(1);
  Shop().RefreshDailyShop();
  EXPECT_EQ(Record().ShopRefreshTime(), DefaultNow());
  EXPECT_GT(Shop().GetGoldShopCoefficient(), 0.0f);
  // Position 2 is listed at 3, so 10 diamonds cover it whatever the rounding of the discount.
  Record().SetDiamond(10);
  bool rerolled = false;
  ASSERT_TRUE(Shop().BuyDailyItem(2, rerolled).has_value());

  Advance(3600);
  Shop().RefreshDailyShop();
  // The bought flag serves as the marker: a redraw would have cleared it.
  EXPECT_TRUE(Record().DailyShopIndexBoughtMap().Get(2)) << "the same day keeps the set";
  EXPECT_EQ(Record().ShopRefreshTime(), DefaultNow());

  SetNow(DefaultNow().AddDays(1));
  Shop().RefreshDailyShop();
  EXPECT_EQ(Shop().CountDailyBought(), 0);
  // Read straight from the record, not through the shop's getter, which could draw a set by
  // itself.
  EXPECT_EQ(Record().DailyShopIndexPoolItemMap().Count(), 6u);
  EXPECT_EQ(Record().ShopRefreshTime(), DefaultNow().AddDays(1));
}

// ---------------------------------------------------------------------------------------------
// Diamonds by ad, step by step (the data set: five steps of limit 1 giving 10 to 50).

TEST_F(ShopOffersTest, TheDiamondAdTrackGivesItsStepsInOrderEachDay) {
  std::vector<std::int32_t> given;
  while (auto granted = Shop().ClaimDiamondAd()) given.push_back(granted->At(1));
  EXPECT_EQ(given, (std::vector<std::int32_t>{10, 20, 30, 40, 50}));
  // Rows are counted from 0, so 5 is one past the last of the five steps and means the track is
  // used up.
  EXPECT_EQ(Shop().GetDiamondAdRowIndex(), 5);
  EXPECT_EQ(Record().Diamond(), 150);

  SetNow(DefaultNow().AddDays(1));
  // No shop refresh is called here: the new date alone is enough for the index to read 0 again.
  EXPECT_EQ(Shop().GetDiamondAdRowIndex(), 0);
  EXPECT_EQ(Record().DiamondAdCount(), 0);
}

TEST_F(ShopOffersTest, AStepOfLimitTwoGivesTheNextStepTwoClaims) {
  UseTable("ShopDiamond", R"({"Data": [
    {"Id": 1, "PurchaseID": 0, "limit": 2, "Diamond": 10, "Multi": 1.0, "Image": "i"},
    {"Id": 2, "PurchaseID": 0, "limit": 1, "Diamond": 20, "Multi": 1.0, "Image": "i"}
  ]})");
  // The limits add up to 2 + 1 = 3 claims. The first gives 10; the second and third both give the
  // second row's 20.
  std::vector<std::int32_t> given;
  while (auto granted = Shop().ClaimDiamondAd()) given.push_back(granted->At(1));
  EXPECT_EQ(given, (std::vector<std::int32_t>{10, 20, 20}));
}

// ---------------------------------------------------------------------------------------------
// Gold (the data set: row 1 an ad row of limit 3 and 1000 gold, row 2 3000 gold for 50).

const ShopGoldEntity& GoldRow(std::int64_t id) {
  // Looks the row up anew on each call, so a case that installs its own table must do so first.
  for (const auto* row : ShopManager::Instance()->GetGoldRows()) {
    if (row->Id == id) return *row;
  }
  // A reference cannot stand for "not found", so a missing row ends the case with its id in the
  // message.
  throw std::runtime_error("no gold row " + std::to_string(id));
}

TEST_F(ShopOffersTest, GoldForDiamondsIsScaledByTheDaysFactorAndAnAdRowIsNotSold) {
  // 3000 gold times 1.5 gives the 4500 expected below, and 60 diamonds less 50 leave 10, too few
  // for a second buy.
  Record().SetGoldShopGoldCoefficient(1.5f);
  Record().SetDiamond(60);
  EXPECT_FALSE(Shop().BuyGold(GoldRow(1)).has_value()) << "an ad row costs nothing: not sold";
  EXPECT_EQ(Record().Gold(), 0);

  auto granted = Shop().BuyGold(GoldRow(2));
  ASSERT_TRUE(granted.has_value());
  EXPECT_EQ(granted->At(2), 4500);
  EXPECT_EQ(Record().Diamond(), 10);
  EXPECT_FALSE(Shop().BuyGold(GoldRow(2)).has_value()) << "10 diamonds are too few";
  EXPECT_EQ(Record().Gold(), 4500);
}

TEST_F(ShopOffersTest, GoldAdsShareOneDailyCountAgainstEachRowsOwnLimit) {
  UseTable("ShopGold", R"({"Data": [
    {"Id": 1, "Cost": 0, "limit": 2, "Gold": 100.0, "Multi": 1.0, "Image": "i"},
    {"Id": 2, "Cost": 0, "limit": 3, "Gold": 200.0, "Multi": 1.0, "Image": "i"},
    {"Id": 3, "Cost": 10, "limit": 5, "Gold": 300.0, "Multi": 1.0, "Image": "i"}
  ]})");
  Record().SetGoldShopGoldCoefficient(1.0f);
  EXPECT_TRUE(Shop().ClaimGoldAd(GoldRow(1)).has_value());
  EXPECT_TRUE(Shop().ClaimGoldAd(GoldRow(1)).has_value());
  EXPECT_FALSE(Shop().ClaimGoldAd(GoldRow(1)).has_value());
  // The count stands at 2 after row 1's claims: that meets row 1's limit of 2 but is still under
  // row 2's limit of 3. This claim raises it to 3 and closes row 2 too.
  EXPECT_TRUE(Shop().ClaimGoldAd(GoldRow(2)).has_value()) << "a larger limit on the same count";
  EXPECT_FALSE(Shop().ClaimGoldAd(GoldRow(2)).has_value());
  // The count of 3 is below this row's limit of 5, so its diamond cost is the reason for the
  // refusal.
  EXPECT_FALSE(Shop().ClaimGoldAd(GoldRow(3)).has_value()) << "a row sold for diamonds";
  EXPECT_EQ(Record().Gold(), 400);
  EXPECT_EQ(Shop().GetGoldAdCount(), 3);

  SetNow(DefaultNow().AddDays(1));
  EXPECT_EQ(Shop().GetGoldAdCount(), 0);
  EXPECT_TRUE(Shop().ClaimGoldAd(GoldRow(1)).has_value());
}

// ---------------------------------------------------------------------------------------------
// Key chests.

TEST_F(ShopOffersTest, KeysOpenAtMostTheChestsTheyPayFor) {
  Record().SetEpicKeyNumber(3);
  GameChapterDataManager::NewBattle();  // the pass event is then kept in the run's buffer
  // The arguments are epic or rare, the chests asked for, and whether an ad pays. Five are asked
  // for with three keys, so three open.
  auto granted = Shop().OpenKeyChests(true, 5, false);
  ASSERT_TRUE(granted.has_value());
  EXPECT_FALSE(granted->empty());
  EXPECT_EQ(Record().EpicKeyNumber(), 0);
  // The pass task counts chests opened, not chests asked for.
  EXPECT_EQ(GameChapterDataManager::data.TriggeredBattlePassTasks->At(BattlePassTaskType::OpenKeyBox), 3);
  EXPECT_FALSE(Shop().OpenKeyChests(true, 1, false).has_value()) << "no keys left";

  Record().SetRareKeyNumber(-2);
  EXPECT_FALSE(Shop().OpenKeyChests(false, 1, false).has_value());
  EXPECT_EQ(Shop().GetKeyCount(false), 0);
  // The negative count is not just hidden by the getter: the record itself now holds 0.
  EXPECT_EQ(Record().RareKeyNumber(), 0);
}

TEST_F(ShopOffersTest, TheTwentiethEpicChestThenEveryNineteenthIsSpecial) {
  Record().SetEpicKeySpecialCount(18);
  Record().SetEpicKeyNumber(3);
  // The distance is 20 less the stored count: 20 - 18 = 2.
  EXPECT_EQ(Shop().GetEpicKeysUntilSpecial(), 2);
  ASSERT_TRUE(Shop().OpenKeyChests(true, 3, false).has_value());
  // 1022, then 1023 (the only one with level-up medals), then 1022.
  EXPECT_EQ(Record().HeroLevelUpMedal(), 5);
  // The count goes 18, 19, then the special chest sets it to 1 and the third chest makes it 2.
  // Restarting at 1 rather than 0 is why later specials are 19 chests apart.
  EXPECT_EQ(Record().EpicKeySpecialCount(), 2);
  EXPECT_EQ(Shop().GetEpicKeysUntilSpecial(), 18);
}

TEST_F(ShopOffersTest, AChestByAdOpensExactlyOneOnceADayPerKindAndSpendsNoKeys) {
  Record().SetRareKeyNumber(4);
  EXPECT_TRUE(Shop().IsKeyAdReady(false));
  // Three are asked for, but an ad opens one chest; the four keys held stay as they are.
  ASSERT_TRUE(Shop().OpenKeyChests(false, 3, true).has_value());
  EXPECT_EQ(Record().RareKeyNumber(), 4);
  EXPECT_EQ(Record().RareKeyAdTime(), DefaultNow());
  EXPECT_FALSE(Shop().IsKeyAdReady(false));
  EXPECT_TRUE(Shop().IsKeyAdReady(true)) << "each kind has its own";
  EXPECT_FALSE(Shop().OpenKeyChests(false, 1, true).has_value()) << "not ready again today";
  EXPECT_EQ(Record().RareKeyAdTime(), DefaultNow());

  // A new battle starts an empty task buffer, so the 1 read below comes from this ad chest alone.
  GameChapterDataManager::NewBattle();
  SetNow(DefaultNow().AddDays(1));
  ASSERT_TRUE(Shop().OpenKeyChests(false, 3, true).has_value());
  EXPECT_EQ(GameChapterDataManager::data.TriggeredBattlePassTasks->At(BattlePassTaskType::OpenKeyBox), 1);
}

// ---------------------------------------------------------------------------------------------
// The shop's badges follow the record.

TEST_F(ShopOffersTest, TheBoxDiamondAndGoldBadgesFollowTheRecord) {
  RedPointManager* badges = RedPointManager::Instance();
  badges->RecomputeAllRedPoints();
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::ShopBox)) << "the chest ads are ready";
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::ShopDiamond));
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::ShopGold));
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::Shop));

  // No badge refresh is called after the shop's own claims: they are expected to update the badges
  // themselves.
  ASSERT_TRUE(Shop().OpenKeyChests(false, 1, true).has_value());
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::ShopBox)) << "the epic chest's ad is still ready";
  ASSERT_TRUE(Shop().OpenKeyChests(true, 1, true).has_value());
  EXPECT_FALSE(badges->IsRedPointOn(RedPointType::ShopBox));
  Record().SetEpicKeyNumber(1);
  // The key was written directly to the record, past the shop, so the badge has to be refreshed by
  // hand.
  badges->RefreshShopBox();
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::ShopBox)) << "a key held";

  while (Shop().ClaimDiamondAd()) {
  }
  EXPECT_FALSE(badges->IsRedPointOn(RedPointType::ShopDiamond));
  // The data set's ad row allows three claims, yet one claim turns the badge off: today's claims
  // are measured against the number of ad rows, which is 1.
  ASSERT_TRUE(Shop().ClaimGoldAd(GoldRow(1)).has_value());
  EXPECT_FALSE(badges->IsRedPointOn(RedPointType::ShopGold)) << "claims today reach the one ad row";

  SetNow(DefaultNow().AddDays(1));
  // The badges are stored states, so the new date shows only once something recomputes them; the
  // daily refresh does.
  Shop().RefreshDailyShop();
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::ShopDiamond)) << "a new day's refresh";
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::ShopGold));
}

}  // namespace
