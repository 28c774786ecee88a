// The rules of single attacks, hits, kills and summons of the wave fight (RpgManager's second
// file: the round itself is in RpgManager.cpp).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Rpg/CharacterPanel.h"
#include "Game/Rpg/EnemyTrans.h"
#include "Game/Rpg/HeroData.h"
#include "Game/Rpg/HeroTrans.h"
#include "Game/Rpg/RpgManager.h"
#include "Game/Rpg/RpgPanel.h"
#include "Game/Rpg/SummonTrans.h"
#include "Main/Event/EventDispatcher.h"

namespace {

GameChapterData& Run() { return GameChapterDataManager::data; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Target choice

EnemyTrans* RpgManager::FindEnemy(const Engine::Vector2& point, const std::vector<EnemyTrans*>& excluded) const {
  // Candidates are filtered by shown HP, so an enemy whose logic HP is already used up by a hit
  // still on its way can be returned; HeroAttack and SummonAttack test LogicHp afterwards for that
  // reason. The result is null when no enemy passes.
  EnemyTrans* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& ref : Enemies) {
    EnemyTrans* enemy = ref.Get();
    if (!enemy || ShownHp(enemy) <= 0.0f) continue;
    if (std::find(excluded.begin(), excluded.end(), enemy) != excluded.end()) continue;
    const float d = WeightedDistance(point, PositionOf(enemy));
    // A later slot must be strictly nearer.
    if (!best || d < bestDistance) {
      best = enemy;
      bestDistance = d;
    }
  }
  return best;
}

// Summons screen the hero: while one of them still shows HP, the nearest is chosen however close
// the hero stands. The hero is the fallback and comes back without an HP test, so a caller has to
// check for null and for a dead hero.
CharacterTrans* RpgManager::FindEnemyTarget(EnemyTrans* enemy) const {
  SummonTrans* best = nullptr;
  float bestDistance = 0.0f;
  const Engine::Vector2 from = PositionOf(enemy);
  for (const auto& ref : Summons) {
    SummonTrans* summon = ref.Get();
    if (!summon || ShownHp(summon) <= 0.0f) continue;
    const float d = WeightedDistance(from, PositionOf(summon));
    if (!best || d < bestDistance) {
      best = summon;
      bestDistance = d;
    }
  }
  if (best) return best;
  return Hero.Get();
}

// ---------------------------------------------------------------------------------------------
// The hero's hits

void RpgManager::HeroAttack(std::int32_t hitIndex, Callback done) {
  HeroTrans* hero = Hero.Get();
  // Killed by returned damage during its own combo: the hit deals nothing.
  if (!hero || hero->heroData.Hp() <= 0.0f) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  HeroData& data = hero->heroData;
  // An assassin draws a new random target for each hit of the combo. Other heroes search on hit 0
  // and keep Target for the later hits, searching again only if the reference has become empty.
  if (data.IsAssassin()) {
    std::vector<EnemyTrans*> living;
    for (const auto& ref : Enemies)
      if (EnemyTrans* enemy = ref.Get(); enemy && ShownHp(enemy) > 0.0f) living.push_back(enemy);
    Target = living.empty() ? nullptr : RandomUtils::PickElement(living);
  } else if (hitIndex == 0 || !Target) {
    Target = FindEnemy(PositionOf(hero), {});
  }

  EnemyTrans* target = Target.Get();
  if (!target || ShownHp(target) <= 0.0f) {
    // The rest of an assassin's combo shrinks to the run's own hits.
    if (data.IsAssassin()) data.extraAttackCombo = 0;
    SystemUtils::SafeInvoke(done);
    return;
  }
  // HeroHit takes the HP from the target before it returns, so the extra hits and the summon count
  // run in the same call, ahead of the strike landing. done has been moved into HeroHit and must
  // not be used after it.
  if (LogicHp(target) > 0.0f) {
    HeroHit(target, hitIndex, std::move(done));
    TriggerExtraHits();
    TrySpawnSummon();
    return;
  }
  // A hit already on its way kills it: the hero shoots without damage.
  PlayHeroStrike(target, hitIndex, Guard(std::move(done)));
}

// Plays the movement or shot alone and leaves the outcome to landed, so HeroHit and the strike
// without damage can share it. Without a hero or target landed runs immediately, which keeps the
// caller's chain going.
void RpgManager::PlayHeroStrike(EnemyTrans* target, std::int32_t hitIndex, Callback landed) {
  HeroTrans* hero = Hero.Get();
  if (!hero || !target) {
    SystemUtils::SafeInvoke(landed);
    return;
  }
  if (hero->HasAttackStart()) {
    hero->BlinkBeside(target, hitIndex, std::move(landed));
  } else {
    hero->Shoot(HitPointOf(target), std::move(landed), hitIndex);
  }
}

void RpgManager::GetDamageBonus(float& addition, float& pierce) const {
  // Both outputs are zeroed before the first exit, so ComputeHeroHit gets usable numbers even when
  // there is no hero.
  addition = 0.0f;
  pierce = 0.0f;
  HeroData* hero = GetHeroData();
  if (!hero) return;
  addition = hero->DamageAddition();
  // currentWave counts from zero: in a chapter of 10 waves the last one is wave 9. With no
  // chapter, or one without waves, lastWave stays false.
  const GameChapterData& run = Run();
  const bool lastWave =
      Chapter && !Chapter->Waves.empty() && run.currentWave == static_cast<std::int32_t>(Chapter->Waves.size()) - 1;
  for (const auto& [type, values] : hero->EquipStats) {
    const float x = values[0];
    const float y = values[1];
    switch (type) {
      case EquipStatType::AttackBoss:
        if (lastWave) addition += x;
        break;
      case EquipStatType::AttackAfterKill:
        // The flag is set by OnKill and cleared by HeroHit after this has read it, so the bonus
        // goes to the damage computed between a kill and that clearing.
        if (run.isPrevAttackKill) addition += x;
        break;
      case EquipStatType::PierceArmor:
        pierce += x;
        break;
      case EquipStatType::LowHpAttackRate:
        // y is the HP threshold and x the bonus: with y at 0.3 and 1000 maximum HP, x is added
        // while the hero has 300 HP or less.
        if (hero->Hp() <= hero->HpMax() * y) addition += x;
        break;
      case EquipStatType::StartPierceArmor:
        // x is a number of waves from the start: with x at 3, waves 0, 1 and 2 set pierce to 1.
        if (static_cast<float>(run.currentWave + 1) <= x) pierce = 1.0f;
        break;
      default:
        break;
    }
  }
  // The size counts list entries, so an enemy with a deadly hit still on its way is included until
  // RemoveEnemy takes it out.
  if (const float* v = BuffStat(static_cast<std::int32_t>(BuffType::FewEnemyDamageAddition)); v && Enemies.size() <= 2)
    addition += *v;
}

void RpgManager::HeroHit(EnemyTrans* target, std::int32_t hitIndex, Callback done) {
  HeroTrans* hero = Hero.Get();
  if (!hero || !target) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  // The hit is split in two: its numbers are computed and taken from the model here, and
  // ResolveHeroHit shows them when the strike lands. The same values are captured, so the display
  // matches what was applied.
  const HeroHitResult hit = ComputeHeroHit(hero, target);
  // This must follow ComputeHeroHit, which reads the flag through GetDamageBonus. Cleared earlier,
  // it would cancel the AttackAfterKill bonus before it was used. If this hit kills, OnKill sets
  // it again.
  Run().isPrevAttackKill = false;

  // The enemy may be gone when the strike lands, so a reference is captured and looked up again.
  // done has to run in that case too, because the rest of the combo waits for it.
  Engine::Ref<EnemyTrans> targetRef(target);
  PlayHeroStrike(target, hitIndex, Guard([this, targetRef, hit, done = std::move(done)] {
                   HeroTrans* live = Hero.Get();
                   EnemyTrans* enemy = targetRef.Get();
                   if (!live || !enemy) {
                     SystemUtils::SafeInvoke(done);
                     return;
                   }
                   ResolveHeroHit(enemy, live, hit.damage, hit.critical, hit.blocked, hit.returned, hit.stolen, false,
                                  done);
                 }));

  // DamageAll takes precedence over a splash radius, so no enemy gets a side hit from both. The
  // loop walks a copy of the list and stays valid if Enemies changes meanwhile.
  if (hero->heroData.Others().Contains(HeroOtherType::DamageAll)) {
    for (const auto& ref : std::vector<Engine::Ref<EnemyTrans>>(Enemies))
      if (EnemyTrans* other = ref.Get(); other && other != target) SideHit(other);
  } else if (const float radius = hero->heroData.Radius(); radius > 0.0f) {
    SplashHit(target, radius);
  }
}

// Used for splash, DamageAll and extra hits. As with the main hit, the HP is taken now and shown
// later, here after aroundAttackDelayTime. Nothing waits for a side hit, hence the null callback.
void RpgManager::SideHit(EnemyTrans* enemy) {
  HeroTrans* hero = Hero.Get();
  if (!hero || !enemy) return;
  const HeroHitResult hit = ComputeHeroHit(hero, enemy);
  Engine::Ref<EnemyTrans> ref(enemy);
  Delay(hero->aroundAttackDelayTime, [this, ref, hit] {
    HeroTrans* live = Hero.Get();
    EnemyTrans* target = ref.Get();
    if (live && target)
      ResolveHeroHit(target, live, hit.damage, hit.critical, hit.blocked, hit.returned, hit.stolen, false, nullptr);
  });
}

// The order matters: returned damage and life steal are both derived from the final damage, and
// both act on the attacker. Everything here changes the model alone; the returned struct carries
// the numbers to the later display.
RpgManager::HeroHitResult RpgManager::ComputeHeroHit(HeroTrans* hero, EnemyTrans* target) {
  HeroHitResult hit;
  float addition = 0.0f;
  float pierce = 0.0f;
  GetDamageBonus(addition, pierce);
  const float K = Chapter ? Chapter->DefenseCoefficient : 0.0f;
  hit.damage = target->ComputeDamageFrom(hero, K, hit.critical, hit.blocked, addition, pierce);
  // Applied before the strike is seen, so the next LogicHp test already counts it. An enemy with
  // 80 HP hit for 100 has no logic HP left while still showing 80, and a following HeroAttack on
  // it sends a strike without damage.
  target->TakeDamage(hit.damage);
  hit.returned = target->ReturnDamage(hit.damage, hero);
  hit.stolen = hero->LifeStealHeal(hit.damage);
  return hit;
}

void RpgManager::SplashHit(EnemyTrans* target, float radius) {
  const float reach = radius * RadiusUnit;
  const Engine::Vector2 centre = PositionOf(target);
  // All collected first (dead ones too), then hit.
  std::vector<EnemyTrans*> reached;
  for (const auto& ref : Enemies) {
    EnemyTrans* enemy = ref.Get();
    if (!enemy || enemy == target) continue;
    // The distance is compared with the square of the reach, so WeightedDistance has to stay in
    // squared units. With a reach of 200 an enemy is hit below 40000, and one at exactly 40000 is
    // outside.
    if (WeightedDistance(centre, PositionOf(enemy)) < reach * reach) reached.push_back(enemy);
  }
  for (EnemyTrans* enemy : reached) SideHit(enemy);
}

// Ricochet and MoreBullet each start a series of their own, so with both buffs the same enemy can
// be struck once by each. A fractional count is cut: 2.7 gives 2 hits.
void RpgManager::TriggerExtraHits() {
  const auto& stats = Run().BuffStats;
  if (!stats) return;
  // Copied: a side hit may not change the run's stats, but the walk must not depend on it.
  std::vector<std::pair<BuffType, float>> entries(stats->begin(), stats->end());
  for (const auto& [type, value] : entries) {
    if (type == BuffType::Ricochet || type == BuffType::MoreBullet)
      ExtraHits(static_cast<std::int32_t>(std::trunc(value)));
  }
}

void RpgManager::ExtraHits(std::int32_t count) {
  HeroTrans* hero = Hero.Get();
  if (!hero) return;
  // Each series starts again from the target alone, measured from the hero.
  std::vector<EnemyTrans*> excluded;
  if (EnemyTrans* target = Target.Get()) excluded.push_back(target);
  for (std::int32_t n = 0; n < count; ++n) {
    EnemyTrans* next = FindEnemy(PositionOf(hero), excluded);
    // Fewer enemies than count just means fewer side hits. With a count of 3, the target and two
    // other living enemies, the first two turns hit those two and the third finds nobody.
    if (!next) continue;
    excluded.push_back(next);
    SideHit(next);
  }
}

void RpgManager::ResolveHeroHit(EnemyTrans* enemy, CharacterTrans* attacker, float damage, bool critical,
                                bool blocked, float returned, float stolen, bool bySummon, Callback done) {
  // This is the visible half of a hit by the hero or a summon; the HP in the model has changed
  // already. On every path done is passed on once: directly, after the no-damage delay, after the
  // hurt animation or after the removal.
  if (!enemy || !attacker) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  // ShowDamage has to come before the ShownHp tests further down, which decide between the hurt
  // animation and the removal of the enemy.
  enemy->ShowDamage(damage, critical, blocked);
  // A hit without damage ends here, so it brings no critical heal, no on-hit effects and no hurt
  // animation.
  if (damage <= 0.0f) {
    Delay(NoDamageDelay, std::move(done), true);
    return;
  }
  if (critical) CriticalHeal(attacker);
  if (returned > 0.0f) attacker->ShowReturnedDamage(returned, enemy, ReturnBeamTime);

  Engine::Ref<CharacterTrans> attackerRef(attacker);
  if (stolen > 0.0f) {
    Delay(HpFollowDelay, [attackerRef, stolen] {
      if (CharacterTrans* live = attackerRef.Get()) live->ShowHeal(stolen);
    });
  }
  // The attacker's death is looked at after HpFollowDelay rather than now. A summon leaves the
  // list before Kill, so enemies stop choosing it, and the end of the battle is checked once Kill
  // reports back.
  Delay(HpFollowDelay, [this, attackerRef] {
    CharacterTrans* live = attackerRef.Get();
    // Killed by returned damage.
    if (!live || ShownHp(live) > 0.0f) return;
    if (!live->IsHero()) RemoveSummon(dynamic_cast<SummonTrans*>(live));
    Kill(live, Guard([this] { CheckBattleEnd(); }));
  });

  attacker->ApplyOnHitEffects(enemy);
  HeroTrans* hero = Hero.Get();
  // The effect is chosen by the hero's id for the hero's own hits; summons, and a hit whose hero
  // is gone, use the common summon effect.
  enemy->PlayHitEffects(!bySummon && hero ? hero->id : SummonHitEffectId);
  if (ShownHp(enemy) > 0.0f) {
    enemy->PlayHurt(Guard(std::move(done)));
  } else {
    // SummonAttack may have removed this enemy before its shot landed. RemoveEnemy then finds
    // nothing and just runs this callback, so the kill isn't counted twice.
    RemoveEnemy(enemy, Guard([this, done = std::move(done)] {
                  SystemUtils::SafeInvoke(done);
                  GameManager::Instance()->UpdateEnemiesLeft(static_cast<std::int32_t>(Enemies.size()));
                }));
  }
  GameManager::Instance()->UpdateBossHp(ShownHp(enemy));
}

void RpgManager::CriticalHeal(CharacterTrans* attacker) {
  HeroTrans* hero = Hero.Get();
  // ResolveHeroHit also serves summons, whose critical hits must not heal the hero. The first
  // value of the stat is a fraction of maximum HP: 0.05 of 1000 asks for 50.
  if (!hero || attacker != hero) return;
  if (const auto* stat = hero->heroData.EquipStats.Find(EquipStatType::CriticalHeal)) Heal(hero, (*stat)[0]);
}

// ---------------------------------------------------------------------------------------------
// The enemies' hits

void RpgManager::EnemyWalkAttack(EnemyTrans* enemy, std::int32_t hitIndex, Callback done) {
  CharacterTrans* target = FindEnemyTarget(enemy);
  if (!enemy || !target) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  Engine::Ref<EnemyTrans> enemyRef(enemy);
  Engine::Ref<CharacterTrans> targetRef(target);
  // The target is fixed before the approach starts. EnemyAttack tests HP again on arrival, because
  // other hits may have used it up during the walk.
  enemy->MeleeApproach(
      PositionOf(target), enemy->enemyData.Radius(),
      [this, enemyRef, targetRef, hitIndex, done = Guard(std::move(done)), token = battleToken_](bool reached) {
        // battleToken_ is compared with its value from the start of the approach. If it has
        // changed, the callback ends without calling done, so a stale approach cannot drive the
        // current battle.
        if (battleToken_ != token) return;
        EnemyTrans* live = enemyRef.Get();
        CharacterTrans* struck = targetRef.Get();
        // Out of reach: it only stepped closer and this hit is lost.
        if (!reached || !live || !struck) {
          SystemUtils::SafeInvoke(done);
          return;
        }
        EnemyAttack(live, struck, true, hitIndex, done);
      },
      hitIndex);
}

void RpgManager::EnemyAttack(EnemyTrans* enemy, CharacterTrans* target, bool walked, std::int32_t hitIndex,
                             Callback done) {
  // Logic HP is tested, not shown HP: an enemy already killed by a hit on its way doesn't strike,
  // and a target in that state isn't struck again. done still runs, so the next attack can follow.
  if (!enemy || !target || LogicHp(target) <= 0.0f || LogicHp(enemy) <= 0.0f) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  // Counterattack: the hero strikes this enemy once its hit has resolved.
  if (const float* v = BuffStat(static_cast<std::int32_t>(BuffType::ChanceDefenceAttack));
      v && RandomUtils::Chance(*v)) {
    // Target is set to this enemy and the hit index is 1, because index 0 would make HeroAttack
    // search for the nearest enemy instead. An assassin still draws a random one.
    Target = enemy;
    // The old done moves inside the new one, so the enemies' turn continues only when the
    // counterattack has finished.
    done = Guard([this, done = std::move(done)] { HeroAttack(1, done); });
  }
  bool critical = false;
  bool blocked = false;
  float returned = 0.0f;
  float stolen = 0.0f;
  const float damage = ComputeEnemyDamage(enemy, target, critical, blocked, returned, stolen);

  Engine::Ref<EnemyTrans> enemyRef(enemy);
  Engine::Ref<CharacterTrans> targetRef(target);
  if (walked) {
    // After a walk the enemy stands at its target, so the hit is shown at once and the enemy moves
    // again before done runs. A shot, below, shows the same numbers when it lands.
    ResolveEnemyHit(enemy, target, damage, critical, blocked, returned, stolen,
                    Guard([this, enemyRef, targetRef, done = std::move(done)] {
                      EnemyTrans* live = enemyRef.Get();
                      CharacterTrans* struck = targetRef.Get();
                      if (!live) {
                        SystemUtils::SafeInvoke(done);
                        return;
                      }
                      live->MoveNear(PositionOf(struck), Guard(done));
                    }));
    return;
  }
  enemy->Shoot(HitPointOf(target),
               Guard([this, enemyRef, targetRef, damage, critical, blocked, returned, stolen,
                      done = std::move(done)] {
                 EnemyTrans* live = enemyRef.Get();
                 CharacterTrans* struck = targetRef.Get();
                 if (!live || !struck) {
                   SystemUtils::SafeInvoke(done);
                   return;
                 }
                 ResolveEnemyHit(live, struck, damage, critical, blocked, returned, stolen, done);
               }),
               hitIndex);
}

float RpgManager::ComputeEnemyDamage(EnemyTrans* enemy, CharacterTrans* target, bool& critical, bool& blocked,
                                     float& returned, float& stolen) {
  critical = false;
  blocked = false;
  returned = 0.0f;
  stolen = 0.0f;
  GameChapterData& run = Run();
  float damage = 0.0f;
  // A charge of the counted shield is spent first and leaves the damage at 0. With shieldCount at
  // 2 the next two hits deal nothing, and the third goes on to the branches below.
  if (run.isShield && run.shieldCount > 0) {
    --run.shieldCount;
  } else if (run.isShield && run.shieldWave == run.currentWave) {
    // The wave shield needs no counter: it holds while currentWave equals the stored shieldWave
    // and lapses by itself when the wave changes.
    damage = 0.0f;
  } else {
    const float K = Chapter ? Chapter->DefenseCoefficient : 0.0f;
    damage = target->ComputeDamageFrom(enemy, K, critical, blocked, enemy->enemyData.DamageAddition(), 0.0f);
  }
  target->TakeDamage(damage);
  returned = target->ReturnDamage(damage, enemy);
  stolen = enemy->LifeStealHeal(damage);

  HeroTrans* hero = Hero.Get();
  // isShield isn't reset when the charges or the wave run out, so it records that a shield has
  // been used and keeps this block from arming another on a later hit.
  if (hero && target == hero && !run.isShield) {
    HeroData& data = hero->heroData;
    const float max = data.HpMax();
    // Read after TakeDamage, so the share includes the current hit. A maximum of zero gives a
    // share of 0 instead of a division by zero.
    const float share = max > 0.0f ? data.Hp() / max : 0.0f;
    // The hit that crosses the threshold still lands; each shield fires once per run.
    const HeroData::EquipStatMap stats = data.EquipStats;
    // The two stats order their values differently. LowHpShield holds the charges first and the
    // threshold second: with 2 and 0.3, a hero at 250 of 1000 HP has a share of 0.25 and gets two
    // charges. LowHpWaveShield holds its threshold first.
    for (const auto& [type, values] : stats) {
      if (type == EquipStatType::LowHpShield && values[1] >= share) {
        run.isShield = true;
        run.shieldCount = static_cast<std::int32_t>(std::trunc(values[0]));
      } else if (type == EquipStatType::LowHpWaveShield && share <= values[0]) {
        run.isShield = true;
        run.shieldWave = run.currentWave;
      }
    }
  }
  return damage;
}

void RpgManager::ResolveEnemyHit(EnemyTrans* enemy, CharacterTrans* target, float damage, bool critical,
                                 bool blocked, float returned, float stolen, Callback done) {
  // Counterpart of ResolveHeroHit for the enemies' side: the model has already changed, and
  // ShowDamage again has to precede the ShownHp tests that choose between hurt animation and
  // death.
  if (!enemy || !target) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  target->ShowDamage(damage, critical, blocked);
  if (damage <= 0.0f) {
    // Zero damage is the sole condition, so a hit stopped by a shield brings the evasion heal just
    // as an evaded one does.
    EvasionHeal(target);
    Delay(NoDamageDelay, std::move(done), true);
    return;
  }
  if (returned > 0.0f) enemy->ShowReturnedDamage(returned, target, ReturnBeamTime);
  Engine::Ref<EnemyTrans> enemyRef(enemy);
  if (stolen > 0.0f) {
    Delay(HpFollowDelay, [enemyRef, stolen] {
      if (EnemyTrans* live = enemyRef.Get()) live->ShowHeal(stolen);
    });
  }
  // The enemy can die from returned damage after its own hit, so its shown HP is tested with a
  // delay. If something else has removed it by then, RemoveEnemy does no second kill.
  Delay(HpFollowDelay, [this, enemyRef] {
    EnemyTrans* live = enemyRef.Get();
    if (!live) return;
    // Killed by returned damage.
    if (ShownHp(live) <= 0.0f) {
      RemoveEnemy(live);
      GameManager::Instance()->UpdateEnemiesLeft(static_cast<std::int32_t>(Enemies.size()));
    }
    GameManager::Instance()->UpdateBossHp(ShownHp(live));
  });

  target->PlayHitEffects(HitOnAllyEffectId);
  if (ShownHp(target) > 0.0f) {
    target->PlayHurt(Guard(std::move(done)));
    return;
  }
  if (target->IsHero()) {
    // The enemies' turn stops at the hero's death; its end check reports the loss.
    Kill(target, Guard([this, done = std::move(done)] {
           if (!CheckBattleEnd()) SystemUtils::SafeInvoke(done);
         }));
    return;
  }
  // The summon leaves the list before Kill, so the next enemy's FindEnemyTarget passes over it
  // while its death is still being shown.
  RemoveSummon(dynamic_cast<SummonTrans*>(target));
  Kill(target, Guard(std::move(done)));
}

void RpgManager::EvasionHeal(CharacterTrans* target) {
  HeroTrans* hero = Hero.Get();
  if (!hero || target != hero) return;
  if (const auto* stat = hero->heroData.EquipStats.Find(EquipStatType::EvasionHeal)) Heal(hero, (*stat)[0]);
}

// ---------------------------------------------------------------------------------------------
// Kills and heals

void RpgManager::RemoveEnemy(EnemyTrans* enemy, Callback after) {
  // An enemy may be reported dead more than once, for example by SummonAttack and again when the
  // shot lands. Being in the list decides: the first call does the kill and its bookkeeping, a
  // later one merely runs its callback.
  auto found = std::find_if(Enemies.begin(), Enemies.end(),
                            [enemy](const Engine::Ref<EnemyTrans>& e) { return enemy && e.Get() == enemy; });
  if (found == Enemies.end()) {
    SystemUtils::SafeInvoke(after);
    return;
  }
  // Erased before Kill, so target searches and Enemies.size() no longer include it when the
  // callback runs.
  Enemies.erase(found);
  Kill(enemy, std::move(after));
  OnKill();
  if (!IsTrial) EventDispatcher::OnBeatEnemy(HeroRow ? HeroRow->Id : 0);
  GameManager::Instance()->UpdateEnemiesLeft(static_cast<std::int32_t>(Enemies.size()));
}

void RpgManager::OnKill() {
  // Set before the hero is looked up, so the kill is remembered even when there is no hero data
  // for the rewards below.
  Run().isPrevAttackKill = true;
  HeroData* hero = GetHeroData();
  if (!hero) return;
  if (const auto* stat = hero->EquipStats.Find(EquipStatType::AttackRateEachKill)) {
    // stat points into EquipStats, so the values are copied first; the pointer could dangle if
    // applying the stat changed that map.
    const std::array<float, 2> values = *stat;
    HeroData::ApplyEquipStat(EquipStatType::AttackRateEachKill, values);
  }
  if (const float* v = BuffStat(static_cast<std::int32_t>(BuffType::KillHeal))) Heal(nullptr, *v);
}

void RpgManager::Heal(CharacterTrans* actor, float fraction) {
  // Null stands for the hero, which is how OnKill asks for the kill heal.
  if (!actor) actor = Hero.Get();
  CharacterData* data = actor ? actor->GetData() : nullptr;
  if (!data) return;
  const float old = data->Hp();
  data->SetHp(old + data->HpMax() * fraction);
  // HP is read back rather than assumed, so the text shows the real gain. At 950 of 1000 HP a
  // fraction of 0.1 asks for 1050; if SetHp stops at the maximum, the text says 50, and at full HP
  // there is none.
  const float now = data->Hp();
  actor->SetShownHp(now);
  if (now - old > 0.0f) actor->ShowHealText(now - old);
}

// ---------------------------------------------------------------------------------------------
// Summons

void RpgManager::TrySpawnSummon() {
  HeroData* hero = GetHeroData();
  // CountAttackForSummon is asked once per call, and HeroAttack gets here only for hits that take
  // HP, so strikes without damage don't count towards a summon.
  if (hero && hero->CountAttackForSummon()) SpawnSummon();
}

SummonTrans* RpgManager::BuildSummon(std::int32_t position) {
  // Builds the view alone. The caller still has to call Setup and BornAt and append it to Summons
  // at the index of its stored entry. Null means that a part is lacking or the slot is out of
  // range.
  RpgPanel* stage = panel.Get();
  if (!stage || !SummonTemplate || position < 0 || static_cast<std::size_t>(position) >= stage->summonPosArray.size())
    return nullptr;
  Engine::RectTransform* place = stage->summonPosArray[static_cast<std::size_t>(position)].Get();
  if (!place) return nullptr;
  Engine::RectTransform* layer = LayerFor(place->anchoredPosition().y);
  if (!layer) return nullptr;
  Engine::GameObject* object = SummonTemplate->Instantiate(layer->gameObject());
  SummonTrans* summon = object ? object->GetComponent<SummonTrans>() : nullptr;
  if (!summon) return nullptr;
  summon->PrepareSkeletons();
  summon->_nPos = position;
  return summon;
}

void RpgManager::SpawnSummon() {
  RpgPanel* stage = panel.Get();
  HeroTrans* hero = Hero.Get();
  if (!stage || !hero || Summons.size() >= stage->summonPosArray.size()) return;
  std::int32_t free = -1;
  // Takes the lowest free slot, so gaps left by dead summons are filled first: with slots 0 and 2
  // in use the new summon gets slot 1.
  for (std::int32_t p = 0; p < static_cast<std::int32_t>(stage->summonPosArray.size()) && free < 0; ++p) {
    const bool used = std::any_of(Summons.begin(), Summons.end(), [p](const Engine::Ref<SummonTrans>& s) {
      return s && s->_nPos == p;
    });
    if (!used) free = p;
  }
  if (free < 0) return;
  SummonTrans* summon = BuildSummon(free);
  if (!summon) return;
  const auto [attackRate, hpRate] = hero->heroData.GetSummonRates();
  // One copy of the hero's battle data feeds both the summon and its stored entry, so
  // RestoreSummons sets it up from the same data even if the hero's stats have changed since.
  const GameChapterData::SaveBattleData data = GameChapterData::SaveBattleData::Clone(hero->heroData);
  // The size before the append is the summon's index in Summons and also in summonPer. Both lists
  // must grow together and in the same order, because an entry is found by that index.
  summon->Setup(data, attackRate, hpRate, static_cast<std::int32_t>(Summons.size()));
  summon->BornAt(stage->summonPosArray[static_cast<std::size_t>(free)]->anchoredPosition());
  Summons.emplace_back(summon);
  GameChapterData& run = Run();
  if (!run.summonPer) run.summonPer.emplace();
  GameChapterData::SummonPer entry;
  entry.data = data;
  entry._fAtkPer = attackRate;
  entry._fHpPer = hpRate;
  entry._nPos = free;
  // Read after Setup, which receives the rates this HP depends on.
  entry._nLeftHp = summon->summonData.Hp();
  run.summonPer->push_back(entry);
}

void RpgManager::SummonAttack(SummonTrans* summon, std::int32_t hitIndex, Callback done) {
  if (!summon) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  EnemyTrans* target = Target.Get();
  // The summon prefers the hero's target and otherwise takes the enemy nearest to itself. The
  // choice stays local, so Target keeps its value for the hero.
  if (!target || ShownHp(target) <= 0.0f) target = FindEnemy(PositionOf(summon), {});
  if (!target || ShownHp(target) <= 0.0f) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  // If either side is already dead in the model, the shot is still played but takes no HP, and
  // done follows when it lands.
  if (LogicHp(target) <= 0.0f || LogicHp(summon) <= 0.0f) {
    summon->Shoot(HitPointOf(target), Guard(std::move(done)), hitIndex);
    return;
  }
  bool critical = false;
  bool blocked = false;
  const float K = Chapter ? Chapter->DefenseCoefficient : 0.0f;
  // The zeros are the bonus and the armor pierce: the bonuses GetDamageBonus collects apply to the
  // hero's own hits, not to those of summons.
  const float damage = target->ComputeDamageFrom(summon, K, critical, blocked, 0.0f, 0.0f);
  target->TakeDamage(damage);
  const float returned = target->ReturnDamage(damage, summon);
  const float stolen = summon->LifeStealHeal(damage);
  // Removed at once, so that no other attack picks it.
  if (LogicHp(target) <= 0.0f) RemoveEnemy(target);

  Engine::Ref<EnemyTrans> targetRef(target);
  Engine::Ref<SummonTrans> summonRef(summon);
  summon->Shoot(HitPointOf(target),
                Guard([this, targetRef, summonRef, damage, critical, blocked, returned, stolen,
                       done = std::move(done)] {
                  EnemyTrans* enemy = targetRef.Get();
                  SummonTrans* live = summonRef.Get();
                  if (!enemy || !live) {
                    SystemUtils::SafeInvoke(done);
                    return;
                  }
                  ResolveHeroHit(enemy, live, damage, critical, blocked, returned, stolen, true, done);
                }),
                hitIndex);
}

void RpgManager::RemoveSummon(SummonTrans* summon) {
  auto found = std::find_if(Summons.begin(), Summons.end(),
                            [summon](const Engine::Ref<SummonTrans>& s) { return summon && s.Get() == summon; });
  // Already removed (killed by returned damage and swept again): its entry is gone already, and
  // erasing again would take another summon's.
  if (found == Summons.end()) return;
  // The position in Summons is also the position of the stored entry, so it is taken before the
  // erase. Removing index 0 of three leaves the others at 0 and 1, and their EntryIndex is
  // renumbered to match.
  const std::size_t index = static_cast<std::size_t>(found - Summons.begin());
  Summons.erase(found);
  auto& entries = Run().summonPer;
  if (entries && index < entries->size()) entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(index));
  // The later summons keep addressing their own entries.
  for (std::size_t k = index; k < Summons.size(); ++k)
    if (SummonTrans* later = Summons[k].Get()) later->summonData.EntryIndex = static_cast<std::int32_t>(k);
}

