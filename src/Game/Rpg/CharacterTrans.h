#pragma once
// The view of one fighter on the battle stage: body skeleton and shadow, HP bar, poison badge,
// floating numbers, and the timed visual sequences of attacks, moves, hits, statuses and death.
// The fight computes every hit itself, calls the view to show it and goes on in the view's
// callbacks; the view owns no battle rules beyond a few record shortcuts (damage, life steal,
// returned damage on the logic HP) and the bookkeeping of poison and freeze in the fighter's
// status map. Two HP values: logic HP (the record's, changed when a hit is computed) and shown
// HP (lowered or raised when the hit visibly lands); the bar always shows the shown HP.
//
// Every tween, delayed call and skeleton of the sequences runs under the battle's game speed
// (GameExtension) unless noted. Callbacks may be empty; each waited-for callback fires also
// when an optional part (bullet, effect, clip, badge, animation) is missing. Main thread only;
// the view's own callbacks never run once it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Audio/AudioClip.h"
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Framework/UI/BarTrans.h"
#include "Game/Rpg/CharacterData.h"
#include "Game/Rpg/EffectTemplate.h"
#include "Game/Rpg/FloatTextTrans.h"
#include "Game/Rpg/HeroOtherEffect.h"
#include "Game/Rpg/PersistentItem.h"
#include "Math/Vector.h"
#include "UI/Image.h"

class CharacterTrans : public Engine::Script<CharacterTrans> {
 public:
  // The animation state the fight asks for.
  enum class SpineAni : std::int32_t {
    Idle = 0,
    Move = 1,
    Attack = 2,
    Defence = 3,
    Death = 4,
    AttackStart = 5,
    AttackEnd = 6,
    Bron = 7,
  };
  using Clip = std::shared_ptr<const Engine::AudioClip>;

  // Stage geometry of the melee moves (anchored units, seconds).
  static constexpr float MeleeStep = 120.0f;        // one step, and the reach per radius unit
  static constexpr float MeleeStepTime = 0.5f;      // seconds per step (240 units per second)
  static constexpr float MeleeVerticalWeight = 16;  // dy counts four times in reach
  static constexpr float MeleeBehindOffset = 50.0f;
  static constexpr float StepBackDistance = 180.0f;
  static constexpr float StageMinY = -230.0f;
  static constexpr float StageMaxY = -70.0f;
  // Seconds a hero's personal hit object stays (plain time).
  static constexpr float HeroHitEffectLifetime = 5.0f;
  // Seconds from the thaw to the end of a freeze (plain time).
  static constexpr float ThawDelay = 0.2f;
  // The freeze effect's animations as it sets in and as it thaws.
  static constexpr const char* FreezeInAnimation = "freeze_in";
  static constexpr const char* ThawAnimation = "thaw";

  CharacterTrans() = default;
  CharacterTrans(const CharacterTrans&) = default;

  // --- wired in the template ---
  Engine::Ref<Engine::RectTransform> trans;  // set on wake: the view's own rectangle
  std::int64_t id = 0;                       // the fighter's row id, set by the fight
  Engine::Ref<Engine::SkeletonAnimation> characterSpine;
  Engine::Ref<Engine::Image> shadowImg;
  Engine::Ref<BarTrans> healthBar;
  Engine::Ref<PersistentItem> poisonItem;
  Engine::Ref<FloatTextTrans> floatTextTrans;
  Engine::Ref<Engine::Transform> attackPos;    // bullets start here
  Engine::Ref<Engine::Transform> damagePos;    // bullets fly here, beams join here
  Engine::Ref<Engine::Transform> damagePanel;  // parent of the floating numbers
  Engine::Ref<Engine::Transform> spinePanel;   // parent of the effect copies
  float comboInterval = 1.0f;
  float firstAttackDelayTime = 0.0f;
  Engine::Ref<Engine::Transform> bulletTrans;  // none: shots land without a bullet
  float bulletDelayTime = 0.6f;
  float bulletSpeed = 1.0f;  // world units per second
  Engine::Ref<Engine::SkeletonAnimation> remoteAttackSpine;
  float nearAttackDelayTime = 0.3f;
  float nearAttackTime = 0.3f;
  Engine::Ref<Engine::SkeletonAnimation> nearAttackSpine;
  float aroundAttackDelayTime = 1.0f;
  Engine::Ref<EffectTemplate> effectTemplate;
  std::vector<Engine::Ref<Engine::Transform>> specialEff;
  Clip shotClip;
  Clip hitClip;
  Clip specialClip;
  // Body animations by name; an empty or unknown name plays nothing (the optional ones fall
  // back as the Attack state says).
  std::string idleAni;
  std::string moveAni;
  std::string attackAni;
  std::string attack2Ani;
  std::string defenceAni;
  std::string deathAni;
  std::string attackFirstAni;
  std::string attackStart;
  std::string attackEnd;
  std::string bron;

