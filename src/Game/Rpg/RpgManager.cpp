/*
 * Drives a fight as a ring of callbacks: StartRound ticks the enemies' statuses, then the hero,
 * each summon and each enemy act in turn, and the end of the enemies' pass starts the next round.
 * Set-up comes first: the rows and the stage, then the actors' templates, then the enemies of one
 * battle, and BeginRounds closes the ring. The steps share Enemies, Summons and dying_, and pass
 * control through Guard and Delay, which drop a continuation whose battle token is out of date.
 * CheckBattleEnd is the gate between the phases; once it decides the battle, nothing from the old
 * chain goes on.
 */
#include "Game/Rpg/RpgManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Core/Transform.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Rpg/AttackPanel.h"
#include "Game/Rpg/CharacterPanel.h"
#include "Game/Rpg/EnemyTrans.h"
#include "Game/Rpg/HeroData.h"
#include "Game/Rpg/HeroTrans.h"
#include "Game/Rpg/RpgEnemySpineResourceManager.h"
#include "Game/Rpg/RpgHeroSpineResourceManager.h"
#include "Game/Rpg/RpgPanel.h"
#include "Game/Rpg/SummonTrans.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/HeroManager.h"

namespace {

// Returns a reference, so the writes made through it land in the shared run data, not in a copy.
GameChapterData& Run() { return GameChapterDataManager::data; }

}  // namespace

RpgManager::RpgManager() = default;
// Copies the base only: the new manager starts with no stage, no rows, no actors and token 0,
// whatever the source holds.
RpgManager::RpgManager(const RpgManager& other) : SingletonComponent<RpgManager>(other) {}
RpgManager::~RpgManager() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void RpgManager::FindStage() {
  // References already set are kept. A missing panel is looked for on this object before the whole
  // scene, while the catalogues are taken anew at each set-up.
  if (!panel) panel = gameObject()->GetComponent<RpgPanel>();
  if (!panel) panel = Engine::Object::FindFirstObjectOfType<RpgPanel>();
  if (!characterPanel) characterPanel = Engine::Object::FindFirstObjectOfType<CharacterPanel>();
  if (!attackPanel) attackPanel = Engine::Object::FindFirstObjectOfType<AttackPanel>();
  HeroSkeletons = RpgHeroSpineResourceManager::Instance();
  EnemySkeletons = RpgEnemySpineResourceManager::Instance();
}

void RpgManager::SetupNewBattle(std::int64_t chapterId, std::int64_t heroId, std::int32_t level, bool isTrial,
                                Callback done) {
  SetupBattle(chapterId, heroId, level, isTrial, true, std::move(done));
}

void RpgManager::SetupResumedBattle(std::int64_t chapterId, std::int64_t heroId, std::int32_t level, bool isTrial,
                                    Callback done) {
  SetupBattle(chapterId, heroId, level, isTrial, false, std::move(done));
}

void RpgManager::SetupBattle(std::int64_t chapterId, std::int64_t heroId, std::int32_t level, bool isTrial,
                             bool fallback, Callback done) {
  FindStage();
  SetState(RpgState::Loading);
  IsTrial = isTrial;

  ChapterManager* chapters = ChapterManager::Instance();
  const RpgChapterEntity* chapter = chapters->GetChapter(chapterId);
  if (!chapter && fallback) chapter = chapters->GetChapter(1);
  // The rows are copied into the manager, so later steps don't depend on pointers into the chapter
  // and hero tables.
  Chapter = chapter ? std::optional<RpgChapterEntity>(*chapter) : std::nullopt;

  HeroManager* heroes = HeroManager::Instance();
  const HeroEntity* hero = heroes->GetHero(heroId);
  if (!hero && fallback) hero = heroes->GetHero(1);
  HeroRow = hero ? std::optional<HeroEntity>(*hero) : std::nullopt;

  // With fallback the search narrows in steps: hero 7 at level 40 tries (7, 40), then (7, 1), then
  // (1, 1). Here hero may already be the replacement hero 1, and the asked level is still tried
  // first. Without fallback only the first lookup counts.
  const HeroLevelEntity* levelRow = hero ? heroes->GetHeroLevelEntity(hero->Id, level) : nullptr;
  if (!levelRow && fallback && hero) levelRow = heroes->GetHeroLevelEntity(hero->Id, 1);
  if (!levelRow && fallback) levelRow = heroes->GetHeroLevelEntity(1, 1);
  HeroLevelRow = levelRow ? std::optional<HeroLevelEntity>(*levelRow) : std::nullopt;

  // The flag lives in the run data, not in this manager, so a value left by an earlier battle
  // would otherwise carry over.
  Run().isPrevAttackKill = false;
  RpgPanel* stage = panel.Get();
  if (!stage || !Chapter) {
    // Nothing to lay; LoadActors sends the player back to the menu.
    SystemUtils::SafeInvoke(done);
    return;
  }
  stage->LoadBattleBackground(*Chapter, std::move(done));
  stage->ScrollBattleBackground(0.0f, 0.0f, nullptr);
}

