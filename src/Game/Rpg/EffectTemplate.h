#pragma once
// The effect templates of one actor (hit, blood, buff, death, freeze and poison skeletons, the
// return beam and the per-hero catalogue). Wired in the actor's template; the actor view copies
// them (CharacterTrans). Each reference may be null: that effect is then skipped.
#include "Animation/SkeletonAnimation.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Game/Rpg/HeroOtherEffect.h"

class EffectTemplate : public Engine::Script<EffectTemplate> {
 public:
  EffectTemplate() = default;
  EffectTemplate(const EffectTemplate&) = default;

  Engine::Ref<Engine::SkeletonAnimation> damageSpine;
  Engine::Ref<Engine::SkeletonAnimation> bloodSpine;
  Engine::Ref<Engine::SkeletonAnimation> blood2Spine;
  Engine::Ref<Engine::SkeletonAnimation> buffSpine;
  Engine::Ref<Engine::SkeletonAnimation> deathSpine;
  Engine::Ref<Engine::SkeletonAnimation> freezeSpine;
  Engine::Ref<Engine::SkeletonAnimation> poisonSpine;
  Engine::Ref<Engine::Transform> damageReturnTrans;
  Engine::Ref<HeroOtherEffect> heroOtherEffect;
};
