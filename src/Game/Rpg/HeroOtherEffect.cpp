/*
 * Searches the two wired lists from the front, spines by hero id and specialSpines by kind.
 */
#include "Game/Rpg/HeroOtherEffect.h"

Engine::SkeletonAnimation* HeroOtherEffect::GetAttackSpine(std::int64_t heroId) const {
  for (const HeroEffects& e : spines) {
    // The first match decides: if its reference is empty the answer is null, even when a later
    // entry with the same id has one.
    if (e.id == heroId) return e.attackSpine.Get();
  }
  return nullptr;
}

Engine::Transform* HeroOtherEffect::GetAttackEffect(std::int64_t heroId) const {
  for (const HeroEffects& e : spines) {
    if (e.id == heroId) return e.attackEff.Get();
  }
  return nullptr;
}

Engine::SkeletonAnimation* HeroOtherEffect::GetSpecialSpine(HeroSpecialEffectType type) const {
  for (const HeroSpecialEffect& e : specialSpines) {
    if (e.type == type) return e.spine.Get();
  }
  return nullptr;
}

Engine::Transform* HeroOtherEffect::GetSpecialEffect(HeroSpecialEffectType type) const {
  for (const HeroSpecialEffect& e : specialSpines) {
    if (e.type == type) return e.trans.Get();
  }
  return nullptr;
}