// Starts independent loads for the hero, the summon and each enemy skeleton. Only the hero's
// walk-in carries done; the failure paths return to the menu and never call it.
void RpgManager::LoadActors(bool resumed, Callback done) {
  SetState(RpgState::HeroShow);
  RpgHeroSpineResourceManager* heroSkeletons = HeroSkeletons.Get();
  RpgEnemySpineResourceManager* enemySkeletons = EnemySkeletons.Get();
  if (!heroSkeletons || !enemySkeletons || !HeroRow || !HeroLevelRow || !Chapter) {
    DebugUtils::LogError("The fight has no hero, chapter or catalogue to load");
    GameManager::Instance()->ReturnToMenu();
    return;
  }

  // The loads hold a Ref instead of going through Guard: BeginRounds changes the token, and a
  // guarded template arriving after that would be thrown away.
  Engine::Ref<RpgManager> self(this);
  heroSkeletons->LoadHeroSpine(HeroRow->SpineId, [self, resumed, done](std::shared_ptr<const Engine::Prefab> asset) {
    RpgManager* fight = self.Get();
    if (!fight) return;
    RpgPanel* stage = fight->panel.Get();
    CharacterPanel* layers = fight->characterPanel.Get();
    if (!asset || !stage || !layers || !layers->mid) {
      GameManager::Instance()->ReturnToMenu();
      return;
    }
    Engine::GameObject* object = asset->Instantiate(layers->mid->gameObject());
    HeroTrans* hero = object ? object->GetComponent<HeroTrans>() : nullptr;
    if (!hero) {
      DebugUtils::LogError("The hero template holds no hero view");
      GameManager::Instance()->ReturnToMenu();
      return;
    }
    // Stored before the walk-in starts, because GetHeroData and the later steps reach the hero
    // through this reference.
    fight->Hero = hero;
    hero->PrepareSkeletons();
    hero->id = fight->HeroRow->Id;
    hero->SetupBase(*fight->HeroRow, *fight->HeroLevelRow);
    // A trial hero fights without equipment, talents and blessings.
    if (!fight->IsTrial) hero->LoadBonuses();
    // A resumed hero keeps the snapshot's HP.
    if (!resumed) hero->RestoreFullHp();
    // Starts the shown HP level with the logic HP. This comes after the bonuses and the refill, so
    // it shows the final value, or the kept one on a resumed run.
    hero->SetShownHp(hero->heroData.Hp());
    const Engine::Vector2 home = stage->heroPos ? stage->heroPos->anchoredPosition() : Engine::Vector2(0.0f);
    hero->WalkIn(home, done);
  });

  heroSkeletons->LoadHeroSpine(RpgHeroSpineResourceManager::SummonSpineId,
                               [self](std::shared_ptr<const Engine::Prefab> asset) {
                                 if (RpgManager* fight = self.Get()) fight->SummonTemplate = std::move(asset);
                               });

  for (std::int64_t spineId : ChapterManager::Instance()->GetChapterEnemySpineIds(Chapter->Id)) {
    enemySkeletons->LoadEnemySpine(spineId, [self, spineId](std::shared_ptr<const Engine::Prefab> asset) {
      RpgManager* fight = self.Get();
      // A failed load adds no entry, so ShowBattle treats it like a skeleton that was never asked
      // for.
      if (fight && asset) fight->EnemyTemplates[spineId] = std::move(asset);
    });
  }
}

