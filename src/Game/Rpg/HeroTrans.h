#pragma once
// The player's hero on the battle stage: walks in from the left, shoots from its place, or -
// for a hero with an attack-start pose - blinks beside each target and comes back after its
// turn. Owns the hero's record. The tower mini game uses ShootPlain in plain time.
#include <functional>

#include "Entities/HeroEntities.h"
#include "Entities/HeroLevelEntities.h"
#include "Game/Rpg/CharacterTrans.h"
#include "Game/Rpg/HeroData.h"

class EnemyTrans;

class HeroTrans : public Engine::Script<HeroTrans, CharacterTrans> {
 public:
  static constexpr Engine::Vector2 EntryStart{-1000.0f, -150.0f};
  static constexpr float WalkInTime = 2.0f;
  // Sideways offset of a blink beside the target (right on odd combo indices, left on even).
  static constexpr float BlinkOffsetX = 80.0f;
  // Seconds into the attack-end pose when the hero is back at home.
  static constexpr float ReturnHomeDelay = 0.5f;

  HeroTrans() = default;
  HeroTrans(const HeroTrans&) = default;

  HeroData heroData;
  Engine::Vector2 homePos{0.0f};

  CharacterData* GetData() override { return &heroData; }
  // Death pose and hidden bar; done when the death effect ends.
  void Die(std::function<void()> done) override;
  bool IsHero() const override { return true; }

  void SetupBase(const HeroEntity& hero, const HeroLevelEntity& level);
  // Equipment, talents, blessings, in this order.
  void LoadBonuses();
  // From the entry start to position in WalkInTime; done on arrival. Without a rectangle the
  // run goes back to the menu and done never runs.
  void WalkIn(Engine::Vector2 position, std::function<void()> done);
  // Walks on the spot for the duration (while the stage scrolls).
  void WalkInPlace(float duration);
  void ShowRevived();
  bool HasAttackStart() const;
  // Jumps beside the enemy and shoots at its hit point.
  void BlinkBeside(CharacterTrans* enemy, std::int32_t comboIndex, std::function<void()> done);
  // Back home after an attack-start turn; done at once for a hero without that pose.
  void ReturnFromAttack(std::function<void()> done);
  // The tower's shot, in plain time, the bullet under the hero itself.
  void ShootPlain(Engine::Vector3 target, std::function<void()> done);
  void PlayDie(std::function<void()> done) { Die(std::move(done)); }
};
