#include "Game/Rpg/CharacterTrans.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameManager.h"
#include "Game/Rpg/AttackPanel.h"
#include "Main/AudioHandler.h"
#include "Tween/Ease.h"
#include "Tween/TransformTweens.h"
#include "Tween/Tweens.h"
#include "UI/GraphicTweens.h"

namespace {

using Engine::Tween;
using Engine::Vector2;
using Engine::Vector3;
using Type = FloatTextTrans::Type;

// Below this a direction is no direction.
constexpr float MinDirection = 0.00001f;
constexpr double MinAim = 1e-15;

// The signed angle in degrees from the +x axis to the vector from `from` to `to` (in the plane).
float AimDegrees(const Vector3& from, const Vector3& to) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  if (std::sqrt(dx * dx + dy * dy) < MinAim) return 0.0f;
  return static_cast<float>(std::atan2(dy, dx) * 180.0 / 3.14159265358979323846);
}

Vector2 UnitOr0(const Vector2& v) {
  const float length = glm::length(v);
  return length > MinDirection ? v / length : Vector2(0.0f);
}

bool CanPlay(const Engine::SkeletonAnimation* view) { return view && view->skeletonData(); }

// Text of the unknown-key error line.
constexpr const char* UnknownTraitText = "An actor's trait or status map holds an unknown key: {}";

}  // namespace

// --- lifecycle and helpers ---

void CharacterTrans::Awake() { trans = dynamic_cast<Engine::RectTransform*>(transform()); }

void CharacterTrans::Die(std::function<void()> /*done*/) {}

Tween CharacterTrans::Delay(float seconds, std::function<void()> action) {
  return GameExtension::RegisterTween(SystemUtils::DelayCall(std::move(action), seconds).SetLink(gameObject()));
}

Tween CharacterTrans::PlainDelay(float seconds, std::function<void()> action) {
  return SystemUtils::DelayCall(std::move(action), seconds).SetLink(gameObject());
}

void CharacterTrans::PlayClip(const Clip& clip) const {
  if (clip) AudioHandler::Instance()->PlaySound(clip);
}

Engine::Transform* CharacterTrans::BulletLayer() const {
  // The stage's projectile layer; without a stage (the tower, a template shown alone), the layer
  // this actor stands in.
  if (AttackPanel* panel = Engine::Object::FindFirstObjectOfType<AttackPanel>()) return panel->transform();
  Engine::Transform* own = transform();
  return own && own->parent() ? own->parent() : own;
}

// --- record shortcuts ---

float CharacterTrans::ComputeDamageFrom(CharacterTrans* attacker, float defenseCoefficient, bool& crit, bool& blocked,
                                        float addition, float pierce) {
  crit = false;
  blocked = false;
  CharacterData* own = GetData();
  CharacterData* other = attacker ? attacker->GetData() : nullptr;
  if (!own || !other || own->Hp() <= 0.0f) return 0.0f;
  return other->ComputeDamage(*own, defenseCoefficient, crit, blocked, addition, pierce);
}

void CharacterTrans::TakeDamage(float amount) {
  if (CharacterData* data = GetData()) data->SetHp(data->Hp() - amount);
}

void CharacterTrans::Heal(float amount) {
  if (CharacterData* data = GetData()) data->SetHp(data->Hp() + amount);
}

float CharacterTrans::LifeStealHeal(float damage) {
  CharacterData* data = GetData();
  if (!data) return 0.0f;
  const float heal = data->LifeSteal() * damage;
  Heal(heal);
  return heal;
}

float CharacterTrans::ReturnDamage(float damage, CharacterTrans* attacker) {
  CharacterData* data = GetData();
  if (!data) return 0.0f;
  const float returned = data->DamageReturn() * damage;
  if (attacker) attacker->TakeDamage(returned);
  return returned;
}

void CharacterTrans::RestoreFullHp() {
  if (CharacterData* data = GetData()) data->RestoreFullHp();
}

// --- display ---