void RpgManager::ShowBattle(const RpgChapterWaveEntity& wave, std::int32_t battleIndex, Callback done,
                            float duration) {
  SetState(RpgState::EnemyShow);
  if (HeroTrans* hero = Hero.Get()) hero->WalkInPlace(duration);
  for (auto& summon : Summons)
    if (SummonTrans* live = summon.Get()) live->WalkInPlace(duration);

  Enemies.clear();
  RpgPanel* stage = panel.Get();
  if (!stage) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  // The scroll outlasts the enemies' entry time by BattleScrollExtra: with a duration of 2 seconds
  // it runs for 2.1, so done comes after the time given to the walk.
  stage->ScrollBattleBackground(BattleScrollDistance, duration + BattleScrollExtra, std::move(done));

  // The scroll already owns done, so an index outside the wave still completes the step, only with
  // no enemies laid.
  if (battleIndex < 0 || static_cast<std::size_t>(battleIndex) >= wave.Enemies.size()) return;
  const std::vector<std::int64_t>& ids = wave.Enemies[static_cast<std::size_t>(battleIndex)];
  ChapterManager* chapters = ChapterManager::Instance();
  for (std::size_t slot = 0; slot < ids.size(); ++slot) {
    const std::int64_t id = ids[slot];
    // An id of 0 or less marks an empty place. The ids {0, 12, 0, 15} fill places 1 and 3 but
    // become entries 0 and 1 of Enemies, so an index in that list is not a place on the stage.
    if (id <= 0) continue;
    if (slot >= stage->enemyPosArray.size() || !stage->enemyPosArray[slot]) {
      DebugUtils::LogError("The stage has no enemy place " + std::to_string(slot));
      continue;
    }
    const Engine::Vector2 p = stage->enemyPosArray[slot]->anchoredPosition();
    // An id without a row, or a skeleton whose template never came, leaves the slot empty.
    const EnemyEntity* row = chapters->GetEnemy(id);
    if (!row) continue;
    auto found = EnemyTemplates.find(row->SpineId);
    // The place's height picks the parent layer, which is why the position is read before the
    // template is instantiated.
    Engine::RectTransform* layer = LayerFor(p.y);
    if (found == EnemyTemplates.end() || !found->second || !layer) {
      DebugUtils::LogError("No enemy template for skeleton " + std::to_string(row->SpineId));
      continue;
    }
    Engine::GameObject* object = found->second->Instantiate(layer->gameObject());
    EnemyTrans* enemy = object ? object->GetComponent<EnemyTrans>() : nullptr;
    if (!enemy) continue;
    enemy->PrepareSkeletons();
    enemy->id = id;
    enemy->Setup(*row);
    enemy->EnterFromRight(p, duration);
    Enemies.emplace_back(enemy);
  }
}

void RpgManager::BeginRounds(std::function<void(bool)> onEnd) {
  OnBattleEnd = std::move(onEnd);
  // The new token must come before StartRound: Guard records the token when a continuation is
  // made, so one made earlier would be dropped.
  BeginBattleToken();
  StartRound();
}

void RpgManager::ReviveHero() {
  HeroTrans* hero = Hero.Get();
  if (!hero) return;
  BeginBattleToken();
  // Takes the hero off the dying list; otherwise Kill would take his next death for a repeat and
  // play nothing. References to vanished actors go too.
  dying_.erase(std::remove_if(dying_.begin(), dying_.end(),
                              [hero](const Engine::Ref<CharacterTrans>& r) { return !r || r.Get() == hero; }),
               dying_.end());
  hero->ShowRevived();
  hero->heroData.SetHp(hero->heroData.HpMax());
  hero->SetShownHp(hero->heroData.HpMax());
  // Enters at the first hit directly, so a revive skips the status ticks, the assassin roll and
  // the attack-start pose. OnBattleEnd is kept and hears the next outcome.
  HeroComboStep(0, 0);
}

HeroData* RpgManager::GetHeroData() const {
  HeroTrans* hero = Hero.Get();
  // Points into the hero's view, so it is null until the hero has loaded and must not be kept
  // beyond the view's life.
  return hero ? &hero->heroData : nullptr;
}

