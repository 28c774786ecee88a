#pragma once
// The fixture of the battle's model tests: the progression fixture (fresh engine, store, record,
// clock and seed) with the run snapshot back to the empty record of a process start.
//
//   class HeroDataTest : public BattleFixture {};
//   TEST_F(HeroDataTest, ...) { GameChapterDataManager::NewBattle(); Snapshot().BuffData->AttackRate = 0.1f; }
#include "Game/GameChapterDataManager.h"
#include "ProgressionFixture.h"

// The snapshot is process-wide; every progression case, in any test file, starts without a run.
inline const bool kBattleSnapshotReset =
    ProgressionFixture::RegisterStaticReset([] { GameChapterDataManager::data = GameChapterDataManager::Data{}; });

class BattleFixture : public ProgressionFixture {
 protected:
  static GameChapterData& Snapshot() { return GameChapterDataManager::data; }
  // The run's buff totals of a fresh run.
  static InnerData& NewRunBuffs() {
    GameChapterDataManager::NewBattle();
    return *Snapshot().BuffData;
  }
};