void CharacterTrans::SetShownHp(float value) {
  CharacterData* data = GetData();
  if (!data) return;
  const float max = data->HpMax();
  const float shown = std::min(value, max);
  data->SetHpShown(shown);
  if (BarTrans* bar = healthBar.Get()) {
    if (max > 0.0f) bar->SetRange(max, shown, 0.0f);
    UIExtentions::SetAbbreviatedText(bar->Txt.Get(), std::ceil(shown), HpFormat);
  }
}

void CharacterTrans::AddShownHp(float delta) {
  if (CharacterData* data = GetData()) SetShownHp(data->HpShown() + delta);
}

void CharacterTrans::ShowMerged(Engine::Ref<FloatTextTrans> CharacterTrans::*live, Type type, float value,
                                const std::string& format, bool floorIt) {
  Engine::Ref<CharacterTrans> self(this);
  FloatTextTrans* current = (this->*live).Get();
  auto ended = [self, live] {
    if (CharacterTrans* s = self.Get()) s->*live = nullptr;
  };
  this->*live = FloatTextTrans::ShowOrMerge(current, type, value, floatTextTrans.Get(), damagePanel.Get(),
                                            std::move(ended), format, floorIt);
}

void CharacterTrans::ShowDamage(float damage, bool crit, bool blocked) {
  if (damage <= 0.0f) {
    FloatTextTrans::ShowLabel(blocked ? Type::Block : Type::Miss, floatTextTrans.Get(), damagePanel.Get());
    return;
  }
  AddShownHp(-damage);
  if (crit) {
    FloatTextTrans::ShowNumber(Type::Critical, damage, floatTextTrans.Get(), damagePanel.Get(), CriticalFormat, true);
  } else {
    ShowMerged(&CharacterTrans::liveDamageText, Type::Damage, damage, DamageFormat, true);
  }
}

void CharacterTrans::ShowHeal(float amount) {
  ShowHealText(amount);
  AddShownHp(amount);
}

void CharacterTrans::ShowHealText(float amount) {
  if (amount <= 0.0f) return;
  ShowMerged(&CharacterTrans::liveHealText, Type::Health, amount, HealFormat, false);
}

void CharacterTrans::ShowTwice() { FloatTextTrans::ShowLabel(Type::Twice, floatTextTrans.Get(), damagePanel.Get()); }

void CharacterTrans::ShowReturnedDamage(float amount, CharacterTrans* from, float duration) {
  Engine::Ref<CharacterTrans> self(this);
  auto land = [self, amount] {
    CharacterTrans* s = self.Get();
    if (!s) return;
    s->ShowMerged(&CharacterTrans::liveReturnText, Type::Return, amount, DamageFormat, false);
    s->AddShownHp(-amount);
  };
  if (from) {
    from->ShowReturnBeam(this, std::move(land), duration);
  } else {
    Delay(duration, std::move(land));
  }
}

void CharacterTrans::ShowReturnBeam(CharacterTrans* other, std::function<void()> done, float duration) {
  Engine::Ref<Engine::GameObject> beam;
  const EffectTemplate* effects = effectTemplate.Get();
  Engine::Transform* parent = spinePanel ? spinePanel.Get() : transform();
  if (effects && parent && damagePos && other && other->damagePos) {
    if (Engine::GameObject* copy = Engine::Object::Instantiate(effects->gameObject(), parent->gameObject())) {
      copy->SetActive(true);
      Engine::Transform* t = copy->transform();
      t->SetLocalPosition(damagePos->localPosition());
      const Vector3 from = damagePos->position();
      const Vector3 to = other->damagePos->position();
      const Vector3 start = t->position();
      t->SetLocalEulerAngles(Vector3(0.0f, 0.0f, AimDegrees(start, to)));
      t->SetLocalScale(Vector3(glm::length(to - from) * 0.5f, 1.0f, 1.0f));
      beam = copy;
    }
  }
  Delay(duration, [beam, done = std::move(done)] {
    if (done) done();
    Engine::Object::Destroy(beam.Get());
  });
}

// --- animation and motion ---

bool CharacterTrans::HasBodyAnimation(const std::string& name) const {
  return !name.empty() && CanPlay(characterSpine.Get()) && characterSpine->HasAnimation(name);
}

