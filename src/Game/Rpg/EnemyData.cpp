/*
 * Copies an enemy's table row into its record and starts it at full HP.
 */
#include "Game/Rpg/EnemyData.h"

void EnemyData::LoadFromEntity(const EnemyEntity& row) {
  speed = row.Speed;
  radius = row.Radius;
  hpMax = row.HpMax;
  // Stays below the hpMax assignment so the starting HP follows this row.
  SetHp(HpMax());
  attack = row.Attack;
  defense = row.Defense;
  attackCombo = row.AttackCombo;
  twiceChance = row.TwiceChance;
  criticalChance = row.CriticalChance;
  criticalDamage = row.CriticalDamage;
  evasion = row.Evasion;
  damageReduction = row.DamageReduction;
  lifeSteal = row.LifeSteal;
  damageReturn = row.DamageReturn;
  LoadOthers(row.OtherKey, row.OtherValue);
}
