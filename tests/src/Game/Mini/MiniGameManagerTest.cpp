/*
 * Covers two duties of the mini game manager: turning a tower's stage ids into floor rows, and
 * reporting results to the analytics. The first test queries the manager directly, with good,
 * wrong and missing input. The second plays tower 1 through the panel and then reads back, in
 * order, what the attribution service recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Attribution/AttributionService.h"
#include "Framework/Managers/AppsFlyerManager.h"
#include "Framework/Managers/EventName.h"
#include "Framework/Managers/EventParam.h"

#include "MiniGameFixture.h"

namespace {

class MiniGameManagerTest : public MiniGameFixture {};

}  // namespace

TEST_F(MiniGameManagerTest, TheFloorsOfATowerComeInStagesOrderAndOnlyForATower) {
  MakePanel();
  const MiniGameBaseEntity* tower = Games()->GetBaseEntity(1);
  ASSERT_NE(tower, nullptr);
  const auto floors = Games()->GetClimbFloors(tower);
  ASSERT_TRUE(floors.has_value());
  std::vector<std::int64_t> ids;
  // A null floor is noted as -1, so a missing row shows up as a failed comparison instead of a
  // crash.
  for (const auto* floor : *floors) ids.push_back(floor ? floor->Id : -1);
  EXPECT_EQ(ids, tower->Stages);

  EXPECT_FALSE(Games()->GetClimbFloors(Games()->GetBaseEntity(11)).has_value()) << "a pipe game has no floors";
  EXPECT_FALSE(Games()->GetClimbFloors(nullptr).has_value());
  EXPECT_EQ(Games()->GetBaseEntity(424242), nullptr);

  // A copy is changed, so the manager's own row keeps its stages.
  MiniGameBaseEntity gap = *tower;
  gap.Stages = {100, 99999};
  const auto withGap = Games()->GetClimbFloors(&gap);
  ASSERT_TRUE(withGap.has_value());
  ASSERT_EQ(withGap->size(), 2u);
  EXPECT_NE((*withGap)[0], nullptr);
  EXPECT_EQ((*withGap)[1], nullptr) << "an id without a row is an empty entry";
}

TEST_F(MiniGameManagerTest, EachResultIsReportedToTheAnalyticsWithChapterTypeAndId) {
  AppsFlyerManager::Init();
  MakePanel();
  Open(1);
  ASSERT_TRUE(WaitTowerReady());
  // This tap loses the play, the watched video then retries it, and the solve wins it: one event
  // each, in that order.
  TapRoom(Tower()->RoomAt(1, 0));
  Retry(Sdk::ShowOutcome::WatchedToEnd);
  ASSERT_TRUE(WaitTowerReady());
  SolveTower();
  std::vector<std::string> mini;
  for (const auto& e : Sdk::AttributionService::Get().Events()) {
    // rfind with position 0 is a prefix test, so events of other kinds may be recorded in between.
    if (e.Name.rfind("minigame_", 0) != 0) continue;
    mini.push_back(e.Name);
    ASSERT_EQ(e.Parameters.count(EventParam::MiniGameId), 1u);
    EXPECT_EQ(e.Parameters.at(EventParam::MiniGameId), "1");
    ASSERT_EQ(e.Parameters.count(EventParam::Type), 1u);
    EXPECT_EQ(e.Parameters.at(EventParam::Type), "2");
    EXPECT_EQ(e.Parameters.count(EventParam::MainLevel), 1u);
  }
  EXPECT_EQ(mini, (std::vector<std::string>{EventName::MiniGameLose, EventName::MiniGameAds, EventName::MiniGameWin}));
}