const std::string& CharacterTrans::AnimationFor(SpineAni state, std::int32_t comboIndex) const {
  switch (state) {
    case SpineAni::Idle:
      return idleAni;
    case SpineAni::Move:
      return moveAni;
    case SpineAni::Attack:
      if (comboIndex == 0) return HasBodyAnimation(attackFirstAni) ? attackFirstAni : attackAni;
      if (comboIndex % 2 != 0) return HasBodyAnimation(attack2Ani) ? attack2Ani : attackAni;
      return attackAni;
    case SpineAni::Defence:
      return defenceAni;
    case SpineAni::Death:
      return deathAni;
    case SpineAni::AttackStart:
      return attackStart;
    case SpineAni::AttackEnd:
      return attackEnd;
    case SpineAni::Bron:
      return bron;
  }
  return idleAni;
}

void CharacterTrans::PlayAnimation(SpineAni state, bool loop, std::function<void()> done, std::int32_t comboIndex) {
  const CharacterData* data = GetData();
  if (data && data->IsFrozen()) {
    if (done) done();
    return;
  }
  const std::string& name = AnimationFor(state, comboIndex);
  if (loop) {
    UIExtentions::PlayAnimation(characterSpine.Get(), name, true);
  } else {
    UIExtentions::PlayAnimationOnce(characterSpine.Get(), name, std::move(done));
  }
}

void CharacterTrans::PlayIdle() { PlayAnimation(SpineAni::Idle, true); }

void CharacterTrans::PlayMove() { PlayAnimation(SpineAni::Move, true); }

void CharacterTrans::PlayAttackOnce() {
  Engine::Ref<CharacterTrans> self(this);
  PlayAnimation(
      SpineAni::Attack, false,
      [self] {
        if (CharacterTrans* s = self.Get()) s->PlayIdle();
      },
      0);
}

void CharacterTrans::PlayHurt(std::function<void()> done) {
  Engine::Ref<CharacterTrans> self(this);
  PlayAnimation(SpineAni::Defence, false, [self, done = std::move(done)] {
    if (CharacterTrans* s = self.Get()) s->PlayIdle();
    if (done) done();
  });
}

void CharacterTrans::MoveTo(Vector2 position, float duration, std::function<void()> done) {
  if (!trans) {
    if (done) done();
    return;
  }
  PlayMove();
  Engine::Ref<CharacterTrans> self(this);
  GameExtension::RegisterTween(Engine::TransformTweens::AnchoredPosition(trans.Get(), position, duration)
                                   .SetEase(Engine::Tweens::DefaultEase)
                                   .OnComplete([self, done = std::move(done)] {
                                     if (CharacterTrans* s = self.Get()) s->PlayIdle();
                                     if (done) done();
                                   }));
}

void CharacterTrans::MoveNear(Vector2 point, std::function<void()> done) {
  if (!trans) {
    if (done) done();
    return;
  }
  const Vector2 p = trans->anchoredPosition();
  Vector2 s = point + StepBackDistance * UnitOr0(p - point);
  s.y = std::clamp(s.y, StageMinY, StageMaxY);
  MoveTo(s, glm::length(s - p) / MeleeStep * MeleeStepTime, std::move(done));
}

void CharacterTrans::FireBullet(Engine::Transform* parent, Vector3 target, std::function<void()> done, bool scaled) {
  Engine::GameObject* copy =
      Engine::Object::Instantiate(bulletTrans->gameObject(), parent ? parent->gameObject() : nullptr);
  if (!copy) {
    if (done) done();
    return;
  }
  copy->SetActive(true);
  Engine::Transform* t = copy->transform();
  const Vector3 start = attackPos ? attackPos->position() : transform()->position();
  t->SetPosition(start);
  t->SetLocalEulerAngles(Vector3(0.0f, 0.0f, AimDegrees(start, target)));
  // A bullet without speed lands at once rather than never.
  const float duration = bulletSpeed > 0.0f ? glm::length(target - start) / bulletSpeed : 0.0f;
  Engine::Ref<Engine::GameObject> bullet(copy);
  Tween flight = Engine::TransformTweens::Position(t, target, duration)
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete([bullet, hit = hitClip, done = std::move(done)] {
                       if (done) done();
                       if (hit) AudioHandler::Instance()->PlaySound(hit);
                       Engine::Object::Destroy(bullet.Get());
                     });
  if (scaled) GameExtension::RegisterTween(flight);
}

