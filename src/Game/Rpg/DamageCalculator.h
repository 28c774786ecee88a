#pragma once

// The arithmetic of one blow, free of rolls and fighters, so that every case can be checked
// by itself. CharacterData::ComputeDamage rolls the chances and feeds them in.
class DamageCalculator {
 public:
  struct Blow {
    float attack = 0.0f;           // the attacker's attack
    float criticalDamage = 0.0f;   // the attacker's critical factor
    float defense = 0.0f;          // the defender's defence
    float damageReduction = 0.0f;  // the defender's reduction
    float defenseCoefficient = 0.0f;  // K of the chapter; 0 or less turns defence off
    float addition = 0.0f;            // damage addition of the attacker
    float pierce = 0.0f;              // share of defence ignored; 1 or more ignores all
  };
  struct Rolls {
    bool evaded = false;
    bool blocked = false;
    bool critical = false;
  };

  // 1 / ((1 - min(pierce, 1)) x defense / K + 1); 1 when K is 0 or less.
  static float DefenseMultiplier(float defense, float defenseCoefficient, float pierce);
  // The least a blow that lands deals before the critical factor and the addition: the
  // attack's minimum share, taken up to the next whole number.
  static float MinimumDamage(float attack);
  // 0 when evaded or blocked; else (1 + addition) x crit factor x max(reduced damage, minimum).
  static float Damage(const Blow& blow, const Rolls& rolls);
  // Logic HP the attacker gains from a hit of `damage` (taken as computed, not capped at the
  // defender's HP).
  static float LifeStealHeal(float lifeSteal, float damage) { return lifeSteal * damage; }
  // Logic HP the attacker loses when its hit of `damage` lands on a defender that returns damage.
  static float ReturnedDamage(float damageReturn, float damage) { return damageReturn * damage; }
};
