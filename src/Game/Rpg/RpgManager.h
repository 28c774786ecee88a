#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Assets/Prefab.h"
#include "Core/Ref.h"
#include "Entities/BuffEntities.h"
#include "Entities/HeroEntities.h"
#include "Entities/HeroLevelEntities.h"
#include "Entities/RpgChapterEntities.h"
#include "Entities/RpgChapterWaveEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/Rpg/RpgState.h"
#include "Math/Vector.h"

class AttackPanel;
class CharacterData;
class CharacterPanel;
class CharacterTrans;
class EnemyTrans;
class HeroData;
class HeroTrans;
class RpgEnemySpineResourceManager;
class RpgHeroSpineResourceManager;
class RpgPanel;
class SummonTrans;
namespace Engine {
class RectTransform;
class Tween;
}  // namespace Engine

// The turn-based fight of one battle of a wave: the hero, its summons and the enemies trade
// blows round by round until one side is gone, and the run driver hears the outcome once.
//
// Every step starts a visual and goes on in its completion (a tween, an animation's end, a
// delayed call), on the engine's clock, so the fight is a chain of callbacks and never one deep
// call stack. Each battle has a token: a continuation made for another battle (or for this one
// after its end was reported) does nothing, so hits still in flight when the battle is decided
// change nothing. ReviveHero reopens the battle with a new token.
//
// Hits are computed at once on logic HP; their visuals lower the shown HP when they land.
// Targets are chosen on shown HP, deaths decided on logic HP at the end checks. Main thread only.
class RpgManager : public SingletonComponent<RpgManager> {
 public:
  using Callback = std::function<void()>;

  // The fixed waits of the fight, in seconds. All but NoDamageDelay run under the game speed.
  static constexpr float BattleEndDelay = 1.0f;       // end check decided -> OnBattleEnd
  static constexpr float TwiceDelay = 2.0f;           // last hit -> the repeated combo
  static constexpr float NoDamageDelay = 0.5f;        // a hit that dealt nothing (plain time)
  static constexpr float HpFollowDelay = 0.5f;        // a landed hit -> heal and death by return
  static constexpr float ReturnBeamTime = 0.3f;       // returned damage flies this long
  static constexpr float PoisonRemoveDelay = 1.5f;    // status ticks -> removal of their dead
  static constexpr float EnemyTurnDelay = 0.5f;       // summons' turn -> enemies' turn
  static constexpr float AttackStartDelay = 1.0f;     // attack-start pose -> the first hit
  // The background slides this far while the enemies of a battle walk in.
  static constexpr float BattleScrollDistance = 1500.0f;
  static constexpr float BattleScrollExtra = 0.1f;
  // A hero's splash radius is counted in these units.
  static constexpr float RadiusUnit = 120.0f;
  // Id given to the hit effects of a hit on the hero or on a summon, and of a summon's hit.
  static constexpr std::int64_t HitOnAllyEffectId = -1;
  static constexpr std::int64_t SummonHitEffectId = 0;

  RpgManager();
  RpgManager(const RpgManager& other);
  ~RpgManager() override;

  // --- the stage and what the fight holds ---
  Engine::Ref<RpgPanel> panel;
  Engine::Ref<RpgHeroSpineResourceManager> HeroSkeletons;
  Engine::Ref<RpgEnemySpineResourceManager> EnemySkeletons;
  Engine::Ref<CharacterPanel> characterPanel;
  Engine::Ref<AttackPanel> attackPanel;
  bool IsTrial = false;
  std::optional<RpgChapterEntity> Chapter;
  Engine::Ref<HeroTrans> Hero;
  std::optional<HeroEntity> HeroRow;
  std::optional<HeroLevelEntity> HeroLevelRow;
  // The enemies of the battle not yet removed, in slot order.
  std::vector<Engine::Ref<EnemyTrans>> Enemies;
  // The summons, the i-th owning the i-th entry of the snapshot's summonPer.
  std::vector<Engine::Ref<SummonTrans>> Summons;
  std::function<void(bool)> OnBattleEnd;
  std::map<std::int64_t, std::shared_ptr<const Engine::Prefab>> EnemyTemplates;
  std::shared_ptr<const Engine::Prefab> SummonTemplate;
  Engine::Ref<EnemyTrans> Target;

  // --- called by the run driver, in this order ---
  // Finds the stage and the catalogues, takes the rows (falling back to chapter 1, hero 1 and
  // level 1 when missing) and lays the background; done when it is laid.
  void SetupNewBattle(std::int64_t chapterId, std::int64_t heroId, std::int32_t level, bool isTrial, Callback done);
  // The same without fallbacks: a missing row stays absent and LoadActors goes back to the menu.
  void SetupResumedBattle(std::int64_t chapterId, std::int64_t heroId, std::int32_t level, bool isTrial,
                          Callback done);
  // The hero walks in (done then); the summon and enemy templates load meanwhile.
  void LoadActors(bool resumed, Callback done);
  // The enemies of battle b of the wave walk in while the background slides for `duration`
  // seconds; done when it stops.
  void ShowBattle(const RpgChapterWaveEntity& wave, std::int32_t battleIndex, Callback done, float duration);
  // Starts the first round; onEnd hears the outcome once (true: won).
  void BeginRounds(std::function<void(bool)> onEnd);
  // Summons of a resumed run come back from the snapshot (living entries only).
  void RestoreSummons();
  // After a revive: full HP and a new combo at once; the enemies keep their HP and statuses.
  void ReviveHero();