void CharacterTrans::Shoot(Vector3 target, std::function<void()> done, std::int32_t comboIndex) {
  Engine::Ref<CharacterTrans> self(this);
  PlayAnimation(
      SpineAni::Attack, false,
      [self] {
        if (CharacterTrans* s = self.Get()) s->PlayIdle();
      },
      comboIndex);
  PlayClip(shotClip);
  const float delay = bulletDelayTime + (comboIndex == 0 ? firstAttackDelayTime : 0.0f);
  Delay(delay, [self, target, done = std::move(done)] {
    CharacterTrans* s = self.Get();
    if (!s) return;
    s->PlayRemoteAttackEffect();
    if (!s->bulletTrans) {
      if (done) done();
      return;
    }
    s->FireBullet(s->BulletLayer(), target, done, true);
  });
}

void CharacterTrans::Strike(std::int32_t comboIndex, std::function<void()> done) {
  Engine::Ref<CharacterTrans> self(this);
  PlayAnimation(
      SpineAni::Attack, false,
      [self] {
        if (CharacterTrans* s = self.Get()) s->PlayIdle();
      },
      comboIndex);
  PlayClip(shotClip);
  Delay(nearAttackDelayTime, [self, done = std::move(done)] {
    CharacterTrans* s = self.Get();
    if (!s) return;
    s->PlayClip(s->hitClip);
    s->PlayNearAttackEffect();
    s->Delay(s->nearAttackTime, done);
  });
}

void CharacterTrans::MeleeApproach(Vector2 target, float radius, std::function<void(bool reached)> done,
                                   std::int32_t comboIndex) {
  auto report = [done](bool reached) {
    if (done) done(reached);
  };
  if (!trans) {
    report(false);
    return;
  }
  const Vector2 p = trans->anchoredPosition();
  const Vector2 d = target - p;
  const float weighted = d.x * d.x + MeleeVerticalWeight * d.y * d.y;
  const float reach = (radius + 1.0f) * MeleeStep;
  const Vector2 u = UnitOr0(d);
  if (weighted > reach * reach) {
    MoveTo(p + MeleeStep * u, MeleeStepTime, [report] { report(false); });
    return;
  }
  const float gap = std::sqrt(weighted);
  Vector2 s;
  if (d.x > 0.0f) {
    s = Vector2(target.x + MeleeStep * u.x, target.y - MeleeStep * u.y);
  } else if (gap < MeleeStep) {
    s = p;
  } else {
    s = p + (gap - MeleeStep) * u;
  }
  if (s.x < target.x) s.x = target.x + MeleeBehindOffset;
  s.y = std::clamp(s.y, StageMinY, StageMaxY);
  Engine::Ref<CharacterTrans> self(this);
  MoveTo(s, glm::length(s - p) / MeleeStep * MeleeStepTime, [self, comboIndex, report] {
    if (CharacterTrans* a = self.Get()) a->Strike(comboIndex, [report] { report(true); });
  });
}

void CharacterTrans::WalkOnTheSpot(float duration) {
  PlayMove();
  Engine::Ref<CharacterTrans> self(this);
  Delay(duration, [self] {
    if (CharacterTrans* s = self.Get()) s->PlayIdle();
  });
}

// --- effects ---

std::vector<Engine::SkeletonAnimation*> CharacterTrans::EffectSkeletons() const {
  const EffectTemplate* e = effectTemplate.Get();
  auto of = [e](Engine::Ref<Engine::SkeletonAnimation> EffectTemplate::*field) {
    return e ? (e->*field).Get() : nullptr;
  };
  return {remoteAttackSpine.Get(),
          nearAttackSpine.Get(),
          of(&EffectTemplate::damageSpine),
          of(&EffectTemplate::bloodSpine),
          of(&EffectTemplate::blood2Spine),
          of(&EffectTemplate::buffSpine),
          of(&EffectTemplate::deathSpine),
          of(&EffectTemplate::freezeSpine),
          of(&EffectTemplate::poisonSpine)};
}

