#include <gtest/gtest.h>

#include "Core/SceneManager.h"
#include "Framework/UI/InputManager.h"
#include "UIScreenFixture.h"

namespace {

class InputLockTest : public UIScreenFixture {
 protected:
  bool Locked() const { return !InputManager::IsInputEnabled(); }
};

TEST_F(InputLockTest, TimedLockSwitchesTheEventSystemOffUntilItsDelayEnds) {
  inputManager_->LockInputFor(0.25f);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(events_->enabled());
  EXPECT_FALSE(inputManager_->IsHeld());
  Frames(1);
  EXPECT_TRUE(Locked());
  Frames(1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(events_->enabled());
}

TEST_F(InputLockTest, ClicksAreAcceptedOnlyWhileUnlockedAndALockingClickLocks) {
  EXPECT_TRUE(inputManager_->TryAcceptClick(0.25f, false));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(inputManager_->TryAcceptClick(0.25f, true));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(inputManager_->TryAcceptClick(0.25f, true));
  Wait(0.25f);
  EXPECT_TRUE(inputManager_->TryAcceptClick(0.25f, false));
}

// A held lock survives the pending timed unlock; nobody releases it, so the safety unlock does,
// 10 s after the lock, clearing the hold.
TEST_F(InputLockTest, HeldLockOutlivesAPendingTimedUnlockUntilTheSafetyUnlock) {
  inputManager_->LockInputFor(0.25f);
  Frames(1);
  inputManager_->LockInput(true);
  Wait(1.0f);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(inputManager_->IsHeld());
  Wait(8.75f);  // 9.75 s after the held lock
  EXPECT_TRUE(Locked());
  Wait(0.25f);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(inputManager_->IsHeld());
  EXPECT_TRUE(events_->enabled());
}

TEST_F(InputLockTest, TheHolderReleasesAHeldLock) {
  inputManager_->LockInput(true);
  Wait(2.0f);
  inputManager_->UnlockInput();
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(inputManager_->IsHeld());
  EXPECT_TRUE(events_->enabled());
}

TEST_F(InputLockTest, ALockTakenLaterRestartsTheSafetyCount) {
  inputManager_->LockInput(true);
  Wait(9.0f);
  inputManager_->LockInput(true);
  EXPECT_EQ(inputManager_->LockedSeconds(), 0.0f);
  Wait(9.75f);  // 18.75 s after the first lock
  EXPECT_TRUE(Locked());
  Wait(0.25f);
  EXPECT_FALSE(Locked());
}

// A timed lock taken just before a scene load is released on time by the next scene's manager,
// and the next scene's event system starts switched off, so no tap reaches its buttons first.
TEST_F(InputLockTest, ALockCarriedIntoTheNextSceneKeepsItsTimedUnlock) {
  Engine::SceneManager::RegisterScene("Next", [this](Engine::Scene&) { BuildScene(); });
  int clicks = 0;
  inputManager_->LockInputFor(2.0f);
  Engine::SceneManager::LoadSceneAsync("Next", [&] { MakeButton("Play", {0, 0}, &clicks); });
  Frames(1);
  ASSERT_NE(events_, nullptr);
  EXPECT_EQ(inputManager_->UiInput(), events_);
  EXPECT_FALSE(events_->enabled());
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  Wait(1.75f);  // 2 s after the lock
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(events_->enabled());
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
