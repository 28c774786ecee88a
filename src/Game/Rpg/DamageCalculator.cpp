/*
 * Turns one blow and its already rolled outcomes into a damage figure, keeping no state.
 */
#include "Game/Rpg/DamageCalculator.h"

#include <algorithm>
#include <cmath>

#include "Framework/Common/GameConstants.h"

float DamageCalculator::DefenseMultiplier(float defense, float defenseCoefficient, float pierce) {
  if (defenseCoefficient <= 0.0f) return 1.0f;
  // Defence equal to K halves the blow; a pierce of 0.5 makes the divisor 1.5, so two thirds pass.
  // The cap keeps a pierce above 1 from raising damage.
  return 1.0f / ((1.0f - std::min(pierce, 1.0f)) * defense / defenseCoefficient + 1.0f);
}

float DamageCalculator::MinimumDamage(float attack) { return std::ceil(attack * GameConstants::MinDamageShare); }

float DamageCalculator::Damage(const Blow& blow, const Rolls& rolls) {
  if (rolls.evaded || rolls.blocked) return 0.0f;
  float factor = rolls.critical ? blow.criticalDamage : 1.0f;
  float reduced = DefenseMultiplier(blow.defense, blow.defenseCoefficient, blow.pierce) * blow.attack *
                  (1.0f - blow.damageReduction);
  // The floor holds even against a reduction of 1 or more; defence and reduction do not touch it.
  return (1.0f + blow.addition) * factor * std::max(reduced, MinimumDamage(blow.attack));
}