void CharacterTrans::PrepareSkeletons() {
  for (Engine::SkeletonAnimation* effect : EffectSkeletons()) {
    if (!effect) continue;
    GameExtension::RegisterSkeleton(effect);
    UIExtentions::Hide(effect);
  }
  GameExtension::RegisterSkeleton(characterSpine.Get());
}

Engine::Transform* CharacterTrans::EffectParent() const {
  return spinePanel ? spinePanel.Get() : transform();
}

Engine::GameObject* CharacterTrans::CopyObject(const Engine::Transform* templateTransform, bool withScale) {
  if (!templateTransform || !templateTransform->gameObject()) return nullptr;
  Engine::Transform* parent = EffectParent();
  Engine::GameObject* copy =
      Engine::Object::Instantiate(templateTransform->gameObject(), parent ? parent->gameObject() : nullptr);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->transform()->SetLocalPosition(templateTransform->localPosition());
  if (withScale) copy->transform()->SetLocalScale(templateTransform->localScale());
  return copy;
}

Engine::SkeletonAnimation* CharacterTrans::CopyEffect(const Engine::SkeletonAnimation* templateSpine, bool withScale) {
  if (!templateSpine) return nullptr;
  Engine::GameObject* copy = CopyObject(templateSpine->transform(), withScale);
  return copy ? copy->GetComponent<Engine::SkeletonAnimation>() : nullptr;
}

Engine::SkeletonAnimation* CharacterTrans::PlayOneShot(const Engine::SkeletonAnimation* templateSpine, bool withScale) {
  Engine::SkeletonAnimation* copy = CopyEffect(templateSpine, withScale);
  if (!copy) return nullptr;
  Engine::Ref<Engine::GameObject> object(copy->gameObject());
  if (!CanPlay(copy)) {
    Engine::Object::Destroy(object.Get());
    return nullptr;
  }
  UIExtentions::PlayStartingAnimationOnce(copy, [object] { Engine::Object::Destroy(object.Get()); });
  return copy;
}

void CharacterTrans::PlayRemoteAttackEffect() { PlayOneShot(remoteAttackSpine.Get()); }

void CharacterTrans::PlayNearAttackEffect() { PlayOneShot(nearAttackSpine.Get()); }

void CharacterTrans::PlayHitEffects(std::int64_t attackerId) {
  const EffectTemplate* e = effectTemplate.Get();
  if (!e) return;
  PlayOneShot(attackerId < 0 ? e->bloodSpine.Get() : e->blood2Spine.Get());
  PlayOneShot(e->damageSpine.Get());
  if (attackerId < 1 || !e->heroOtherEffect) return;
  const HeroOtherEffect* catalogue = e->heroOtherEffect.Get();
  PlayOneShot(catalogue->GetAttackSpine(attackerId));
  // The hero's own hit object stays a fixed time, in plain time, whatever the game speed.
  if (Engine::GameObject* copy = CopyObject(catalogue->GetAttackEffect(attackerId), false))
    Engine::Object::Destroy(copy, HeroHitEffectLifetime);
}

void CharacterTrans::PlayBuffEffect(std::function<void()> done) {
  Engine::SkeletonAnimation* copy = CopyEffect(effectTemplate ? effectTemplate->buffSpine.Get() : nullptr);
  if (!copy) {
    if (done) done();
    return;
  }
  Engine::Ref<Engine::GameObject> object(copy->gameObject());
  UIExtentions::PlayStartingAnimationOnce(copy, [object, done = std::move(done)] {
    Engine::Object::Destroy(object.Get());
    if (done) done();
  });
}

