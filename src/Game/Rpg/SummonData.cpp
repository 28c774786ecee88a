/*
 * Keeps a summon's stats as saved base values multiplied by the run's rates. The object holds the
 * working numbers, while the remaining HP is read from and written to the snapshot entry found
 * through EntryIndex, with the object's own values as fallback.
 */
#include "Game/Rpg/SummonData.h"

#include <algorithm>

#include "Game/GameChapterDataManager.h"

void SummonData::Initialise(const GameChapterData::SaveBattleData& data, float attackRate, float hpRate,
                            std::int32_t entryIndex) {
  EntryIndex = entryIndex;
  speed = data.Speed;
  radius = data.Radius;
  defense = data.Defense;
  attackCombo = data.AttackCombo;
  twiceChance = data.TwiceChance;
  criticalChance = data.CriticalChance;
  criticalDamage = data.CriticalDamage;
  evasion = data.Evasion;
  damageReduction = data.DamageReduction;
  lifeSteal = data.LifeSteal;
  damageReturn = data.DamageReturn;
  hpMax = data.HpMax * hpRate;
  attack = data.Attack * attackRate;
}

// The pointer leads into the list's own storage, so fetch it anew after the list may have changed
// instead of keeping it.
GameChapterData::SummonPer* SummonData::Entry() const {
  auto& list = GameChapterDataManager::data.summonPer;
  if (!list || EntryIndex < 0 || static_cast<std::size_t>(EntryIndex) >= list->size()) return nullptr;
  return &(*list)[static_cast<std::size_t>(EntryIndex)];
}

float SummonData::Hp() const {
  if (const auto* entry = Entry()) return entry->_nLeftHp;
  return hpMax;
}

void SummonData::SetHp(float value) {
  // Caps at the maximum but sets no lower bound.
  const float v = std::min(value, HpMax());
  if (auto* entry = Entry()) entry->_nLeftHp = v;
  hp = v;
}

void SummonData::UpdateRates(float attackRate, float hpRate) {
  GameChapterData::SummonPer* entry = Entry();
  if (!entry) return;
  const bool attackChanged = attackRate != entry->_fAtkPer;
  const bool hpChanged = hpRate != entry->_fHpPer;
  if (!attackChanged && !hpChanged) return;
  if (attackChanged) attack = entry->data.Attack * attackRate;
  // Read before hpMax changes: 50 of 200 HP is a quarter, so a new maximum of 300 leaves 75.
  float leftHp = Hp();
  if (hpChanged) {
    // A summon without maximum HP has no share to keep.
    const float ratio = hpMax > 0.0f ? leftHp / hpMax : 0.0f;
    hpMax = entry->data.HpMax * hpRate;
    leftHp = hpMax * ratio;
    hp = leftHp;
  }
  entry->_fAtkPer = attackRate;
  entry->_fHpPer = hpRate;
  entry->_nLeftHp = leftHp;
}
