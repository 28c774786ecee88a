#pragma once
// An enemy on the battle stage: walks in from the right, strikes, fades out and is removed.
// Owns the enemy's record. The tower mini game uses StrikeInPlace and DieInPlace in plain time.
#include <functional>

#include "Entities/EnemyEntities.h"
#include "Game/Rpg/CharacterTrans.h"
#include "Game/Rpg/EnemyData.h"

class EnemyTrans : public Engine::Script<EnemyTrans, CharacterTrans> {
 public:
  static constexpr Engine::Vector2 EntryStart{1000.0f, -150.0f};
  static constexpr float FadeTime = 0.3f;
  // Plain seconds a dead enemy's hidden object stays before it goes (battle, tower).
  static constexpr float RemoveDelay = 5.0f;
  static constexpr float TowerRemoveDelay = 10.0f;

  EnemyTrans() = default;
  EnemyTrans(const EnemyTrans&) = default;

  EnemyData enemyData;

  CharacterData* GetData() override { return &enemyData; }
  // Done when the body has faded (FadeTime), before the death effect plays.
  void Die(std::function<void()> done) override;

  void Setup(const EnemyEntity& row);
  // From the entry start to position over duration (InQuad); no callback.
  void EnterFromRight(Engine::Vector2 position, float duration);
  void StrikeInPlace(std::function<void()> done);
  void DieInPlace(std::function<void()> done);
};