void CharacterTrans::PlayDeathEffect(std::function<void()> done) {
  if (CharacterData* data = GetData()) {
    for (auto& entry : data->Statuses()) Engine::Object::Destroy(entry.second.effect.Get());
  }
  Engine::SkeletonAnimation* copy = CopyEffect(effectTemplate ? effectTemplate->deathSpine.Get() : nullptr);
  if (!copy) {
    if (done) done();
    return;
  }
  Engine::Ref<Engine::GameObject> object(copy->gameObject());
  UIExtentions::PlayStartingAnimationOnce(copy, [object, done = std::move(done)] {
    if (done) done();
    Engine::Object::Destroy(object.Get());
  });
}

const HeroOtherEffect* CharacterTrans::Catalogue() const {
  return effectTemplate ? effectTemplate->heroOtherEffect.Get() : nullptr;
}

void CharacterTrans::PlaySpecialEffect(HeroSpecialEffectType kind) {
  const HeroOtherEffect* catalogue = Catalogue();
  if (catalogue) PlayOneShot(catalogue->GetSpecialSpine(kind), true);
}

Engine::SkeletonAnimation* CharacterTrans::CreateSpecialSkeleton(HeroSpecialEffectType kind) {
  const HeroOtherEffect* catalogue = Catalogue();
  return catalogue ? CopyEffect(catalogue->GetSpecialSpine(kind), true) : nullptr;
}

Engine::Transform* CharacterTrans::CreateSpecialObject(HeroSpecialEffectType kind) {
  const HeroOtherEffect* catalogue = Catalogue();
  Engine::GameObject* copy = catalogue ? CopyObject(catalogue->GetSpecialEffect(kind), true) : nullptr;
  return copy ? copy->transform() : nullptr;
}

// --- statuses ---

void CharacterTrans::ApplyOnHitEffects(CharacterTrans* target) {
  const CharacterData* data = GetData();
  if (!data || !target) return;
  const HeroOtherMap traits = data->Others();
  for (const auto& [key, values] : traits) {
    switch (key) {
      case HeroOtherType::Summon:
      case HeroOtherType::Assassin:
      case HeroOtherType::DamageAll:
        break;
      case HeroOtherType::Freeze:
        target->TryFreeze(HeroOtherValue(traits, key, 0),
                          static_cast<std::int32_t>(std::trunc(HeroOtherValue(traits, key, 1))));
        break;
      case HeroOtherType::Poison:
        target->AddPoison(HeroOtherValue(traits, key, 0));
        break;
      default:
        DebugUtils::LogError(fmt::format(fmt::runtime(UnknownTraitText), static_cast<std::int32_t>(key)));
        break;
    }
  }
}

void CharacterTrans::AddPoison(float coefficient) {
  CharacterData* data = GetData();
  if (!data) return;
  PersistentState* poison = data->Statuses().Find(HeroOtherType::Poison);
  if (poison) {
    poison->count += 1;
    poison->amount += coefficient;
  } else {
    // The copy plays its own starting animation on waking and stays while the poison lasts.
    Engine::SkeletonAnimation* effect = CopyEffect(effectTemplate ? effectTemplate->poisonSpine.Get() : nullptr);
    PersistentState state;
    state.effect = effect ? effect->gameObject() : nullptr;
    state.count = 1;
    state.amount = coefficient;
    data->Statuses().Insert(HeroOtherType::Poison, state);
    poison = data->Statuses().Find(HeroOtherType::Poison);
  }
  if (PersistentItem* badge = poisonItem.Get()) {
    UIExtentions::Show(badge);
    UIExtentions::SetAbbreviatedText(badge->countTxt.Get(), static_cast<float>(poison->count), CountFormat);
  }
}

void CharacterTrans::TryFreeze(float chance, std::int32_t turns) {
  CharacterData* data = GetData();
  if (!data || !RandomUtils::Chance(chance)) return;
  if (PersistentState* freeze = data->Statuses().Find(HeroOtherType::Freeze)) {
    freeze->count = turns;
    return;
  }
  Engine::SkeletonAnimation* effect = CopyEffect(effectTemplate ? effectTemplate->freezeSpine.Get() : nullptr);
  if (effect) UIExtentions::PlayAnimationOnce(effect, FreezeInAnimation, {});
  PlayClip(specialClip);
  Engine::Ref<CharacterTrans> self(this);
  PlayAnimation(SpineAni::Defence, false, [self] {
    CharacterTrans* s = self.Get();
    if (s && s->characterSpine) s->characterSpine->SetFreeze(true);
  });
  PersistentState state;
  state.effect = effect ? effect->gameObject() : nullptr;
  state.count = turns;
  data->Statuses().Insert(HeroOtherType::Freeze, state);
}

