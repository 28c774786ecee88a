#pragma once
// An ally summoned by the hero, born at one of the stage's summon slots; dies like an enemy.
// Owns the summon's record, whose logic HP lives in the run snapshot's summon list.
#include <cstdint>
#include <functional>

#include "Game/GameChapterData.h"
#include "Game/Rpg/CharacterTrans.h"
#include "Game/Rpg/SummonData.h"

class SummonTrans : public Engine::Script<SummonTrans, CharacterTrans> {
 public:
  static constexpr Engine::Vector2 EntryStart{1000.0f, -150.0f};
  static constexpr float FadeTime = 0.3f;
  static constexpr float RemoveDelay = 5.0f;

  SummonTrans() = default;
  SummonTrans(const SummonTrans&) = default;

  SummonData summonData;
  std::int32_t _nPos = 0;  // the summon slot it stands on, set by the fight

  CharacterData* GetData() override { return &summonData; }
  // As an enemy's: done when the body has faded, before the death effect.
  void Die(std::function<void()> done) override;

  // The record from the saved stats and rates; index is its entry in the snapshot's list.
  void Setup(const GameChapterData::SaveBattleData& data, float attackRate, float hpRate, std::int32_t index);
  // Placed at position, plays its birth once (the last pose stays).
  void BornAt(Engine::Vector2 position);
  void WalkInPlace(float duration);
  void UpdateRates(float attackRate, float hpRate);
};