void RpgManager::RestoreSummons() {
  // Summons has to be empty on entry, because k below is used as the index of both the entry and
  // the new summon.
  GameChapterData& run = Run();
  if (!run.summonPer) return;
  auto& entries = *run.summonPer;
  // Dead entries go first, so the indices handed out below are final. Walking backwards keeps an
  // erase from shifting entries not yet visited, and testing before the decrement ends the
  // unsigned loop at zero.
  for (std::size_t k = entries.size(); k-- > 0;)
    if (entries[k]._nLeftHp <= 0.0f) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k));
  RpgPanel* stage = panel.Get();
  for (std::size_t k = 0; k < entries.size();) {
    // A copy, so that SetShownHp below gets the stored HP even if Setup writes to the entry with
    // index k.
    const GameChapterData::SummonPer entry = entries[k];
    SummonTrans* summon = BuildSummon(entry._nPos);
    if (!summon) {
      // No view for it (no template, or a slot the stage lacks): the entry goes too, so that
      // the i-th summon still owns the i-th entry.
      DebugUtils::LogError("A stored summon cannot be shown at slot " + std::to_string(entry._nPos));
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    summon->Setup(entry.data, entry._fAtkPer, entry._fHpPer, static_cast<std::int32_t>(k));
    summon->SetShownHp(entry._nLeftHp);
    // stage and the slot need no test here, since BuildSummon returns null without them.
    summon->BornAt(stage->summonPosArray[static_cast<std::size_t>(entry._nPos)]->anchoredPosition());
    Summons.emplace_back(summon);
    ++k;
  }
}
