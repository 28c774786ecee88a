/*
 * Checks when shop packages are on offer, how purchases are counted and limited, and which package
 * the shop puts forward by itself. Cases that need their own rows write a small JSON table, then
 * move the clock and edit the player's record directly, and read the outcome through the
 * ShopManager singleton and that same record. Two parameterised suites run lists of dates and
 * conditions through one test body each. The pick calls change state while they answer: they can
 * open windows, stamp show times and counts, and consume ChapterManager::PrevResult, so the order
 * of calls inside a case matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "DataProxy/GameDataProxy.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/FeatureType.h"
#include "Main/GameManager/ShopManager.h"
#include "ProgressionFixture.h"
#include "Runtime/DateTime.h"

namespace {

using Engine::DateTime;

DateTime Utc(int year, int month, int day, int hour = 0) {
  return DateTime(year, month, day, hour, 0, 0, Engine::DateTimeKind::Utc);
}
// The smallest step a date-time can take, used to show that the start instant of a window is still
// outside it.
DateTime TickAfter(const DateTime& t) { return DateTime(t.Ticks() + 1, Engine::DateTimeKind::Utc); }

// One package row of a small table; only what the shop reads varies.
struct Row {
  std::int64_t id;
  const char* type = "Normal";
  std::int32_t attempts = 0;
  std::int32_t isLimit = 0;
  const char* start = "2026-03-01T00:00:00Z";
  float days = 0.0f;
  std::int32_t circle = 0;
  std::int64_t hero = 0;
  std::int32_t priority = 0;
  // Pasted unescaped between the brackets of AutoShowType, so the text must bring its own
  // quotation marks and, for several rules, the commas between them.
  const char* rules = "";
  // Zero stands for 100 + id, so row 1 is bought through purchase 101 and row 11 through 111.
  std::int64_t purchase = 0;
};

// Builds the table text by plain concatenation without escaping, so the strings of a row must
// already be valid inside JSON. Fields that Row does not offer are the same for all rows; the
// shared loot 3001 is why a purchase from such a table grants 50 diamonds.
std::string Json(const std::vector<Row>& rows) {
  std::string out = R"({"Data": [)";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    // The comma goes before each row but the first, so no trailing comma appears and an empty list
    // still gives a valid empty array.
    if (i) out += ",";
    out += R"({"Id": )" + std::to_string(r.id) + R"(, "TitleLanguage": "t", "SubTitleLanguage": "", "BackgroundId": 1,)" +
           R"( "BannerId": 1, "PurchaseId": )" + std::to_string(r.purchase ? r.purchase : 100 + r.id) +
           R"(, "LootId": 3001, "ShowRate": 2.0, "Type": ")" + r.type + R"(", "Attempts": )" +
           std::to_string(r.attempts) + R"(, "IsLimit": )" + std::to_string(r.isLimit) + R"(, "StartTime": ")" +
           r.start + R"(", "DurationDay": )" + std::to_string(r.days) + R"(, "IsCircle": )" +
           std::to_string(r.circle) + R"(, "CirclePeriodDay": 0, "IsActivityList": 0, "ActivityListImage": "",)" +
           R"( "ActivityListAfterChapter": 0, "HeroId": )" + std::to_string(r.hero) +
           R"(, "AutoShowPriority": )" + std::to_string(r.priority) + R"(, "AutoShowType": [)" + r.rules +
           R"(], "AttemptShare": [], "DisableWithOther": []})";
  }
  return out + "]}";
}

class ShopPackageTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // The common starting point is noon on March 10th, more than a month after the first start, so
    // the special treatment of the first days is off unless a case moves the first-open date. Hero
    // 1 is owned.
    SetNow(Utc(2026, 3, 10, 12));
    Record().SetFirstOpenDate(Utc(2026, 2, 1, 9));
    Record().UnlockedHeroLevelMap().Set(1, 1);
  }
  static ShopManager& Shop() { return *ShopManager::Instance(); }
  bool Available(std::int64_t id, DateTime* end = nullptr) {
    const ShopPackageEntity* p = Shop().GetPackage(id);
    EXPECT_NE(p, nullptr) << id;
    // A missing row is recorded as a failure above and then treated as unavailable, so the test
    // goes on without dereferencing null. The caller's end is left untouched in that case.
    if (!p) return false;
    DateTime e;
    const bool on = Shop().IsPackageAvailable(*p, e);
    if (end) *end = e;
    return on;
  }
  // The menu's automatic picks need more than the shop: with Shop alone unlocked, a package whose
  // rule would fire is not offered.
  void UnlockShopAndBlessings() {
    Record().UnlockedFeatureTutorialMap().Set(static_cast<std::int32_t>(FeatureType::Shop), 1);
    Record().UnlockedFeatureTutorialMap().Set(static_cast<std::int32_t>(FeatureType::Blessing), 1);
  }
  // Maps no package to 0, an id that no row here uses, so picks can be compared as numbers and a
  // failure prints the id instead of an address.
  static std::int64_t IdOf(const ShopPackageEntity* p) { return p ? p->Id : 0; }
};

// ---------------------------------------------------------------------------------------------
// Windows of time-limited packages: one of 7 days from March 1st, and a repeating one.

struct WindowCase {
  const char* name;
  DateTime now;
  // Chooses the row under test: 2 repeats its window, 1 has a single one.
  bool repeating;
  bool available;
  // The end of the running window, or the minimum date when the package is not on offer.
  DateTime end;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// The fixture already descends from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ShopWindowTest : public ShopPackageTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ShopWindowTest, IsOnOfferOnlyInsideAStartedWindow) {
  UseTable("ShopPackage", Json({{.id = 1, .isLimit = 1, .days = 7.0f}, {.id = 2, .isLimit = 1, .days = 7.0f, .circle = 1}}));
  SetNow(GetParam().now);
  DateTime end;
  EXPECT_EQ(Available(GetParam().repeating ? 2 : 1, &end), GetParam().available);
  EXPECT_EQ(end, GetParam().end);
}

// A window excludes both its start instant and its end. The repeating row starts again every 7
// days, on March 1st, 8th and 15th, so March 20th lies in the third window and ends on the 22nd.
// For the 2029 case, 1097 whole days have passed since the first start; 156 windows take 1092 of
// them, so the current one began on February 25th and ends on March 4th.
const WindowCase kWindowCases[] = {
    {"BeforeTheStart", Utc(2026, 2, 28, 23), false, false, DateTime::MinValue()},
    {"AtTheStartInstant", Utc(2026, 3, 1), false, false, DateTime::MinValue()},
    {"OneTickLater", TickAfter(Utc(2026, 3, 1)), false, true, Utc(2026, 3, 8)},
    {"WindowOver", Utc(2026, 3, 8), false, false, DateTime::MinValue()},
    {"RepeatingFirstWindow", Utc(2026, 3, 5), true, true, Utc(2026, 3, 8)},
    {"RepeatingAtTheNextStartInstant", Utc(2026, 3, 8), true, false, DateTime::MinValue()},
    {"RepeatingThirdWindow", Utc(2026, 3, 20), true, true, Utc(2026, 3, 22)},
    {"RepeatingYearsLater", Utc(2029, 3, 2, 6), true, true, Utc(2029, 3, 4)},
};

// GoogleTest needs unique names made of letters, digits or underscores here, so the case names are
// written without spaces.
INSTANTIATE_TEST_SUITE_P(Windows, ShopWindowTest, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(ShopPackageTest, ARepeatingWindowRenewsTheBuyLimit) {
  // One buy is allowed per window. The buy on March 3rd belongs to the window of March 1st to 8th;
  // on March 9th the next window runs until the 15th, so that buy lies before its start and the
  // count reads 0.
  UseTable("ShopPackage", Json({{.id = 2, .attempts = 1, .isLimit = 1, .days = 7.0f, .circle = 1}}));
  SetNow(Utc(2026, 3, 3));
  ASSERT_TRUE(Available(2));
  ASSERT_TRUE(Shop().CompletePurchase(102));
  EXPECT_EQ(Shop().GetPackageBuyCount(2), 1);
  EXPECT_FALSE(Available(2)) << "the one buy of this window is made";
  EXPECT_TRUE(Shop().GetAvailableLimitedPackages().empty());

  SetNow(Utc(2026, 3, 9));
  EXPECT_TRUE(Available(2)) << "a buy of an earlier window no longer counts";
  EXPECT_EQ(Shop().GetPackageBuyCount(2), 0);
  const auto listed = Shop().GetAvailableLimitedPackages();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].second, Utc(2026, 3, 15));
}

TEST_F(ShopPackageTest, AWindowWithoutLengthIsNeverOnOffer) {
  // The repeating row of length zero is the delicate one: with a period of zero there is no
  // current window to work out, and the answer must still be a plain no.
  UseTable("ShopPackage", Json({{.id = 1, .isLimit = 1, .days = 0.0f, .circle = 1},
                                {.id = 2, .isLimit = 1, .days = -1.0f}}));
  EXPECT_FALSE(Available(1));
  EXPECT_FALSE(Available(2));
}

TEST_F(ShopPackageTest, PlainPackagesKeepTheirBuyLimitAndPackageThreeLeavesWithTheAds) {
  // Attempts of 0 means no limit, which is why row 4 is still listed after five buys, while row 1
  // leaves at its second.
  UseTable("ShopPackage", Json({{.id = 1, .attempts = 2}, {.id = 3, .attempts = 1}, {.id = 4, .attempts = 0}}));
  auto ids = [this] {
    std::vector<std::int64_t> out;
    for (const auto* p : Shop().GetAvailablePackages()) out.push_back(p->Id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 4}));
  ASSERT_TRUE(Shop().CompletePurchase(101));
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 4}));
  ASSERT_TRUE(Shop().CompletePurchase(101));
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{3, 4}));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Shop().CompletePurchase(104));
  // Row 3 has not been bought and differs from row 1 only in its id and limit; it disappears
  // because package id 3 is tied to the ads the player no longer sees.
  Record().SetIsUserAdFreeForever(true);
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{4}));
}

TEST_F(ShopPackageTest, APurchaseGrantsThePackagesLootAndIsCountedOnlyForItsOwnRow) {
  UseTable("ShopPackage", Json({{.id = 1, .attempts = 2}, {.id = 4}}));
  ItemTable granted;
  ASSERT_TRUE(Shop().CompletePurchase(101, &granted));
  EXPECT_EQ(granted.At(1), 50);
  EXPECT_EQ(Record().Diamond(), 50);
  // Count and time are stored under the package id 1, not under the purchase id 101.
  EXPECT_EQ(Record().PackageBuyCountMap().Get(1), 1);
  EXPECT_EQ(Record().PackageBuyTimeMap().Get(1), Utc(2026, 3, 10, 12));
  EXPECT_FALSE(Record().PackageBuyCountMap().ContainsKey(4));
  // The rows above answer to 101 and 104. An id that belongs to no package returns false, which
  // tells the caller that the purchase is not for the shop.
  EXPECT_FALSE(Shop().CompletePurchase(201)) << "a pass tier is not the shop's";
  EXPECT_FALSE(Shop().CompletePurchase(0));
}

TEST_F(ShopPackageTest, TheStoresDiamondPacksAreTheShopsPurchasesToo) {
  // The data set: pack row 11 is sold by purchase 1, whose loot gives 100 diamonds.
  ItemTable granted;
  // No table is replaced in this case, so the purchase is looked up in the fixture's own data.
  ASSERT_TRUE(Shop().CompletePurchase(1, &granted));
  EXPECT_EQ(granted.At(1), 100);
  EXPECT_EQ(Record().Diamond(), 100);
}

// ---------------------------------------------------------------------------------------------
// Hero packages.

TEST_F(ShopPackageTest, HeroWindowsRunFromTheirStartAndABoughtHeroPackageIsGoneForGood) {
  UseTable("ShopPackage", Json({{.id = 11, .type = "HeroLevelUp", .attempts = 5, .days = 3.0f, .hero = 1},
                                {.id = 22, .type = "HeroUnlock", .days = 3.0f, .hero = 2},
                                {.id = 23, .type = "HeroUnlock", .days = 3.0f, .hero = 3}}));
  // Hero packages ignore the StartTime of their row, which lies in the past here. Their window
  // begins at the time stored in the record for the hero, and with nothing stored there is no
  // window.
  EXPECT_FALSE(Available(11)) << "no window opened";
  // Opened at midnight on March 9th with 3 days to run, hence the end on the 12th.
  Record().HeroIdLevelUpPackageShowTimeMap().Set(1, Utc(2026, 3, 9));
  Record().HeroIdUnlockPackageShowTimeMap().Set(3, Utc(2026, 3, 9));
  // Hero 2 comes first in the table but opens a day after hero 3, so the listing below can only be
  // right if it is sorted by opening time.
  Record().HeroIdUnlockPackageShowTimeMap().Set(2, Utc(2026, 3, 10));
  DateTime end;
  EXPECT_TRUE(Available(11, &end));
  EXPECT_EQ(end, Utc(2026, 3, 12));

  const auto unlocks = Shop().GetHeroUnlockPackages();
  ASSERT_EQ(unlocks.size(), 2u);
  EXPECT_EQ(unlocks[0].first->Id, 23) << "in the order the windows were opened";
  EXPECT_EQ(unlocks[1].first->Id, 22);
  Record().UnlockedHeroLevelMap().Set(3, 1);
  EXPECT_EQ(Shop().GetHeroUnlockPackages().size(), 1u) << "an owned hero's unlock is not listed";

  ASSERT_TRUE(Shop().CompletePurchase(111));
  EXPECT_FALSE(Available(11)) << "bought once, whatever Attempts says";
  // Hero 2's window runs from March 10th to the 13th: still open on the 12th, closed at the very
  // instant of the 13th.
  SetNow(Utc(2026, 3, 12));
  EXPECT_TRUE(Available(22));
  SetNow(Utc(2026, 3, 13));
  EXPECT_FALSE(Available(22));
}

TEST_F(ShopPackageTest, TwoPackagesOfOneKindForOneHeroLeaveTheShopWithoutPackages) {
  // A hero may have one package of each kind. The duplicate makes the shop drop the whole table
  // and not just the offending rows, so the unrelated row 1 is gone as well.
  UseTable("ShopPackage", Json({{.id = 11, .type = "HeroLevelUp", .days = 3.0f, .hero = 1},
                                {.id = 12, .type = "HeroLevelUp", .days = 3.0f, .hero = 1},
                                {.id = 1}}));
  EXPECT_EQ(Shop().GetPackage(1), nullptr);
  EXPECT_TRUE(Shop().GetAvailablePackages().empty());
  EXPECT_TRUE(Reported("hero 1 has a second package"));
}

TEST_F(ShopPackageTest, TheHeroRotationOpensEachLevelUpOnceThenRotatesUnlocks) {
  UseTable("ShopPackage", Json({{.id = 11, .type = "HeroLevelUp", .days = 3.0f, .hero = 1},
                                {.id = 22, .type = "HeroUnlock", .days = 3.0f, .hero = 2},
                                {.id = 23, .type = "HeroUnlock", .days = 3.0f, .hero = 3},
                                {.id = 32, .type = "HeroUnlockLimited", .days = 2.0f, .hero = 2}}));
  // An output of the pick: true when the call opened a new window, false when it returned a
  // package whose window was already running.
  bool started = false;
  EXPECT_EQ(Shop().PickHeroPackage(started), nullptr) << "the shop is locked";
  Record().UnlockedFeatureTutorialMap().Set(static_cast<std::int32_t>(FeatureType::Shop), 1);

  // The pick opens hero 1's level-up window, from noon on March 10th to noon on the 13th. The
  // second call returns the same package without restarting it.
  EXPECT_EQ(IdOf(Shop().PickHeroPackage(started)), 11);
  EXPECT_TRUE(started);
  EXPECT_EQ(IdOf(Shop().PickHeroPackage(started)), 11) << "its window runs";
  EXPECT_FALSE(started);

  SetNow(Utc(2026, 3, 14));  // the level-up window is over and never opens again
  // Either unowned hero may be chosen, so the test accepts both ids and then checks that the
  // choice holds while its window runs.
  const std::int64_t first = IdOf(Shop().PickHeroPackage(started));
  EXPECT_TRUE(first == 22 || first == 23) << first;
  EXPECT_TRUE(started);
  EXPECT_EQ(IdOf(Shop().PickHeroPackage(started)), first);
  EXPECT_FALSE(started);
  // The unlock window opened on March 14th lasted until the 17th, so this pick has to open
  // another. Unlock windows can follow one another, unlike the level-up window.
  SetNow(Utc(2026, 3, 18));
  EXPECT_NE(Shop().PickHeroPackage(started), nullptr);
  EXPECT_TRUE(started) << "a new unlock window";

  // A running limited window comes first.
  ASSERT_TRUE(Shop().StartHeroUnlockLimitedWindow(*Shop().GetPackage(32)));
  EXPECT_FALSE(Shop().StartHeroUnlockLimitedWindow(*Shop().GetPackage(32))) << "it opens once";
  EXPECT_EQ(IdOf(Shop().PickHeroPackage(started)), 32);

  // Every hero owned: nothing to unlock.
  Record().UnlockedHeroLevelMap().Set(2, 1);
  Record().UnlockedHeroLevelMap().Set(3, 1);
  // Heroes 4 and 5 have no row in this table but are marked as owned too, so that no hero is left
  // to unlock.
  Record().UnlockedHeroLevelMap().Set(4, 1);
  Record().UnlockedHeroLevelMap().Set(5, 1);
  // Past the end of all windows opened above, so none that is still running can supply a package.
  SetNow(Utc(2026, 4, 1));
  EXPECT_EQ(Shop().PickHeroPackage(started), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The automatic offers of the menu's entry flow.

TEST_F(ShopPackageTest, NoAutomaticOfferWhileBlessingsAreLocked) {
  Record().UnlockedFeatureTutorialMap().Set(static_cast<std::int32_t>(FeatureType::Shop), 1);
  UseTable("ShopPackage", Json({{.id = 1, .priority = 1, .rules = R"("DailyFirst")"}}));
  EXPECT_EQ(Shop().PickAutoShowPackage(), nullptr);
}

TEST_F(ShopPackageTest, ADailyFirstOfferFiresOnceADayAfterTheFirstFourDays) {
  UnlockShopAndBlessings();
  UseTable("ShopPackage", Json({{.id = 1, .priority = 1, .rules = R"("DailyFirst")"}}));
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 1);
  EXPECT_EQ(Record().PackageAutoShowDailyCountMap().Get(1), 1);
  EXPECT_EQ(Shop().PickAutoShowPackage(), nullptr) << "offered today already";
  // Only 20 hours after the first offer but on the next date: the rule goes by calendar day, not
  // by a span of 24 hours.
  SetNow(Utc(2026, 3, 11, 8));
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 1);
  EXPECT_EQ(Record().PackageAutoShowDailyCountMap().Get(1), 1) << "the count starts again each day";

  // Within the first four days after the first start: at every entry.
  Record().SetFirstOpenDate(Utc(2026, 3, 8, 9));
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 1);
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 1);
  EXPECT_EQ(Record().PackageAutoShowDailyCountMap().Get(1), 3);
}

TEST_F(ShopPackageTest, AFirstLossOffersTheLoseGamePackageAndSilencesTheDailyOnes) {
  UnlockShopAndBlessings();
  // By priority the order is 1, 3, 2, which differs from the order of the rows.
  UseTable("ShopPackage", Json({{.id = 1, .priority = 1, .rules = R"("LoseGame", "DailyFirst")"},
                                {.id = 2, .attempts = 3, .priority = 3, .rules = R"("DailyLoseGame")"},
                                {.id = 3, .priority = 2, .rules = R"("DailyFirst")"}}));
  // PrevResult is static and carries the outcome of the last run into the pick; it stays set until
  // a rule that uses it fires.
  ChapterManager::PrevResult = ChapterManager::ResultLoss;

  // Besides offering row 1, this pick stamps a show time on row 3 and sets the daily count of row
  // 2 to 2, although neither was shown. Both then stay quiet for the rest of the day.
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 1);
  EXPECT_EQ(ChapterManager::PrevResult, ChapterManager::ResultNone) << "the loss is consumed";
  EXPECT_EQ(Record().PackageAutoShowTimeMap().Get(3), Utc(2026, 3, 10, 12));
  EXPECT_EQ(Record().PackageAutoShowDailyCountMap().Get(2), 2);

  // The same day: nothing fires again, not even after another loss.
  EXPECT_EQ(Shop().PickAutoShowPackage(), nullptr);
  ChapterManager::PrevResult = ChapterManager::ResultLoss;
  EXPECT_EQ(Shop().PickAutoShowPackage(), nullptr);

  // The next day: the daily offers in priority order, then a loss offers the DailyLoseGame one.
  SetNow(Utc(2026, 3, 11, 12));
  // The second loss fired nothing, so the result is reset by hand; the first picks of the new day
  // are meant to run with no loss pending.
  ChapterManager::PrevResult = ChapterManager::ResultNone;
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 1) << "only the first-loss rule is spent; DailyFirst fires";
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 3);
  EXPECT_EQ(Shop().PickAutoShowPackage(), nullptr);
  ChapterManager::PrevResult = ChapterManager::ResultLoss;
  // With both daily offers used up, only the DailyLoseGame rule of row 2 is left to react to the
  // loss, and it works again now that the day has changed.
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 2);
  EXPECT_EQ(ChapterManager::PrevResult, ChapterManager::ResultNone);
}

// The offer to a player who ended a run and has paid nothing lately: after a win or a loss, not
// within the span of a recent purchase, not on the first day, once a day after the first days.
struct QuitCase {
  const char* name;
  std::int32_t prevResult;
  DateTime prevPurchase;
  DateTime firstOpen;
  // kNever leaves the record without a show time, as for a package that was never offered.
  DateTime lastShown;
  bool fires;
};
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

// Has to stand above the list that uses it: within one file such constants are initialised from
// top to bottom.
const DateTime kNever = DateTime::MinValue();
// All cases run at noon on March 10th. A purchase one day old blocks the offer and one four days
// old does not. A show at 08:00 the same day blocks it for an old player, but not for one who
// first started on March 8th. A first start at 09:00 today rules the offer out altogether.
const QuitCase kQuitCases[] = {
    {"AfterAWin", ChapterManager::ResultWin, kNever, Utc(2026, 2, 1, 9), kNever, true},
    {"AfterALoss", ChapterManager::ResultLoss, kNever, Utc(2026, 2, 1, 9), kNever, true},
    {"WithoutARunResult", ChapterManager::ResultNone, kNever, Utc(2026, 2, 1, 9), kNever, false},
    {"AfterARecentPurchase", ChapterManager::ResultWin, Utc(2026, 3, 9, 12), Utc(2026, 2, 1, 9), kNever, false},
    {"AfterAnOldPurchase", ChapterManager::ResultWin, Utc(2026, 3, 6, 12), Utc(2026, 2, 1, 9), kNever, true},
    {"OnTheFirstDay", ChapterManager::ResultWin, kNever, Utc(2026, 3, 10, 9), kNever, false},
    {"ShownEarlierToday", ChapterManager::ResultLoss, kNever, Utc(2026, 2, 1, 9), Utc(2026, 3, 10, 8), false},
    {"ShownEarlierTodayInTheFirstDays", ChapterManager::ResultLoss, kNever, Utc(2026, 3, 8, 9), Utc(2026, 3, 10, 8),
     true},
};

class NoPaidQuitTest : public ShopPackageTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(NoPaidQuitTest, OffersThePackageOnlyWhenEveryConditionHolds) {
  const QuitCase& c = GetParam();
  UnlockShopAndBlessings();
  UseTable("ShopPackage", Json({{.id = 1, .priority = 1, .rules = R"("NoPaidQuitGame")"}}));
  Record().SetFirstOpenDate(c.firstOpen);
  Record().SetPrevPurchaseTime(c.prevPurchase);
  if (c.lastShown != kNever) Record().PackageAutoShowTimeMap().Set(1, c.lastShown);
  ChapterManager::PrevResult = c.prevResult;

  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), c.fires ? 1 : 0);
  if (c.fires) {
    EXPECT_EQ(ChapterManager::PrevResult, ChapterManager::ResultNone) << "the result is consumed";
    EXPECT_EQ(Record().PackageAutoShowTimeMap().Get(1), Utc(2026, 3, 10, 12));
  } else {
    // Keeping the result matters because another rule, or a later pick, may still need it.
    EXPECT_EQ(ChapterManager::PrevResult, c.prevResult) << "a rule that did not fire keeps the result";
  }
}

INSTANTIATE_TEST_SUITE_P(Conditions, NoPaidQuitTest, ::testing::ValuesIn(kQuitCases),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(ShopPackageTest, ARuleFiredOnAnUnavailablePackageArmsThePick) {
  UnlockShopAndBlessings();
  // Row 1's daily rule fires, but its single buy has been used. The firing still counts and lets
  // the pick move on to row 2, which has no rule of its own. Row 6 has a negative priority and is
  // not considered while a primary row is available.
  UseTable("ShopPackage", Json({{.id = 1, .attempts = 1, .priority = 1, .rules = R"("DailyFirst")"},
                                {.id = 2, .priority = 2},
                                {.id = 6, .priority = -1}}));
  ASSERT_TRUE(Shop().CompletePurchase(101));
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 2) << "the next available package of the primary list, whatever its rules";
}

TEST_F(ShopPackageTest, AnArmedPickWithNoPrimaryLeftTakesTheFirstAvailableFallback) {
  UnlockShopAndBlessings();
  // Negative priorities form the fallback list, tried from -1 downwards whatever the order of the
  // rows: 5 first, then 6, then 7.
  UseTable("ShopPackage", Json({{.id = 1, .attempts = 1, .priority = 1, .rules = R"("DailyFirst")"},
                                {.id = 7, .priority = -3},
                                {.id = 5, .attempts = 1, .priority = -1},
                                {.id = 6, .priority = -2}}));
  ASSERT_TRUE(Shop().CompletePurchase(101));
  ASSERT_TRUE(Shop().CompletePurchase(105));
  EXPECT_EQ(IdOf(Shop().PickAutoShowPackage()), 6) << "-1 first, but it is bought out; then -2";
  // Row 1's rule has already fired today, and fallbacks are not offered by themselves, so rows 6
  // and 7 stay back although both are available.
  EXPECT_EQ(Shop().PickAutoShowPackage(), nullptr) << "nothing fires again today: not armed";
}

TEST_F(ShopPackageTest, AfterAnInterstitialOnlyWhileTheBattleAsksAndNoRecentPurchase) {
  UseTable("ShopPackage", Json({{.id = 1, .attempts = 1, .rules = R"("AfterIntAd")"},
                                {.id = 2, .rules = R"("AfterIntAd")"}}));
  // The flag is not set yet, so nothing is offered even though both rows carry the rule. Neither
  // Shop nor Blessing is unlocked in this case; this pick works without them.
  EXPECT_EQ(Shop().PickAfterAdPackage(), nullptr);
  Shop().NeedCheckNoAdPackageAutoShow = true;
  ASSERT_TRUE(Shop().CompletePurchase(101));
  EXPECT_EQ(IdOf(Shop().PickAfterAdPackage()), 2) << "package 1 is bought out";
  EXPECT_EQ(Record().PackageAutoShowDailyCountMap().Get(2), 1);
  // The purchase completed above did not block the pick, so the recent-purchase check depends on
  // this separately set time. It lies 36 hours back, which is still recent enough to stop the
  // offer.
  Record().SetPrevPurchaseTime(Utc(2026, 3, 9));
  EXPECT_EQ(Shop().PickAfterAdPackage(), nullptr);
  EXPECT_TRUE(Shop().NeedCheckNoAdPackageAutoShow) << "the flag is left as it is";
}

TEST_F(ShopPackageTest, TheThirdChapterStartsTheLimitedUnlockOfAnUnownedHero) {
  // The limited row has no window at first, so a plain availability check would skip it; the pick
  // has to open the window for the unowned hero 2 itself.
  UseTable("ShopPackage", Json({{.id = 32, .type = "HeroUnlockLimited", .days = 2.0f, .hero = 2, .rules = R"("Chapter3")"},
                                {.id = 1, .attempts = 1, .rules = R"("Chapter3")"}}));
  EXPECT_EQ(Shop().PickChapterPackage(2), nullptr);
  EXPECT_EQ(IdOf(Shop().PickChapterPackage(3)), 32) << "not available before; the call opens its window";
  EXPECT_EQ(Shop().GetHeroUnlockLimitedStartTime(2), Utc(2026, 3, 10, 12));
  EXPECT_EQ(IdOf(Shop().PickChapterPackage(3)), 32) << "its window runs";
  // The window opened at noon on March 10th and lasted 2 days. It is not opened a second time, so
  // the pick falls through to row 1.
  SetNow(Utc(2026, 3, 13));
  EXPECT_EQ(IdOf(Shop().PickChapterPackage(3)), 1) << "the window is over; the plain package is next";
  EXPECT_EQ(Record().PackageAutoShowDailyCountMap().Get(1), 1);
}

}  // namespace
