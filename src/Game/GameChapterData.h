#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Game/GameState.h"
#include "Game/Puzzle/PuzzleState.h"
#include "Game/Rogue/BuffCurrency.h"
#include "Game/Rogue/BuffType.h"
#include "Game/Rpg/InnerData.h"
#include "Game/Rpg/RpgState.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Runtime/OrderedMap.h"

class CharacterData;

// The run in progress (GameChapterDataManager::Data). Every battle part reads and changes it
// directly; the whole record is stored at fixed points so that an interrupted run can be
// resumed. The fields are in the order of the stored text.
//
// Containers are null until Init (a fresh record has none) and are stored as null then.
struct GameChapterData {
  // A fighter's 13 stats, as its getters gave them (so a hero's carry all its bonuses).
  struct SaveBattleData {
    float Speed = 0.0f;
    float Radius = 0.0f;
    float HpMax = 0.0f;
    float Attack = 0.0f;
    float Defense = 0.0f;
    std::int32_t AttackCombo = 0;
    float TwiceChance = 0.0f;
    float CriticalChance = 0.0f;
    float CriticalDamage = 0.0f;
    float Evasion = 0.0f;
    float DamageReduction = 0.0f;
    float LifeSteal = 0.0f;
    float DamageReturn = 0.0f;

    static SaveBattleData Clone(const CharacterData& fighter);
    bool operator==(const SaveBattleData&) const = default;
  };

  // One living summon.
  struct SummonPer {
    SaveBattleData data;    // the hero's stats when the summon appeared
    float _fAtkPer = 0.0f;  // the summon's attack rate
    float _fHpPer = 0.0f;   // its HP rate
    std::int32_t _nPos = 0;  // its summon slot
    float _nLeftHp = 0.0f;   // its logic HP

    bool operator==(const SummonPer&) const = default;
  };

  bool isInGame = false;  // a run is in progress: task progress is buffered below
  GameState gameState = GameState::Loading;
  bool isTryHero = false;
  std::int64_t chapterId = 0;
  std::int64_t heroId = 0;
  std::int32_t currentWave = 0;  // 0-based; the wave count once the last wave is cleared
  std::int32_t currentBattleOfWave = 0;
  std::int32_t currentRevive = 0;
  RpgState rpgState = RpgState::Loading;
  float heroHpNow = 0.0f;  // the hero's logic HP
  std::optional<Engine::OrderedMap<BuffType, float>> BuffStats;  // buff effects that are not plain stats
  std::optional<InnerData> BuffData;                            // the run's stat buffs
  bool isPrevAttackKill = false;
  bool isShield = false;
  std::int32_t shieldWave = 0;
  std::int32_t shieldCount = 0;
  std::int32_t attackCount = 0;
  std::optional<std::vector<SummonPer>> summonPer;  // the living summons, in order of appearance
  std::optional<Engine::OrderedMap<BuffCurrency, std::int32_t>> BuffCurrencyCount;
  std::optional<Engine::OrderedMap<std::int64_t, std::int32_t>> BuffSelectedCount;  // buff id -> times taken
  std::optional<std::vector<std::int64_t>> rollBuffList;  // buff ids currently offered
  std::int32_t buffGetAllCount = 0;
  std::int32_t buffRefreshIndex = 0;  // negative: free refreshes left
  bool buffRefreshAdShowed = false;
  bool isExtraRogue = false;
  std::int32_t startExtraRogueCount = 0;
  PuzzleState puzzleState = PuzzleState::Loading;
  std::int32_t startBallCount = 0;
  float clawScale = 0.0f;
  bool isExtraClaw = false;
  std::optional<Engine::OrderedMap<std::int32_t, std::int32_t>> RestCollectionMap;  // item template -> count
  std::optional<std::vector<std::int32_t>> specialCollectionWaveList;             // claw-ball row ids
  std::optional<Engine::OrderedMap<BattlePassTaskType, std::int32_t>> TriggeredBattlePassTasks;
  std::optional<Engine::OrderedMap<ActivityTaskType, std::int32_t>> TriggeredActivityTasks;
  std::optional<Engine::OrderedMap<std::int32_t, std::int32_t>> ChapterCollectCurrencyCount;  // currency -> gained

  // Creates every container, empty; the other fields keep their defaults.
  void Init();

  // Task progress made during the run, summed by type (the container is made when missing).
  // Sums stay within the 32-bit range.
  void AddBattlePassTask(BattlePassTaskType type, std::int32_t amount);
  void AddActivityTask(ActivityTaskType type, std::int32_t amount);

  bool operator==(const GameChapterData&) const = default;
};

// The stored form (found by the JSON library by argument-dependent lookup). Reading throws on a
// member of the wrong type, an enum value or key that names no member, or a text that is not an
// object; a missing member keeps its default.
void to_json(nlohmann::ordered_json& j, const GameChapterData& data);
void from_json(const nlohmann::ordered_json& j, GameChapterData& data);
