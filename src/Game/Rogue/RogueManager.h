#pragma once
#include "Entities/BuffEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/Rogue/BuffType.h"
#include "Game/Rpg/InnerData.h"
#include "Runtime/OrderedMap.h"

// The pool of the roguelike buffs offered between waves. For now it holds the one rule the
// fighters' stats need: how a taken buff is written into the run's totals.
class RogueManager : public SingletonComponent<RogueManager> {
 public:
  using BuffStatMap = Engine::OrderedMap<BuffType, float>;

  // Adds the buff's Effect: plain rates and chances into their totals, the Others family into
  // element 0 of its key's array, AttackCombo truncated; every other type into `stats`.
  static void ApplyBuff(InnerData& totals, BuffStatMap& stats, const BuffEntity& buff);
};