void RpgManager::ApplyHeroBuff(const BuffEntity* buff) {
  if (!buff) return;
  // Goes into the run's buffs before the hero is looked up, so it counts even when no hero is on
  // stage. The summon rates are read afterwards and therefore see it.
  HeroData::ApplyRunBuff(*buff);
  HeroData* hero = GetHeroData();
  if (!hero || Summons.empty()) return;
  const auto [attackRate, hpRate] = hero->GetSummonRates();
  for (auto& summon : Summons)
    if (SummonTrans* live = summon.Get()) live->UpdateRates(attackRate, hpRate);
}

void RpgManager::HealHero(float fraction) { Heal(nullptr, fraction); }

void RpgManager::AddHpMaxRate(float rate) {
  HeroTrans* hero = Hero.Get();
  if (!hero) return;
  HeroData& data = hero->heroData;
  const float max = data.HpMax();
  // The share of HP is taken before the maximum changes and applied to the new one: 400 of 1000 is
  // 0.4, so if the maximum becomes 1200 the hero has 480. A maximum of 0 gives a share of 0.
  const float ratio = max > 0.0f ? data.Hp() / max : 0.0f;
  HeroData::RunBuffs().HpMaxRate += rate;
  data.SetHp(ratio * data.HpMax());
  hero->SetShownHp(data.Hp());
}

// Adds to the run's buffs, not to a hero object, so it needs no hero and repeated calls add up.
void RpgManager::AddDamageAddition() { HeroData::RunBuffs().DamageAddition += 1.0f; }

void RpgManager::PlayHeroBuffEffect(Callback done) {
  HeroTrans* hero = Hero.Get();
  // Without a hero there is no effect to wait for, so done runs at once and the caller's chain
  // goes on.
  if (!hero) {
    SystemUtils::SafeInvoke(done);
    return;
  }
  hero->PlayBuffEffect(std::move(done));
}

// ---------------------------------------------------------------------------------------------
// The round

void RpgManager::StartRound() {
  if (!Enemies.empty()) {
    if (EnemyTrans* first = Enemies.front().Get()) GameManager::Instance()->UpdateBossHp(ShownHp(first));
  }
  bool active = false;
  HeroTrans* hero = Hero.Get();
  if (hero) {
    // Walks a copy, so an enemy removed during a tick can't upset the loop. The tick stands left
    // of the || on purpose: the other way round, the first active enemy would stop the rest from
    // ticking.
    for (auto& enemy : std::vector<Engine::Ref<EnemyTrans>>(Enemies))
      if (EnemyTrans* live = enemy.Get()) active = live->TickStatusEffects(hero) || active;
  }
  if (!active) {
    StartHeroTurn(0, 0);
    return;
  }
  // Enemies killed by the ticks stay listed during the wait and are removed before the hero picks
  // a target. If none is left, the end check decides the battle without a hero turn.
  Delay(PoisonRemoveDelay, [this] {
    RemoveDeadEnemies();
    if (Enemies.empty()) {
      CheckBattleEnd();
      return;
    }
    StartHeroTurn(0, 0);
  });
}

void RpgManager::StartHeroTurn(std::int32_t hit, std::int32_t twice) {
  HeroTrans* hero = Hero.Get();
  if (!hero) return;
  // Rolled once per combo, before HeroComboStep reads AttackCombo; a repeated combo comes back
  // through here and rolls again.
  hero->heroData.RollAssassinCombo();
  if (hero->HasAttackStart()) {
    hero->PlayAnimation(CharacterTrans::SpineAni::AttackStart, false, nullptr, 0);
    Delay(AttackStartDelay, [this, hit, twice] { HeroComboStep(hit, twice); });
    return;
  }
  HeroComboStep(hit, twice);
}

