/*
 * Sets an enemy up from its row, walks it in and gives it a strike and two ways to die, on top of
 * the base view's helpers.
 */
#include "Game/Rpg/EnemyTrans.h"

#include <utility>

#include "Framework/UI/UIExtentions.h"
#include "Game/GameManager.h"
#include "Tween/Ease.h"
#include "Tween/TransformTweens.h"

void EnemyTrans::Setup(const EnemyEntity& row) {
  enemyData.LoadFromEntity(row);
  // Must follow the load, which sets the logic HP read here.
  SetShownHp(enemyData.Hp());
  UIExtentions::Hide(poisonItem.Get());
}

void EnemyTrans::EnterFromRight(Engine::Vector2 position, float duration) {
  if (!trans) return;
  trans->SetAnchoredPosition(EntryStart);
  PlayMove();
  Engine::Ref<EnemyTrans> self(this);
  GameExtension::RegisterTween(Engine::TransformTweens::AnchoredPosition(trans.Get(), position, duration)
                                   .SetEase(Engine::Ease::InQuad)
                                   .OnComplete([self] {
                                     if (EnemyTrans* s = self.Get()) s->PlayIdle();
                                   }));
}

void EnemyTrans::Die(std::function<void()> done) { FadeOutAndDie(std::move(done), true, true, RemoveDelay); }

void EnemyTrans::DieInPlace(std::function<void()> done) {
  FadeOutAndDie(std::move(done), false, false, TowerRemoveDelay);
}

void EnemyTrans::StrikeInPlace(std::function<void()> done) {
  PlayAttackOnce();
  PlayClip(shotClip);
  Engine::Ref<EnemyTrans> self(this);
  // Two plain waits in a row: with the base defaults of 0.3 and 0.3 seconds, done comes 0.6
  // seconds after the call, and not at all if the view goes first.
  PlainDelay(nearAttackDelayTime, [self, done = std::move(done)] {
    EnemyTrans* s = self.Get();
    if (!s) return;
    s->PlayClip(s->hitClip);
    s->PlayNearAttackEffect();
    s->PlainDelay(s->nearAttackTime, done);
  });
}
