/*
 * Moves the hero about the stage and passes control on through done callbacks. WalkIn stores the
 * home position that ReturnFromAttack later puts the hero back on, after BlinkBeside has moved it
 * next to a target. Delayed steps hold a Ref to the hero and check it before use, as the hero may
 * be gone by then.
 */
#include "Game/Rpg/HeroTrans.h"

#include <utility>

#include "Framework/UI/UIExtentions.h"
#include "Game/GameManager.h"
#include "Tween/Ease.h"
#include "Tween/TransformTweens.h"

void HeroTrans::SetupBase(const HeroEntity& hero, const HeroLevelEntity& level) { heroData.LoadBase(hero, level); }

void HeroTrans::LoadBonuses() {
  heroData.LoadEquipmentBonus();
  heroData.LoadTalentBonus();
  heroData.LoadBlessingBonus();
}

void HeroTrans::WalkIn(Engine::Vector2 position, std::function<void()> done) {
  if (!trans) {
    GameManager::Instance()->ReturnToMenu();
    return;
  }
  trans->SetAnchoredPosition(EntryStart);
  PlayMove();
  homePos = position;
  Engine::Ref<HeroTrans> self(this);
  GameExtension::RegisterTween(Engine::TransformTweens::AnchoredPosition(trans.Get(), position, WalkInTime)
                                   .SetEase(Engine::Ease::InQuad)
                                   .OnComplete([self, done = std::move(done)] {
                                     // Arrival is reported even if the hero is gone, so whoever
                                     // waits for the walk still goes on.
                                     if (HeroTrans* s = self.Get()) s->PlayIdle();
                                     if (done) done();
                                   }));
}

void HeroTrans::WalkInPlace(float duration) { WalkOnTheSpot(duration); }

void HeroTrans::ShowRevived() {
  PlayIdle();
  UIExtentions::Show(healthBar.Get());
}

bool HeroTrans::HasAttackStart() const { return HasBodyAnimation(attackStart); }

void HeroTrans::BlinkBeside(CharacterTrans* enemy, std::int32_t comboIndex, std::function<void()> done) {
  if (!enemy) {
    if (done) done();
    return;
  }
  if (trans && enemy->trans) {
    const float side = comboIndex % 2 != 0 ? BlinkOffsetX : -BlinkOffsetX;
    trans->SetAnchoredPosition(enemy->trans->anchoredPosition() + Engine::Vector2(side, 0.0f));
  }
  // An enemy without a hit point is aimed at by its own transform. Without a rectangle on either
  // side the jump is left out, but the shot is still fired.
  const Engine::Transform* aim = enemy->damagePos ? enemy->damagePos.Get() : enemy->transform();
  Shoot(aim->position(), std::move(done), comboIndex);
}

void HeroTrans::ReturnFromAttack(std::function<void()> done) {
  if (!HasAttackStart()) {
    if (done) done();
    return;
  }
  UIExtentions::Hide(shadowImg.Get());
  UIExtentions::Hide(healthBar.Get());
  Engine::Ref<HeroTrans> self(this);
  PlayAnimation(SpineAni::AttackEnd, false, [self, done = std::move(done)] {
    if (HeroTrans* s = self.Get()) {
      UIExtentions::Show(s->shadowImg.Get());
      UIExtentions::Show(s->healthBar.Get());
      s->PlayIdle();
    }
    if (done) done();
  });
  // The move home runs on its own timer, not at the end of the animation, so the hero changes
  // place while the pose plays with shadow and bar hidden.
  Delay(ReturnHomeDelay, [self] {
    HeroTrans* s = self.Get();
    if (s && s->trans) s->trans->SetAnchoredPosition(s->homePos);
  });
}

void HeroTrans::Die(std::function<void()> done) {
  Engine::Ref<HeroTrans> self(this);
  PlayAnimation(SpineAni::Death, false, [self, done = std::move(done)] {
    // done is handed on to the death effect; if the hero is gone by now, it does not run.
    if (HeroTrans* s = self.Get()) s->PlayDeathEffect(done);
  });
  UIExtentions::Hide(healthBar.Get());
}

void HeroTrans::ShootPlain(Engine::Vector3 target, std::function<void()> done) {
  PlayAttackOnce();
  PlayClip(shotClip);
  Engine::Ref<HeroTrans> self(this);
  // After the delay there are three outcomes: a hero that is gone drops done, a hero without a
  // bullet calls it at once, and otherwise FireBullet receives it.
  PlainDelay(bulletDelayTime, [self, target, done = std::move(done)] {
    HeroTrans* s = self.Get();
    if (!s) return;
    s->PlayRemoteAttackEffect();
    if (!s->bulletTrans) {
      if (done) done();
      return;
    }
    s->FireBullet(s->transform(), target, done, false);
  });
}
