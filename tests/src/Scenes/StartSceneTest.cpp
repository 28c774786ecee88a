#include <gtest/gtest.h>

#include "Core/SceneManager.h"
#include "Framework/MobileAds/AdTypes.h"
#include "Game/GameChapterDataManager.h"
#include "LifecycleFixture.h"
#include "Main/AdEventHandler.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/ShopManager.h"
#include "Scenes/SceneNames.h"

namespace {

// The start scene installs the ad handler's hooks, which live for the process.
const bool kReset = GameTestFixture::RegisterStaticReset([] { AdEventHandler::ResetHooks(); });

class StartSceneTest : public LifecycleFixture {};

TEST_F(StartSceneTest, ItsManagersCountAGrantedRewardedVideoForThePass) {
  ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync(SceneNames::Start));
  Step(2);
  ASSERT_NE(ShopManager::ExistingInstance(), nullptr) << "the shop comes up with the other managers";
  ASSERT_NE(AdEventHandler::ExistingInstance(), nullptr);
  GameChapterDataManager::NewBattle();

  AdEventHandler::Instance()->OnRewardGranted(RvLogType::Blessing, MediationType::None);

  const auto& buffered = *GameChapterDataManager::data.TriggeredBattlePassTasks;
  ASSERT_TRUE(buffered.Contains(BattlePassTaskType::RewardVideo));
  EXPECT_EQ(buffered.At(BattlePassTaskType::RewardVideo), 1);
}

}  // namespace