void RpgManager::HeroComboStep(std::int32_t hit, std::int32_t twice) {
  SetState(RpgState::HeroTurn);
  HeroTrans* hero = Hero.Get();
  if (!hero) return;
  // A hero with a positive Speed has no walking attack: it acts from its place like any other.
  const std::int32_t combo = hero->heroData.AttackCombo();
  // Every hit but the last is fired on a timer and its completion is ignored. With a combo of 3,
  // an interval of 0.3 and a first delay of 0.2, hits start at 0, 0.5 and 0.8 seconds. A combo of
  // 0 or 1 goes straight to the last hit below, so the hero always gets one attack.
  if (hit < combo - 1) {
    HeroAttack(hit, nullptr);
    const float wait = hero->comboInterval + (hit == 0 ? hero->firstAttackDelayTime : 0.0f);
    Delay(wait, [this, hit, twice] { HeroComboStep(hit + 1, twice); });
    return;
  }
  // Only the last hit carries the chain onward. The repeat is rolled once that hit has finished,
  // and a positive twice blocks a further roll, so a turn has two combos at most.
  HeroAttack(hit, Guard([this, twice] {
    HeroTrans* live = Hero.Get();
    if (!live) return;
    if (twice > 0 || !RandomUtils::Chance(live->heroData.TwiceChance())) {
      EndHeroTurn();
      return;
    }
    Delay(TwiceDelay, [this, twice] {
      // Enemies may have been removed during the wait; with none left the repeat is dropped and
      // the turn ends normally.
      if (Enemies.empty()) {
        EndHeroTurn();
        return;
      }
      if (HeroTrans* h = Hero.Get()) h->ShowTwice();
      StartHeroTurn(0, twice + 1);
    });
  }));
}

void RpgManager::EndHeroTurn() {
  HeroTrans* hero = Hero.Get();
  if (!hero) return;
  // The end check waits until the hero is back, so neither the summons nor the outcome overtakes
  // his return.
  hero->ReturnFromAttack(Guard([this] {
    if (!CheckBattleEnd()) SummonComboStep(0, 0, 0);
  }));
}

void RpgManager::SummonComboStep(std::size_t s, std::int32_t hit, std::int32_t twice) {
  if (s < Summons.size()) {
    SummonTrans* summon = Summons[s].Get();
    Callback next = Guard([this, s] { SummonComboStep(s + 1, 0, 0); });
    // Tested at each step, not just at the first, so a summon that dies or freezes in mid-combo
    // loses its remaining hits and the turn passes on.
    if (!summon || LogicHp(summon) <= 0.0f || summon->summonData.IsFrozen()) {
      next();
      return;
    }
    // Like the hero, a summon with a positive Speed attacks from its place.
    const std::int32_t combo = summon->summonData.AttackCombo();
    if (hit < combo - 1) {
      SummonAttack(summon, hit, nullptr);
      const float wait = summon->comboInterval + (hit == 0 ? summon->firstAttackDelayTime : 0.0f);
      Delay(wait, [this, s, hit, twice] { SummonComboStep(s, hit + 1, twice); });
    } else if (twice > 0 || !RandomUtils::Chance(summon->summonData.TwiceChance())) {
      // Unlike the hero's, this repeat is rolled before the last hit starts. Either the hit
      // carries next or the timer below continues the turn; if both did, two chains would run side
      // by side.
      SummonAttack(summon, hit, std::move(next));
    } else {
      SummonAttack(summon, hit, nullptr);
      Engine::Ref<SummonTrans> ref(summon);
      Delay(TwiceDelay, [this, ref, s, twice] {
        if (SummonTrans* live = ref.Get()) live->ShowTwice();
        SummonComboStep(s, 0, twice + 1);
      });
    }
    return;
  }

  // From the last to the first, so the removal keeps the earlier entries where they are. The
  // list is walked as it stands: a summon already removed (by returned damage) is not in it.
  for (std::size_t k = Summons.size(); k-- > 0;) {
    if (k >= Summons.size()) continue;
    SummonTrans* summon = Summons[k].Get();
    if (!summon || LogicHp(summon) > 0.0f) continue;
    RemoveSummon(summon);
    // Nothing waits for the death to finish: the fight goes on while it plays.
    Kill(summon, nullptr);
  }
  if (CheckBattleEnd()) return;
  Delay(EnemyTurnDelay, [this] { EnemyComboStep(0, 0, 0); });
}

