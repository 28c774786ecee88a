/*
 * Checks that the game speed, the speed-up unlock and the special tutorial step live in the player
 * record. The tests write or change a value, compare the manager's answer with the record, and use
 * Restart to prove that the value was really stored.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "LifecycleFixture.h"
#include "Main/GameManager/InGameManager.h"

namespace {

class InGameManagerTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    PlaceManagers(false);
  }
  InGameManager& InGame() { return *InGameManager::Instance(); }
};

TEST_F(InGameManagerTest, AStoredIndexOutsideTheSpeedListReadsAsTheFirstSpeedAndIsStoredBack) {
  struct Case {
    std::int32_t stored;
    float speed;
    std::int32_t index;
  };
  for (const Case c : {Case{0, 1.5f, 0}, Case{1, 3.0f, 1}, Case{2, 1.5f, 0}, Case{5, 1.5f, 0}, Case{-1, 1.5f, 0}}) {
    SCOPED_TRACE(c.stored);
    Record().SetGameSpeed(c.stored);
    // No case expects -9, so a call that leaves the index unwritten is noticed.
    std::int32_t index = -9;
    EXPECT_FLOAT_EQ(InGame().GetGameSpeed(index), c.speed);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(Record().GameSpeed(), c.index);
  }
  // Stored, not only corrected in memory.
  Record().SetGameSpeed(5);
  InGame().GetGameSpeed();
  Restart(false);
  EXPECT_EQ(Record().GameSpeed(), 0);
}

TEST_F(InGameManagerTest, TheSpeedCyclesThroughTheListAndIsStored) {
  struct Case {
    std::int32_t stored;
    float speed;
    std::int32_t index;
  };
  // An index outside the list goes to the first speed. It is not corrected to 0 and then stepped
  // on to 1.
  for (const Case c : {Case{0, 3.0f, 1}, Case{1, 1.5f, 0}, Case{5, 1.5f, 0}, Case{-3, 1.5f, 0}}) {
    SCOPED_TRACE(c.stored);
    Record().SetGameSpeed(c.stored);
    std::int32_t index = -9;
    EXPECT_FLOAT_EQ(InGame().NextGameSpeed(index), c.speed);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(Record().GameSpeed(), c.index);
  }
}

TEST_F(InGameManagerTest, TheSpeedUpAndTheSpecialTutorialStepAreRecordFields) {
  EXPECT_FALSE(InGame().IsSpeedUpUnlocked());
  InGame().UnlockSpeedUp();
  EXPECT_TRUE(InGame().IsSpeedUpUnlocked());
  InGame().ResetSpeedUnlock();
  EXPECT_FALSE(Record().IsSpeedUpUnlock());

  EXPECT_EQ(InGame().GetSpecialTutorialStep(), 0);
  InGame().SetSpecialTutorialStep(3);
  // The reset above cleared the flag, so it is set again to give the restart something to bring
  // back.
  InGame().UnlockSpeedUp();
  Restart(false);
  EXPECT_EQ(InGameManager::Instance()->GetSpecialTutorialStep(), 3);
  EXPECT_TRUE(InGameManager::Instance()->IsSpeedUpUnlocked());
}

}  // namespace
