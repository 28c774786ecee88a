#pragma once
#include <cstdint>

#include "Game/GameChapterData.h"
#include "Game/Rpg/CharacterData.h"

// A summon's numbers: a share of the hero's stats when it appeared. Its logic HP lives in its
// entry of the snapshot's summon list, so it survives a resume. Summons apply no statuses and
// never block.
class SummonData : public CharacterData {
 public:
  std::int32_t EntryIndex = 0;  // position of its entry in the snapshot's summonPer

  void Initialise(const GameChapterData::SaveBattleData& data, float attackRate, float hpRate,
                  std::int32_t entryIndex);
  // New rates from the run's buffs; the HP keeps its share of the maximum.
  void UpdateRates(float attackRate, float hpRate);

  void SetHp(float value) override;
  float Hp() const override;

 private:
  GameChapterData::SummonPer* Entry() const;
};
