#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Entities/FeatureUnlockEntities.h"
#include "Entities/ProtagonistEntities.h"
#include "Entities/ProtagonistHeadEntities.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/FeatureUnlockType.h"

namespace {

using Rule = std::pair<FeatureUnlockType, std::int32_t>;

FeatureUnlockEntity Row(std::int64_t id, FeatureType feature, std::initializer_list<Rule> rules) {
  FeatureUnlockEntity row;
  row.Id = id;
  row.FeatureType = static_cast<std::int32_t>(feature);
  for (const auto& [kind, number] : rules) {
    row.UnlockType.push_back(static_cast<std::int32_t>(kind));
    row.UnlockNumber.push_back(number);
  }
  return row;
}

FeatureUnlockEntities Table(std::initializer_list<FeatureUnlockEntity> rows) {
  FeatureUnlockEntities table;
  table.Data = rows;
  return table;
}

class FeatureManagerTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    PlaceManagers(false);
    // Levels complete at 100, 250 and 450 experience.
    ProtagonistEntities levels;
    for (auto [id, need] : {std::pair{1, 100}, {2, 250}, {3, 450}}) {
      ProtagonistEntity row;
      row.Id = id;
      row.NeedExp = need;
      levels.Data.push_back(row);
    }
    ProtagonistHeadEntities heads;
    heads.Data.push_back(ProtagonistHeadEntity{});
    heads.Data.back().Id = 1;
    heads.Data.back().UnlockType = 1;
    Protagonist().UseTables(levels, heads);
    Record().SetLevel(1);
    Record().SetCurrentChapter(1);
  }
  FeatureManager& Features() { return *FeatureManager::Instance(); }
  ProtagonistManager& Protagonist() { return *ProtagonistManager::Instance(); }
  static std::vector<std::string> QueuedEvents() {
    std::vector<std::string> names;
    for (const auto& e : LogEventManager::Queue()) names.push_back(e.Name);
    return names;
  }
};