  // The live merged numbers; each cleared when its number ends.
  Engine::Ref<FloatTextTrans> liveDamageText;
  Engine::Ref<FloatTextTrans> liveHealText;
  Engine::Ref<FloatTextTrans> liveReturnText;

  // --- the concrete views ---
  virtual CharacterData* GetData() { return nullptr; }
  const CharacterData* GetData() const { return const_cast<CharacterTrans*>(this)->GetData(); }
  // The death sequence; the base does nothing and never calls done.
  virtual void Die(std::function<void()> done);
  virtual bool IsHero() const { return false; }

  // --- record shortcuts (logic HP only; nothing shown) ---
  // 0 when this actor's logic HP is 0 or less; crit and blocked start false.
  float ComputeDamageFrom(CharacterTrans* attacker, float defenseCoefficient, bool& crit, bool& blocked,
                          float addition, float pierce);
  void TakeDamage(float amount);
  void Heal(float amount);
  // Heals LifeSteal x damage; returns the heal.
  float LifeStealHeal(float damage);
  // The attacker takes DamageReturn x damage; returns it.
  float ReturnDamage(float damage, CharacterTrans* attacker);
  void RestoreFullHp();

  // --- display ---
  // Capped at HpMax (no lower bound); the bar and its text follow.
  void SetShownHp(float value);
  void AddShownHp(float delta);
  // Above 0: the shown HP drops and a number shows (critical: its own; else merged). 0 or less:
  // a Block or Miss label, shown HP unchanged.
  void ShowDamage(float damage, bool crit, bool blocked);
  void ShowHeal(float amount);
  void ShowHealText(float amount);
  void ShowTwice();
  // On the actor receiving returned damage: from's beam toward this actor for the duration,
  // then the Return number and the shown HP drop.
  void ShowReturnedDamage(float amount, CharacterTrans* from, float duration);
  // On the actor returning damage: a beam to the other's hit point; done after the duration.
  void ShowReturnBeam(CharacterTrans* other, std::function<void()> done, float duration);

  // --- animation and motion ---
  // A frozen actor plays nothing and done runs at once. Looped: done is not used. Once: done
  // when it completes, at once when the skeleton cannot play it.
  void PlayAnimation(SpineAni state, bool loop, std::function<void()> done = {}, std::int32_t comboIndex = 0);
  // The animation name a state plays at a combo index.
  const std::string& AnimationFor(SpineAni state, std::int32_t comboIndex) const;
  void PlayIdle();
  void PlayMove();
  void PlayAttackOnce();
  void PlayHurt(std::function<void()> done);
  void MoveTo(Engine::Vector2 position, float duration, std::function<void()> done);
  // Steps back from a point (after a melee hit).
  void MoveNear(Engine::Vector2 point, std::function<void()> done);
  // A ranged attack at a world position; done when the bullet arrives (without a bullet, at
  // its launch time).
  void Shoot(Engine::Vector3 target, std::function<void()> done, std::int32_t comboIndex);
  // A melee attack toward an anchored position: done(false) after one step when out of reach,
  // done(true) after the strike.
  void MeleeApproach(Engine::Vector2 target, float radius, std::function<void(bool reached)> done,
                     std::int32_t comboIndex);