void RpgManager::EnemyComboStep(std::size_t e, std::int32_t hit, std::int32_t twice) {
  SetState(RpgState::EnemyTurn);
  // An index past the end means each enemy has had its turn. This method sweeps the dead only
  // here; doing it in mid-pass would shift the entries, and e + 1 would skip an enemy.
  if (e >= Enemies.size()) {
    RemoveDeadEnemies();
    if (!CheckBattleEnd()) StartRound();
    return;
  }
  EnemyTrans* enemy = Enemies[e].Get();
  Callback next = Guard([this, e] { EnemyComboStep(e + 1, 0, 0); });
  if (!enemy || LogicHp(enemy) <= 0.0f || enemy->enemyData.IsFrozen()) {
    next();
    return;
  }
  const std::int32_t combo = enemy->enemyData.AttackCombo();
  Engine::Ref<EnemyTrans> ref(enemy);
  // Holds a Ref, since the enemy's view may vanish before the repeat starts; the step then runs
  // without the ShowTwice call and checks the entry again.
  auto repeat = [this, ref, e, twice] {
    if (EnemyTrans* live = ref.Get()) live->ShowTwice();
    EnemyComboStep(e, 0, twice + 1);
  };

  // An enemy without Speed strikes from its place, with its hits spaced by timers that don't wait
  // for one another. The target is looked up anew for each hit, so a combo can move on to another
  // ally.
  if (enemy->enemyData.Speed() <= 0.0f) {
    if (hit < combo - 1) {
      EnemyAttack(enemy, FindEnemyTarget(enemy), false, hit, nullptr);
      const float wait = enemy->comboInterval + (hit == 0 ? enemy->firstAttackDelayTime : 0.0f);
      Delay(wait, [this, e, hit, twice] { EnemyComboStep(e, hit + 1, twice); });
    } else if (twice <= 0 && RandomUtils::Chance(enemy->enemyData.TwiceChance())) {
      EnemyAttack(enemy, FindEnemyTarget(enemy), false, hit, nullptr);
      Delay(TwiceDelay, repeat);
    } else {
      EnemyAttack(enemy, FindEnemyTarget(enemy), false, hit, std::move(next));
    }
    return;
  }

  // A walking enemy's next hit starts only when the previous one has finished.
  Callback then;
  if (hit < combo - 1) {
    then = Guard([this, e, hit, twice] { EnemyComboStep(e, hit + 1, twice); });
  } else if (twice > 0 || !RandomUtils::Chance(enemy->enemyData.TwiceChance())) {
    then = std::move(next);
  } else {
    // Guarded by hand because it is handed to the attack, whereas Delay above wraps its action
    // itself. A walking enemy repeats as soon as its attack completes, without TwiceDelay.
    then = Guard(repeat);
  }
  EnemyWalkAttack(enemy, hit, std::move(then));
}

bool RpgManager::CheckBattleEnd() {
  // A battle reports its end once, until a revive reopens it.
  if (battleDecided_) return true;
  RemoveDeadEnemies();
  // Enemies are tested before the hero, so when both sides fall in the same exchange the battle is
  // won.
  if (Enemies.empty()) {
    DecideBattle(true);
    return true;
  }
  HeroTrans* hero = Hero.Get();
  // A hero whose view is gone counts as fallen. The test uses logic HP, so a fatal hit counts even
  // before its visual has landed.
  if (!hero || hero->heroData.Hp() <= 0.0f) {
    DecideBattle(false);
    return true;
  }
  return false;
}

void RpgManager::DecideBattle(bool won) {
  battleDecided_ = true;
  // Continuations of the decided battle do nothing from here on.
  ++battleToken_;
  SetState(won ? RpgState::CollectPuzzleCurrency : RpgState::Lose);
  SetState(RpgState::Waiting);
  Delay(BattleEndDelay, [this, won] {
    // Called through a copy, because the handler may start the next battle and replace OnBattleEnd
    // while it is still running.
    auto onEnd = OnBattleEnd;
    if (onEnd) onEnd(won);
  });
}

void RpgManager::SetState(RpgState state) { Run().rpgState = state; }

// ---------------------------------------------------------------------------------------------
// Helpers

