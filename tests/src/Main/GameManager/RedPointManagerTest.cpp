/*
 * Exercises the badge tree of RedPointManager: how switching one badge reaches its parent, which
 * changes are announced and in what order. The fixture gives each case a new manager and a
 * listener that appends every announced type to a vector. A case switches badges and then drains
 * that vector with Take, so each comparison covers just the announcements since the previous
 * drain. A skipped drain would therefore spill events into the next comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "LifecycleFixture.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/RedPointManager.h"

namespace {

using T = RedPointType;

class RedPointManagerTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    badges_ = Engine::GameObject::Create("Badges")->AddComponent<RedPointManager>();
    token_ = RedPointManager::AddListener([this](RedPointType type) { events_.push_back(type); });
  }
  void TearDown() override {
    // The listener captures this, so it has to go before the fixture object does; a later
    // announcement would otherwise write into a destroyed vector.
    RedPointManager::RemoveListener(token_);
    LifecycleFixture::TearDown();
  }
  // The exchange hands out the collected events and leaves an empty vector behind, so a second
  // call straight after the first returns nothing.
  std::vector<T> Take() { return std::exchange(events_, {}); }

  RedPointManager* badges_ = nullptr;
  std::vector<T> events_;
  RedPointManager::Token token_ = 0;
};

TEST_F(RedPointManagerTest, TheTreeHoldsEveryBadgeUnderItsParent) {
  const std::vector<std::pair<T, T>> parents = {
      {T::ShopBox, T::Shop},           {T::ShopDiamond, T::Shop},        {T::ShopGold, T::Shop},
      {T::EquipLevelUp, T::Equip},     {T::EquipMerge, T::Equip},        {T::EquipEnable, T::Equip},
      {T::HeroLevelUp, T::Hero},       {T::HeroUnlock, T::Hero},         {T::TalentBuy, T::Talent},
      {T::BlessingRv, T::Blessing},    {T::BattlePassTask, T::BattlePass}, {T::BattlePassReward, T::BattlePass},
      {T::ActivityOpening, T::Activity}, {T::ActivityRoad, T::Activity},  {T::ActivityLimitedChapter, T::Activity},
      {T::ActivityLimitedGemTotal, T::Activity}, {T::ActivityLimitedBallTotal, T::Activity},
  };
  for (const auto& [child, parent] : parents) {
    const auto* node = badges_->GetNode(child);
    ASSERT_NE(node, nullptr) << static_cast<int>(child);
    ASSERT_NE(node->Parent, nullptr);
    EXPECT_EQ(node->Parent->Type, parent);
    EXPECT_FALSE(node->IsOn);
  }
  for (T top : {T::Shop, T::Equip, T::Hero, T::Talent, T::Package, T::Blessing, T::BattlePass, T::Activity}) {
    ASSERT_NE(badges_->GetNode(top), nullptr);
    EXPECT_EQ(badges_->GetNode(top)->Parent->Type, T::None) << "under the root";
  }
  EXPECT_EQ(badges_->GetNode(T::None), nullptr) << "the root is not a badge";
  // ShopBox already has its node from the manager's own tree, so the call is refused with null and
  // a report, and the existing node is not replaced.
  EXPECT_EQ(badges_->AddNode(nullptr, T::ShopBox), nullptr);
  EXPECT_TRUE(Reported("second node"));
}

TEST_F(RedPointManagerTest, AChangeTravelsUpOnlyAsFarAsItChangesSomething) {
  // The last argument is the force flag. With false, an event appears only where a state really
  // changes, which makes these lists show exactly how far a change travels.
  badges_->SetRedPoint(T::EquipMerge, true, false);
  EXPECT_EQ(Take(), (std::vector<T>{T::EquipMerge, T::Equip})) << "child first, then its parent, once each";
  EXPECT_TRUE(badges_->IsRedPointOn(T::Equip));

  badges_->SetRedPoint(T::EquipEnable, true, false);
  EXPECT_EQ(Take(), (std::vector<T>{T::EquipEnable})) << "the parent was on already";

  // A parent is lit while at least one child is. EquipEnable still holds Equip on here, so the
  // climb ends at the child; switching EquipEnable off as well finally turns Equip off.
  badges_->SetRedPoint(T::EquipMerge, false, false);
  EXPECT_EQ(Take(), (std::vector<T>{T::EquipMerge})) << "one lit child is left";
  EXPECT_TRUE(badges_->IsRedPointOn(T::Equip));

  badges_->SetRedPoint(T::EquipEnable, false, false);
  EXPECT_EQ(Take(), (std::vector<T>{T::EquipEnable, T::Equip}));
  EXPECT_FALSE(badges_->IsRedPointOn(T::Equip));
}

TEST_F(RedPointManagerTest, ForceAnnouncesAnUnchangedBadgeOnceAndNeverItsParent) {
  badges_->SetRedPoint(T::TalentBuy, false, false);
  EXPECT_TRUE(Take().empty());
  badges_->SetRedPoint(T::TalentBuy, false, true);
  EXPECT_EQ(Take(), (std::vector<T>{T::TalentBuy}));

  // The child changes and is forced at the same time, yet it is announced once. Talent appears
  // because its own state changes; on the repeated call it does not change and stays silent.
  badges_->SetRedPoint(T::TalentBuy, true, true);
  EXPECT_EQ(Take(), (std::vector<T>{T::TalentBuy, T::Talent}));
  badges_->SetRedPoint(T::TalentBuy, true, true);
  EXPECT_EQ(Take(), (std::vector<T>{T::TalentBuy}));
}

TEST_F(RedPointManagerTest, TypesWithoutANodeAreOffAndIgnored) {
  for (std::int32_t type : {0, 3, 10, 104, 906, -1}) {
    SCOPED_TRACE(type);
    // Both flags are true, the combination that announces any badge with a node, so an empty event
    // list shows that a missing node ends the call before any announcement.
    badges_->SetRedPoint(static_cast<T>(type), true, true);
    EXPECT_FALSE(badges_->IsRedPointOn(static_cast<T>(type)));
  }
  EXPECT_TRUE(Take().empty());
}

TEST_F(RedPointManagerTest, LimitedActivitiesMapToTheirBadges) {
  // 2 and 6 have no badge and pass without an event, while 4 lights ActivityLimitedGemTotal and,
  // through it, Activity.
  badges_->SetLimitedActivity(2, true);
  badges_->SetLimitedActivity(6, true);
  EXPECT_TRUE(Take().empty());
  badges_->SetLimitedActivity(4, true);
  EXPECT_TRUE(badges_->IsRedPointOn(T::ActivityLimitedGemTotal));
  EXPECT_EQ(Take(), (std::vector<T>{T::ActivityLimitedGemTotal, T::Activity}));
  // Activity is already lit by the limited badge, so only the child is announced.
  badges_->SetOpeningActivity(true);
  EXPECT_EQ(Take(), (std::vector<T>{T::ActivityOpening}));
}

TEST_F(RedPointManagerTest, RecomputingRunsEverySuppliedRuleWithItsForceFlag) {
  std::vector<T> asked;
  for (T type : {T::ShopBox, T::ShopDiamond, T::ShopGold, T::EquipLevelUp, T::EquipMerge, T::EquipEnable,
                 T::TalentBuy, T::BlessingRv, T::BattlePassTask, T::BattlePassReward}) {
    // The type is captured by value because the loop variable changes, and the list by reference,
    // so all replaced rules append to one list that keeps the order in which they were asked.
    // HeroLevelUp is not replaced; its real rule runs against the HeroManager created below.
    OverrideCondition(type, [&asked, type] {
      asked.push_back(type);
      return false;
    });
  }
  // Heroes: none owned, so the hero rule finds nothing to level.
  PlaceProfile();
  Engine::GameObject::Create("Heroes")->AddComponent<HeroManager>();
  badges_->RecomputeAllRedPoints();
  EXPECT_EQ(asked, (std::vector<T>{T::ShopBox, T::ShopDiamond, T::ShopGold, T::EquipLevelUp, T::EquipMerge,
                                   T::EquipEnable, T::TalentBuy, T::BlessingRv, T::BattlePassTask,
                                   T::BattlePassReward}));
  // All stay off; the rules with force announce themselves anyway, the others stay silent.
  EXPECT_EQ(Take(), (std::vector<T>{T::ShopBox, T::EquipLevelUp, T::EquipMerge, T::EquipEnable, T::HeroLevelUp,
                                    T::BlessingRv}));
  for (T top : {T::Shop, T::Equip, T::Hero, T::Talent, T::Package, T::Blessing, T::BattlePass, T::Activity}) {
    EXPECT_FALSE(badges_->IsRedPointOn(top));
  }
  EXPECT_FALSE(badges_->IsRedPointOn(T::HeroUnlock));
}

}  // namespace
