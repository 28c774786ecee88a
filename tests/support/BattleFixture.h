#pragma once
// The fixture of the battle's model tests: the progression fixture (fresh engine, store, record,
// clock and seed); the common reset puts the run snapshot back to the empty one of a process
// start, so every case starts without a run.
//
//   class HeroDataTest : public BattleFixture {};
//   TEST_F(HeroDataTest, ...) { GameChapterDataManager::NewBattle(); Snapshot().BuffData->AttackRate = 0.1f; }
#include "Game/GameChapterDataManager.h"
#include "ProgressionFixture.h"

class BattleFixture : public ProgressionFixture {
 protected:
  static GameChapterData& Snapshot() { return GameChapterDataManager::data; }
  // The run's buff totals of a fresh run.
  static InnerData& NewRunBuffs() {
    GameChapterDataManager::NewBattle();
    return *Snapshot().BuffData;
  }
};