void CharacterTrans::Thaw(PersistentState& freeze) {
  if (Engine::GameObject* effect = freeze.effect.Get()) {
    Engine::Ref<Engine::GameObject> object(effect);
    UIExtentions::PlayAnimationOnce(effect->GetComponent<Engine::SkeletonAnimation>(), ThawAnimation,
                                    [object] { Engine::Object::Destroy(object.Get()); });
  }
  Engine::Ref<CharacterTrans> self(this);
  PlainDelay(ThawDelay, [self] {
    CharacterTrans* s = self.Get();
    if (!s) return;
    if (CharacterData* data = s->GetData()) data->Statuses().Erase(HeroOtherType::Freeze);
    if (s->characterSpine) s->characterSpine->SetFreeze(false);
    s->PlayIdle();
  });
}

bool CharacterTrans::TickStatusEffects(CharacterTrans* hero) {
  CharacterData* data = GetData();
  if (!data) return false;
  bool active = false;
  // Poison shows through ShowDamage and PlayAnimation, which leave the map as it is; the freeze
  // entry goes only later, so walking the map here is safe.
  for (auto& [key, state] : data->Statuses()) {
    switch (key) {
      case HeroOtherType::Freeze:
        state.count -= 1;
        if (state.count <= 0) {
          Thaw(state);
          active = true;
        }
        break;
      case HeroOtherType::Poison: {
        const CharacterData* attacker = hero ? hero->GetData() : nullptr;
        const float damage = attacker ? state.amount * attacker->Attack() : 0.0f;
        TakeDamage(damage);
        ShowDamage(damage, false, false);
        Engine::Ref<CharacterTrans> self(this);
        PlayAnimation(SpineAni::Defence, false, [self] {
          if (CharacterTrans* s = self.Get()) s->PlayIdle();
        });
        if (damage > 0.0f) active = true;
        break;
      }
      default:
        DebugUtils::LogError(fmt::format(fmt::runtime(UnknownTraitText), static_cast<std::int32_t>(key)));
        break;
    }
  }
  return active;
}

void CharacterTrans::FadeOutAndDie(std::function<void()> done, bool scaled, bool fadeShadow, float removeDelay) {
  constexpr float FadeTime = 0.3f;
  auto timed = [scaled](Tween tween) { return scaled ? GameExtension::RegisterTween(tween) : tween; };
  PlayAnimation(SpineAni::Death, false);
  if (characterSpine) {
    timed(Engine::Tweens::To(characterSpine.Get(), &Engine::SkeletonAnimation::alpha,
                             &Engine::SkeletonAnimation::SetAlpha, 0.0f, FadeTime));
  }
  if (fadeShadow && shadowImg) timed(Engine::GraphicTweens::Alpha(shadowImg.Get(), 0.0f, FadeTime));
  Engine::Ref<CharacterTrans> self(this);
  auto faded = [self, removeDelay, done = std::move(done)] {
    CharacterTrans* s = self.Get();
    if (!s) return;
    UIExtentions::Hide(s->characterSpine.Get());
    UIExtentions::Hide(s->shadowImg.Get());
    UIExtentions::Hide(s->healthBar.Get());
    if (done) done();
    s->PlayDeathEffect([self, removeDelay] {
      CharacterTrans* gone = self.Get();
      if (!gone) return;
      gone->gameObject()->SetActive(false);
      Engine::Object::Destroy(gone->gameObject(), removeDelay);
    });
  };
  if (scaled) {
    Delay(FadeTime, std::move(faded));
  } else {
    PlainDelay(FadeTime, std::move(faded));
  }
}