  HeroData* GetHeroData() const;
  // A taken buff reaches the hero and rescales the summons. A missing row changes nothing.
  void ApplyHeroBuff(const BuffEntity* buff);
  void HealHero(float fraction);
  void AddHpMaxRate(float rate);
  void AddDamageAddition();
  void PlayHeroBuffEffect(Callback done);
  void OnSpeedChanged() {}

  // --- the rules of single attacks ---
  void HeroAttack(std::int32_t hitIndex, Callback done);
  void HeroHit(EnemyTrans* target, std::int32_t hitIndex, Callback done);
  void GetDamageBonus(float& addition, float& pierce) const;
  void SideHit(EnemyTrans* enemy);
  void SplashHit(EnemyTrans* target, float radius);
  void TriggerExtraHits();
  void ExtraHits(std::int32_t count);
  void ResolveHeroHit(EnemyTrans* enemy, CharacterTrans* attacker, float damage, bool critical, bool blocked,
                      float returned, float stolen, bool bySummon, Callback done);
  void CriticalHeal(CharacterTrans* attacker);
  // The enemy nearest to `point` by the weighted distance (ties: the earlier slot), among those
  // with a view, not excluded and with shown HP above 0; null when none.
  EnemyTrans* FindEnemy(const Engine::Vector2& point, const std::vector<EnemyTrans*>& excluded) const;
  // The nearest living summon, else the hero.
  CharacterTrans* FindEnemyTarget(EnemyTrans* enemy) const;
  void EnemyAttack(EnemyTrans* enemy, CharacterTrans* target, bool walked, std::int32_t hitIndex, Callback done);
  void EnemyWalkAttack(EnemyTrans* enemy, std::int32_t hitIndex, Callback done);
  float ComputeEnemyDamage(EnemyTrans* enemy, CharacterTrans* target, bool& critical, bool& blocked, float& returned,
                           float& stolen);
  void ResolveEnemyHit(EnemyTrans* enemy, CharacterTrans* target, float damage, bool critical, bool blocked,
                       float returned, float stolen, Callback done);
  void EvasionHeal(CharacterTrans* target);
  void RemoveEnemy(EnemyTrans* enemy, Callback after = {});
  void OnKill();
  // Heals the actor (the hero when null) by `fraction` of its HpMax; shown at once.
  void Heal(CharacterTrans* actor, float fraction);
  void TrySpawnSummon();
  void SpawnSummon();
  void SummonAttack(SummonTrans* summon, std::int32_t hitIndex, Callback done);
  // Does nothing for a summon no longer in Summons.
  void RemoveSummon(SummonTrans* summon);

  // dx^2 + 9 dy^2: the vertical gap weighs three times.
  static float WeightedDistance(const Engine::Vector2& a, const Engine::Vector2& b);

  // The token of the battle in play; continuations made under another one do nothing.
  std::uint64_t battleToken() const { return battleToken_; }
  // True from the end check that decided the battle until the next battle or a revive.
  bool isBattleDecided() const { return battleDecided_; }

 private:
  // --- the round ---
  void StartRound();
  void StartHeroTurn(std::int32_t hit, std::int32_t twice);
  void HeroComboStep(std::int32_t hit, std::int32_t twice);
  void EndHeroTurn();
  void SummonComboStep(std::size_t s, std::int32_t hit, std::int32_t twice);
  void EnemyComboStep(std::size_t e, std::int32_t hit, std::int32_t twice);
  bool CheckBattleEnd();
  void SetState(RpgState state);

  // --- helpers ---
  // A hero hit computed on logic HP: the damage (with the hero's bonus) taken from the enemy,
  // what it returns to the hero and what the hero steals.
  struct HeroHitResult {
    float damage = 0.0f;
    bool critical = false;
    bool blocked = false;
    float returned = 0.0f;
    float stolen = 0.0f;
  };
  HeroHitResult ComputeHeroHit(HeroTrans* hero, EnemyTrans* target);
  void SetupBattle(std::int64_t chapterId, std::int64_t heroId, std::int32_t level, bool isTrial, bool fallback,
                   Callback done);
  void FindStage();
  // `action` wrapped so that it runs only while this manager lives and the battle is the one
  // in play when it was made.
  Callback Guard(Callback action);
  // A delayed call of the battle: under the game speed unless plain, dying with this object.
  void Delay(float seconds, Callback action, bool plain = false);
  void BeginBattleToken();
  void DecideBattle(bool won);
  // The depth row of an anchor's y.
  Engine::RectTransform* LayerFor(float y) const;
  Engine::Vector2 PositionOf(const CharacterTrans* actor) const;
  Engine::Vector3 HitPointOf(const CharacterTrans* actor) const;
  float LogicHp(const CharacterTrans* actor) const;
  float ShownHp(const CharacterTrans* actor) const;
  // The hero's visual of a hit: a blink beside the target for a hero with a start pose, else
  // a shot; `landed` when the strike or shot lands.
  void PlayHeroStrike(EnemyTrans* target, std::int32_t hitIndex, Callback landed);
  // The actor's death, once per life: a second call does nothing.
  void Kill(CharacterTrans* actor, Callback after);
  void RemoveDeadEnemies();
  SummonTrans* BuildSummon(std::int32_t position);
  const float* BuffStat(std::int32_t type) const;

  std::uint64_t battleToken_ = 0;
  bool battleDecided_ = false;
  // Actors whose death has started, so none dies twice.
  std::vector<Engine::Ref<CharacterTrans>> dying_;
};
