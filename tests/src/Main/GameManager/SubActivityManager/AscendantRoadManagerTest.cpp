/*
 * Checks a ladder of steps that are taken in ascending id order, whatever order the table lists
 * them in. Road launches activity 2 and hands back its manager, and Step finds the pack a test
 * acts on. Free steps go through BuyActivityPack and the sold one through CompletePurchase, and
 * both refuse a step that is not the current one. Progress lives in the record, so a relaunch with
 * the same version goes on where it stood and a new version starts over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Main/GameManager/SubActivityManager/AscendantRoadManager.h"

namespace {

// Steps listed out of id order: 1 free, 2 sold as purchase 401, 3 and 4 free.
class AscendantRoadTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    // Loot tells which step paid: 901 adds 10 points, 902 adds 100 gold and 903 adds diamonds.
    UseTable("AscendantRoad", R"({"Data": [
      {"Id": 3, "LootId": 903, "PurchaseId": 0},
      {"Id": 1, "LootId": 902, "PurchaseId": 0},
      {"Id": 4, "LootId": 902, "PurchaseId": 0},
      {"Id": 2, "LootId": 901, "PurchaseId": 401}
    ]})");
    // Collects ids instead of a flag, so a test sees which activity closed and that it closed
    // once.
    ActivityManager::AddActivityClosedListener([this](std::int64_t id) { closed_.push_back(id); });
  }

  // Launches again on every call. Tests that relaunch take the returned manager anew instead of
  // going on with the earlier one.
  AscendantRoadManager& Road(std::int32_t version = 1) {
    Launch({Config(2, {.version = version, .duration = 7})});
    return *Activities().GetActivity<AscendantRoadManager>(ActivityIDEnum::AscendantRoad);
  }
  static ActivityPack& Step(AscendantRoadManager& road, std::int64_t id) {
    for (ActivityPack& step : road.GetSteps()) {
      if (step.PackId == id) return step;
    }
    throw std::logic_error("no step " + std::to_string(id));
  }
  bool Badge() { return Badges().IsRedPointOn(RedPointType::ActivityRoad); }

  std::vector<std::int64_t> closed_;
};

TEST_F(AscendantRoadTest, StepsAreTakenInIdOrderOnlyAndEachOnce) {
  AscendantRoadManager& road = Road();
  std::vector<std::int64_t> order;
  for (const ActivityPack& step : road.GetSteps()) order.push_back(step.PackId);
  EXPECT_EQ(order, (std::vector<std::int64_t>{1, 2, 3, 4}));
  road.RefreshRedPoint();
  EXPECT_TRUE(Badge()) << "the current step is free";

  EXPECT_EQ(Activities().BuyActivityPack(Step(road, 3), 1), std::nullopt) << "not the current step";
  // Step 3 would pay diamonds, so a zero balance shows that the refusal came before the payout.
  EXPECT_EQ(Record().Diamond(), 0);
  ASSERT_TRUE(Activities().BuyActivityPack(Step(road, 1), 1).has_value());
  EXPECT_EQ(Record().Gold(), 100);
  EXPECT_EQ(Activities().BuyActivityPack(Step(road, 1), 1), std::nullopt) << "taken already";
  EXPECT_EQ(Record().Gold(), 100);
  EXPECT_FALSE(Badge()) << "the current step is sold by the store";

  EXPECT_EQ(Activities().BuyActivityPack(Step(road, 2), 1), std::nullopt) << "a store step is not given away";
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(Activities().CompletePurchase(401));
  EXPECT_EQ(Score(), 10);
  // The key is (2 - 1) x 10000 + 2, for activity 2 and step 2. The value holds the activity id and
  // the bought count.
  EXPECT_EQ(Record().ActivityPackUidMap().Get(10002), (std::vector<std::int64_t>{2, 1}));
  EXPECT_TRUE(Badge()) << "step 3 is free";
  EXPECT_FALSE(Activities().CompletePurchase(401)) << "step 2 is no longer the current one";
  EXPECT_EQ(Score(), 10);

  ASSERT_TRUE(Activities().BuyActivityPack(Step(road, 3), 1).has_value());
  EXPECT_TRUE(closed_.empty());
  ASSERT_TRUE(Activities().BuyActivityPack(Step(road, 4), 1).has_value());
  EXPECT_EQ(road.GetCurrentStep(), nullptr);
  EXPECT_FALSE(road.IsOpen());
  EXPECT_TRUE(road.IsFinished());
  EXPECT_FALSE(Badge());
  EXPECT_EQ(closed_, (std::vector<std::int64_t>{2})) << "the last step closes the ladder";
}

TEST_F(AscendantRoadTest, AStorePurchaseOfAStepAheadIsRefusedAndReported) {
  AscendantRoadManager& road = Road();
  EXPECT_FALSE(road.CompletePurchase(401));
  EXPECT_EQ(Step(road, 2).BoughtCount, 0);
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(Reported("not the current step"));
  // Step 1 is current here and its PurchaseId is 0, so a plain comparison of ids would match and
  // hand it out.
  EXPECT_FALSE(road.CompletePurchase(0)) << "free steps carry no purchase";
  EXPECT_EQ(Step(road, 1).BoughtCount, 0);
}

TEST_F(AscendantRoadTest, TheLadderComesBackAfterAResetAtTheNextStart) {
  AscendantRoadManager* road = &Road();
  ASSERT_TRUE(Activities().BuyActivityPack(Step(*road, 1), 1).has_value());
  road = &Road();
  EXPECT_EQ(road->GetCurrentStep()->PackId, 2) << "the same version keeps what was taken";

  road = &Road(2);
  EXPECT_EQ(road->GetCurrentStep()->PackId, 1);
  // The reset leaves a record with a bought count of 0 instead of removing the key.
  EXPECT_EQ(Record().ActivityPackUidMap().Get(10001), (std::vector<std::int64_t>{2, 0}));
}

}  // namespace