TEST_F(FeatureManagerTest, EveryRuleOfARowMustHold) {
  struct State {
    std::int64_t chapter = 1;
    std::int32_t level = 1;
    std::vector<std::int32_t> equipCounts;
    std::int32_t losses = 0;
    std::int32_t prevResult = 0;
  };
  struct Case {
    const char* name;
    std::vector<Rule> rules;
    State state;
    bool unlocks;
  };
  using T = FeatureUnlockType;
  const std::vector<Case> cases = {
      {"chapter 1 not yet won", {{T::PassChapter, 1}}, {1, 1, {}, 0, 0}, false},
      {"chapter 1 won", {{T::PassChapter, 1}}, {2, 1, {}, 0, 0}, true},
      {"chapter won, level short", {{T::PassChapter, 2}, {T::ReachLevel, 3}}, {3, 2, {}, 0, 0}, false},
      {"chapter won, level reached", {{T::PassChapter, 2}, {T::ReachLevel, 3}}, {3, 3, {}, 0, 0}, true},
      {"level beyond the table counts as its top", {{T::ReachLevel, 4}}, {1, 9, {}, 0, 0}, true},
      {"one copy of equipment", {{T::HaveEquip, 2}}, {1, 1, {1, 0}, 0, 0}, false},
      {"two copies over two items", {{T::HaveEquip, 2}}, {1, 1, {1, 1}, 0, 0}, true},
      {"lost and the last run lost", {{T::LoseGame, 1}}, {1, 1, {}, 1, -1}, true},
      {"lost before, last run won", {{T::LoseGame, 1}}, {1, 1, {}, 1, 1}, false},
      {"last run lost, too few losses", {{T::LoseGame, 2}}, {1, 1, {}, 1, -1}, false},
      {"an unknown rule kind holds", {{static_cast<T>(9), 50}, {T::PassChapter, 1}}, {2, 1, {}, 0, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record().UnlockedFeatureTutorialMap().Clear();
    Record().EquipCountMap().Clear();
    FeatureManager::UnlockToShow.clear();
    FeatureUnlockEntity row = Row(1, FeatureType::Equip, {});
    for (const auto& [kind, number] : c.rules) {
      row.UnlockType.push_back(static_cast<std::int32_t>(kind));
      row.UnlockNumber.push_back(number);
    }
    Features().UseTable(Table({row}));
    Record().SetCurrentChapter(c.state.chapter);
    Record().SetLevel(c.state.level);
    for (std::size_t i = 0; i < c.state.equipCounts.size(); ++i) {
      Record().EquipCountMap().Set(static_cast<std::int64_t>(1000 + i), c.state.equipCounts[i]);
    }
    Record().SetLostChapterCount(c.state.losses);
    ChapterManager::PrevResult = c.state.prevResult;

    Features().CheckFeatureUnlocks();
    EXPECT_EQ(Features().IsFeatureUnlocked(FeatureType::Equip), c.unlocks);
    EXPECT_EQ(Features().GetFeatureTutorialStep(FeatureType::Equip), c.unlocks ? 1 : -1);
    EXPECT_EQ(FeatureManager::UnlockToShow.size(), c.unlocks ? 1u : 0u);
  }
}

TEST_F(FeatureManagerTest, UnlocksAreQueuedOnceInTableOrderWithTheirGuideEvents) {
  using T = FeatureUnlockType;
  Features().UseTable(Table({Row(1, FeatureType::Shop, {{T::PassChapter, 1}}),
                             Row(2, FeatureType::Talent, {{T::ReachLevel, 3}}),
                             Row(3, FeatureType::Equip, {{T::PassChapter, 1}}),
                             Row(4, FeatureType::Equip, {{T::PassChapter, 5}})}));
  EXPECT_TRUE(Reported("second unlock row")) << "a second row for a feature is a configuration error";
  EXPECT_TRUE(Features().IsFeatureUnlocked(FeatureType::Hero)) << "no row: open from the start";
  EXPECT_EQ(Features().GetFeatureTutorialStep(FeatureType::Hero), -1);
  EXPECT_FALSE(Features().IsFeatureUnlocked(FeatureType::Shop));

  Record().SetCurrentChapter(2);
  const std::int32_t saves = Record().SaveCount();
  Features().CheckFeatureUnlocks();
  EXPECT_EQ(FeatureManager::UnlockToShow, (std::vector<FeatureType>{FeatureType::Shop, FeatureType::Equip}));
  EXPECT_EQ(QueuedEvents(), (std::vector<std::string>{"guide_equip_1"})) << "Shop sends no guide event";
  EXPECT_EQ(Record().SaveCount(), saves + 2);

  // Checked again: nothing new; the level-up to 3 unlocks the talents.
  Features().CheckFeatureUnlocks();
  EXPECT_EQ(FeatureManager::UnlockToShow.size(), 2u);
  Record().SetExp(260);
  Protagonist().ApplyPlayerLevelUps();
  ASSERT_EQ(Record().Level(), 3);
  EXPECT_EQ(FeatureManager::UnlockToShow.back(), FeatureType::Talent);
  EXPECT_EQ(QueuedEvents().back(), "guide_talent_1");

  // A guide's later step never locks it again.
  Features().SetFeatureTutorialStep(FeatureType::Talent, 4);
  EXPECT_TRUE(Features().IsFeatureUnlocked(FeatureType::Talent));
  EXPECT_EQ(QueuedEvents().back(), "guide_talent_4");
}

TEST_F(FeatureManagerTest, GuideStepsSendTheirFeaturesEvent) {
  AppsFlyerManager::Init();
  const std::pair<FeatureType, const char*> cases[] = {{FeatureType::Battle, "guide_init_2"},
                                                       {FeatureType::Equip, "guide_equip_2"},
                                                       {FeatureType::Talent, "guide_talent_2"},
                                                       {FeatureType::Hero, "guide_hero_2"},
                                                       {FeatureType::Blessing, "guide_rvbuff_2"},
                                                       {FeatureType::Shop, nullptr}};
  for (const auto& [feature, event] : cases) {
    SCOPED_TRACE(static_cast<int>(feature));
    const auto before = SentEvents().size();
    Features().SetFeatureTutorialStep(feature, 2);
    EXPECT_EQ(Features().GetFeatureTutorialStep(feature), 2);
    if (event) {
      ASSERT_EQ(SentEvents().size(), before + 1);
      EXPECT_EQ(SentEvents().back(), event);
    } else {
      EXPECT_EQ(SentEvents().size(), before);
    }
  }
}

TEST_F(FeatureManagerTest, MilestonesAreSentInOrderUntilOneIsNotMet) {
  struct Case {
    const char* name;
    std::int32_t point;
    bool afRevenue;
    std::int64_t chapter;  // index = chapter - 1
    float minutes;
    std::int32_t ads;
    bool adFree;
    std::vector<std::int32_t> sent;
    std::int32_t stored;
  };
  const std::vector<Case> cases = {
      {"5 waits for ad revenue", 5, false, 40, 1000, 1000, false, {}, 5},
      {"5 with ad revenue", 5, true, 6, 0, 0, false, {5}, 20},
      {"0 or less means 5", 0, true, 6, 0, 0, false, {5}, 20},
      {"a run across the step change", 480, false, 701, 1000, 1000, false, {480, 500, 600, 700}, 800},
      {"ad-free needs no ads", 40, false, 41, 20, 0, true, {40}, 60},
      {"not reached yet", 40, false, 40, 1000, 1000, false, {}, 40},
      {"too few ads", 40, false, 41, 20, 14, false, {}, 40},
      {"enough ads", 40, false, 41, 20, 15, false, {40}, 60},
      {"too few minutes", 40, false, 41, 19, 100, false, {}, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogEventManager::Reset();
    Record().SetMotivateLogLevelNextPoint(c.point);
    Record().SetHasAfRevenue(c.afRevenue);
    Record().SetCurrentChapter(c.chapter);
    Record().SetOnlineTime(c.minutes * 60.0f);
    Record().SetInterstitialCount(c.ads);
    Record().SetIsUserAdFreeForever(c.adFree);
    Record().SetVerifiedRewardedCount(1);  // the verified-user event is another case
    const std::int32_t saves = Record().SaveCount();

    Features().LogAdMilestones();
    std::vector<std::string> expected;
    for (std::int32_t p : c.sent) expected.push_back("ad_level_" + std::to_string(p));
    EXPECT_EQ(QueuedEvents(), expected);
    EXPECT_EQ(Record().MotivateLogLevelNextPoint(), c.stored);
    EXPECT_EQ(Record().SaveCount(), saves + (c.sent.empty() ? 0 : 1));
  }
}

TEST_F(FeatureManagerTest, TheVerifiedUserIsReportedOnce) {
  AppsFlyerManager::Init();
  Record().SetCurrentChapter(21);
  Record().SetOnlineTime(15 * 60.0f);
  Record().SetRewardedVideoCount(6);
  Record().SetTopOnInterstitialCount(4);
  Record().SetMotivateLogLevelNextPoint(5);  // waits for ad revenue: no milestone

  Features().LogAdMilestones();
  const auto& events = Sdk::AttributionService::Get().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Name, "verified_reward_user");
  EXPECT_EQ(events[0].Parameters.at("mainlevel"), "20");
  EXPECT_EQ(events[0].Parameters.at("adnum"), "10");
  EXPECT_EQ(Record().VerifiedRewardedCount(), 1);

  Features().LogAdMilestones();
  EXPECT_EQ(Sdk::AttributionService::Get().Events().size(), 1u);
}

TEST_F(FeatureManagerTest, TheMidGameTutorialIsDueOncePerWeekBlock) {
  const auto firstOpen = Clock().UtcNow();
  Record().SetFirstOpenDate(firstOpen);
  Record().SetLastAccessedDate(firstOpen);
  struct Case {
    double day;
    bool due;
  };
  // The first week: due only after 3 whole days away, once per absence.
  Record().SetLastAccessedDate(firstOpen.AddDays(1));
  SetNow(firstOpen.AddDays(3.9));
  EXPECT_FALSE(Features().ShouldShowMidTutorial()) << "2.9 days away";
  SetNow(firstOpen.AddDays(4));
  EXPECT_TRUE(Features().ShouldShowMidTutorial());
  EXPECT_EQ(Record().MidTutorialShowTime(), Clock().UtcNow());
  EXPECT_FALSE(Features().ShouldShowMidTutorial()) << "shown after the last access";

  // From the eighth day: once per 7-day block from the first open.
  for (const Case c : {Case{10, true}, Case{12, false}, Case{13.9, false}, Case{14.2, true}, Case{20.9, false}, Case{21, true}}) {
    SCOPED_TRACE(c.day);
    SetNow(firstOpen.AddDays(c.day));
    EXPECT_EQ(Features().ShouldShowMidTutorial(), c.due);
  }
}

}  // namespace