RpgManager::Callback RpgManager::Guard(Callback action) {
  // An empty action stays empty, so whoever receives it can still test for it instead of getting a
  // wrapper that fails when called.
  if (!action) return {};
  Engine::Ref<RpgManager> self(this);
  // Recorded when the continuation is made and compared when it runs: one made under token 4 does
  // nothing once the decision has raised it to 5, and a revive, making it 6, doesn't bring it
  // back.
  const std::uint64_t token = battleToken_;
  return [self, token, action = std::move(action)] {
    RpgManager* fight = self.Get();
    if (!fight || fight->battleToken_ != token) return;
    action();
  };
}

void RpgManager::Delay(float seconds, Callback action, bool plain) {
  Engine::Tween tween = SystemUtils::DelayCall(Guard(std::move(action)), seconds);
  tween.SetLink(gameObject());
  // A plain call skips only this registration; the token check and the link to the object hold for
  // both kinds.
  if (!plain) GameExtension::RegisterTween(tween);
}

void RpgManager::BeginBattleToken() {
  ++battleToken_;
  battleDecided_ = false;
}

Engine::RectTransform* RpgManager::LayerFor(float y) const {
  CharacterPanel* layers = characterPanel.Get();
  return layers ? layers->LayerFor(y) : nullptr;
}

Engine::Vector2 RpgManager::PositionOf(const CharacterTrans* actor) const {
  // A missing actor gives the origin, which is also a valid place, so a caller that cares must
  // test the actor itself.
  if (!actor || !actor->trans) return Engine::Vector2(0.0f);
  return actor->trans->anchoredPosition();
}

Engine::Vector3 RpgManager::HitPointOf(const CharacterTrans* actor) const {
  if (!actor) return Engine::Vector3(0.0f);
  // This is a transform position, not an anchored one as in PositionOf, so the two must not be
  // mixed in one distance.
  if (actor->damagePos) return actor->damagePos->position();
  return actor->transform()->position();
}

float RpgManager::LogicHp(const CharacterTrans* actor) const {
  const CharacterData* data = actor ? actor->GetData() : nullptr;
  // No actor or no data reads as 0, which the turn steps and end checks take for dead.
  return data ? data->Hp() : 0.0f;
}

float RpgManager::ShownHp(const CharacterTrans* actor) const {
  const CharacterData* data = actor ? actor->GetData() : nullptr;
  return data ? data->HpShown() : 0.0f;
}

float RpgManager::WeightedDistance(const Engine::Vector2& a, const Engine::Vector2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  // A squared value without a root, fit for comparing with other squares only. A gap of 300 across
  // gives 90000 and one of 120 up gives 129600, so the first counts as nearer.
  return dx * dx + 9.0f * dy * dy;
}

void RpgManager::Kill(CharacterTrans* actor, Callback after) {
  if (!actor) {
    SystemUtils::SafeInvoke(after);
    return;
  }
  // A second death of the same life (a hit still landing on a dying actor) plays nothing, but
  // its caller's chain goes on.
  const bool dying = std::any_of(dying_.begin(), dying_.end(),
                                 [actor](const Engine::Ref<CharacterTrans>& d) { return d.Get() == actor; });
  if (dying) {
    SystemUtils::SafeInvoke(after);
    return;
  }
  // Clears out references whose actors are gone, so the list doesn't grow from battle to battle.
  dying_.erase(std::remove(dying_.begin(), dying_.end(), nullptr), dying_.end());
  // Listed before Die starts, so a second kill raised while the death is being set up already
  // finds the actor here.
  dying_.emplace_back(actor);
  actor->Die(std::move(after));
}

void RpgManager::RemoveDeadEnemies() {
  for (std::size_t k = Enemies.size(); k-- > 0;) {
    // RemoveEnemy changes the list during the walk. Going backwards keeps the lower indices valid,
    // and this test covers a removal that takes out more than one entry.
    if (k >= Enemies.size()) continue;
    EnemyTrans* enemy = Enemies[k].Get();
    if (!enemy) {
      // With the view gone there is no actor left to play a death, so the entry is just erased.
      Enemies.erase(Enemies.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    if (LogicHp(enemy) <= 0.0f) RemoveEnemy(enemy);
  }
}

const float* RpgManager::BuffStat(std::int32_t type) const {
  const auto& stats = Run().BuffStats;
  // Null when the run has no stats, so callers must test the result before reading it.
  return stats ? stats->Find(static_cast<BuffType>(type)) : nullptr;
}