  // --- effects ---
  // The nine effect templates (each may be null), in a fixed order.
  std::vector<Engine::SkeletonAnimation*> EffectSkeletons() const;
  // Puts the effect templates (hidden) and the body under the game speed. Once per actor.
  void PrepareSkeletons();
  void PlayRemoteAttackEffect();
  void PlayNearAttackEffect();
  // attackerId < 0: hits of enemies; 0: a summon's; >= 1: the hero's (with its own effects).
  void PlayHitEffects(std::int64_t attackerId);
  void PlayBuffEffect(std::function<void()> done);
  void PlayDeathEffect(std::function<void()> done);
  void PlaySpecialEffect(HeroSpecialEffectType kind);
  Engine::SkeletonAnimation* CreateSpecialSkeleton(HeroSpecialEffectType kind);
  Engine::Transform* CreateSpecialObject(HeroSpecialEffectType kind);

  // --- statuses ---
  // This actor's traits (poison, freeze) go onto the target.
  void ApplyOnHitEffects(CharacterTrans* target);
  void AddPoison(float coefficient);
  void TryFreeze(float chance, std::int32_t turns);
  // At round start: freeze turns down (thaw at 0), poison hurts by amount x hero's Attack.
  // True when a freeze ended or poison dealt damage.
  bool TickStatusEffects(CharacterTrans* hero);

  // Format texts of the numbers ("{}" stands for the value).
  static inline const std::string HpFormat = "{}";
  static inline const std::string DamageFormat = "-{}";
  static inline const std::string CriticalFormat = "-{}!";
  static inline const std::string HealFormat = "+{}";
  static inline const std::string CountFormat = "{}";

 protected:
  void Awake() override;

  // Walks on the spot for the duration, then idles (hero and summons while the stage scrolls).
  void WalkOnTheSpot(float duration);
  // The strike at the stand point: attack animation, sounds, near effect; done after
  // nearAttackDelayTime + nearAttackTime.
  void Strike(std::int32_t comboIndex, std::function<void()> done);
  // A copy of a template object under the effect panel at the template's local position (and
  // scale), shown; null without a template.
  Engine::GameObject* CopyObject(const Engine::Transform* templateTransform, bool withScale);
  Engine::SkeletonAnimation* CopyEffect(const Engine::SkeletonAnimation* templateSpine, bool withScale = false);
  // A one-shot copy: plays its starting (else first) animation once and goes when it ends, at
  // once when it cannot play (then null).
  Engine::SkeletonAnimation* PlayOneShot(const Engine::SkeletonAnimation* templateSpine, bool withScale = false);
  // The transform bullets are created under: the stage's attack layer.
  Engine::Transform* BulletLayer() const;
  // A bullet copy from attackPos to the target over distance / bulletSpeed; `scaled` under the
  // game speed. Done on arrival, then hitClip, then the bullet goes.
  void FireBullet(Engine::Transform* parent, Engine::Vector3 target, std::function<void()> done, bool scaled);
  // A delayed call under the game speed, bound to this view.
  Engine::Tween Delay(float seconds, std::function<void()> action);
  // A delayed call in plain time, bound to this view.
  Engine::Tween PlainDelay(float seconds, std::function<void()> action);
  void PlayClip(const Clip& clip) const;
  // The body has the named animation.
  bool HasBodyAnimation(const std::string& name) const;
  // The death of an enemy or summon: death pose and fade (the shadow too when asked); done
  // once faded; then the death effect, the object hidden and destroyed `removeDelay` plain
  // seconds later. `scaled`: under the game speed (the battle), else plain time (the tower).
  void FadeOutAndDie(std::function<void()> done, bool scaled, bool fadeShadow, float removeDelay);

 private:
  Engine::Transform* EffectParent() const;
  const HeroOtherEffect* Catalogue() const;
  // A number merged into the live one of its kind (the field), which it then names.
  void ShowMerged(Engine::Ref<FloatTextTrans> CharacterTrans::*live, FloatTextTrans::Type type, float value,
                  const std::string& format, bool floorIt);
  void Thaw(PersistentState& freeze);
};
