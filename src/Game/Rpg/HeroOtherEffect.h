#pragma once
// The per-hero effect catalogue of an actor's effect template: a hero id to that hero's own hit
// skeleton and hit object, and a special-effect kind to a special skeleton and object. The
// entries are wired in the template; lookups give the first matching entry, or null.
#include <cstdint>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"

// A kind of special effect; its values are set in the templates.
using HeroSpecialEffectType = std::int32_t;

struct HeroEffects {
  std::int64_t id = 0;  // the hero row id
  Engine::Ref<Engine::SkeletonAnimation> attackSpine;
  Engine::Ref<Engine::Transform> attackEff;
};

struct HeroSpecialEffect {
  HeroSpecialEffectType type = 0;
  Engine::Ref<Engine::SkeletonAnimation> spine;
  Engine::Ref<Engine::Transform> trans;
};

class HeroOtherEffect : public Engine::Script<HeroOtherEffect> {
 public:
  HeroOtherEffect() = default;
  HeroOtherEffect(const HeroOtherEffect&) = default;

  std::vector<HeroEffects> spines;
  std::vector<HeroSpecialEffect> specialSpines;

  Engine::SkeletonAnimation* GetAttackSpine(std::int64_t heroId) const;
  Engine::Transform* GetAttackEffect(std::int64_t heroId) const;
  Engine::SkeletonAnimation* GetSpecialSpine(HeroSpecialEffectType type) const;
  Engine::Transform* GetSpecialEffect(HeroSpecialEffectType type) const;
};
