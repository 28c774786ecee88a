#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Framework/Common/RecordField.h"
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
#define SAVE_BATTLE_DATA_FIELDS(F)    \
  F(float, Speed, 0.0f)               \
  F(float, Radius, 0.0f)              \
  F(float, HpMax, 0.0f)               \
  F(float, Attack, 0.0f)              \
  F(float, Defense, 0.0f)             \
  F(std::int32_t, AttackCombo, 0)     \
  F(float, TwiceChance, 0.0f)         \
  F(float, CriticalChance, 0.0f)      \
  F(float, CriticalDamage, 0.0f)      \
  F(float, Evasion, 0.0f)             \
  F(float, DamageReduction, 0.0f)     \
  F(float, LifeSteal, 0.0f)           \
  F(float, DamageReturn, 0.0f)
    SAVE_BATTLE_DATA_FIELDS(CLAWRUN_RECORD_FIELD)

    static SaveBattleData Clone(const CharacterData& fighter);
    bool operator==(const SaveBattleData&) const = default;
  };

  // One living summon: the hero's stats when it appeared, its attack and HP rates, its summon
  // slot and its logic HP.
  struct SummonPer {
#define SUMMON_PER_FIELDS(F)          \
  F(SaveBattleData, data, {})         \
  F(float, _fAtkPer, 0.0f)            \
  F(float, _fHpPer, 0.0f)             \
  F(std::int32_t, _nPos, 0)           \
  F(float, _nLeftHp, 0.0f)
    SUMMON_PER_FIELDS(CLAWRUN_RECORD_FIELD)

    bool operator==(const SummonPer&) const = default;
  };

  using BuffStatMap = Engine::OrderedMap<BuffType, float>;
  using CurrencyCountMap = Engine::OrderedMap<BuffCurrency, std::int32_t>;
  using IdCountMap = Engine::OrderedMap<std::int64_t, std::int32_t>;
  using IntCountMap = Engine::OrderedMap<std::int32_t, std::int32_t>;
  using PassTaskMap = Engine::OrderedMap<BattlePassTaskType, std::int32_t>;
  using ActivityTaskMap = Engine::OrderedMap<ActivityTaskType, std::int32_t>;

// The run's fields in stored order. currentWave is 0-based (the wave count once the last wave
// is cleared); heroHpNow is the hero's logic HP; BuffStats holds the buff effects that are not
// plain stats and BuffData the stat buffs; summonPer the living summons in order of appearance;
// BuffSelectedCount buff id -> times taken; rollBuffList the buff ids offered; a negative
// buffRefreshIndex counts free refreshes left; RestCollectionMap item template -> count;
// specialCollectionWaveList claw-ball row ids; ChapterCollectCurrencyCount currency -> gained.
#define GAME_CHAPTER_DATA_FIELDS(F)                                          \
  F(bool, isInGame, false)                                                   \
  F(GameState, gameState, GameState::Loading)                                \
  F(bool, isTryHero, false)                                                  \
  F(std::int64_t, chapterId, 0)                                              \
  F(std::int64_t, heroId, 0)                                                 \
  F(std::int32_t, currentWave, 0)                                            \
  F(std::int32_t, currentBattleOfWave, 0)                                    \
  F(std::int32_t, currentRevive, 0)                                          \
  F(RpgState, rpgState, RpgState::Loading)                                   \
  F(float, heroHpNow, 0.0f)                                                  \
  F(std::optional<BuffStatMap>, BuffStats, {})                               \
  F(std::optional<InnerData>, BuffData, {})                                  \
  F(bool, isPrevAttackKill, false)                                           \
  F(bool, isShield, false)                                                   \
  F(std::int32_t, shieldWave, 0)                                             \
  F(std::int32_t, shieldCount, 0)                                            \
  F(std::int32_t, attackCount, 0)                                            \
  F(std::optional<std::vector<SummonPer>>, summonPer, {})                    \
  F(std::optional<CurrencyCountMap>, BuffCurrencyCount, {})                  \
  F(std::optional<IdCountMap>, BuffSelectedCount, {})                        \
  F(std::optional<std::vector<std::int64_t>>, rollBuffList, {})              \
  F(std::int32_t, buffGetAllCount, 0)                                        \
  F(std::int32_t, buffRefreshIndex, 0)                                       \
  F(bool, buffRefreshAdShowed, false)                                        \
  F(bool, isExtraRogue, false)                                               \
  F(std::int32_t, startExtraRogueCount, 0)                                   \
  F(PuzzleState, puzzleState, PuzzleState::Loading)                          \
  F(std::int32_t, startBallCount, 0)                                         \
  F(float, clawScale, 0.0f)                                                  \
  F(bool, isExtraClaw, false)                                                \
  F(std::optional<IntCountMap>, RestCollectionMap, {})                       \
  F(std::optional<std::vector<std::int32_t>>, specialCollectionWaveList, {}) \
  F(std::optional<PassTaskMap>, TriggeredBattlePassTasks, {})                \
  F(std::optional<ActivityTaskMap>, TriggeredActivityTasks, {})              \
  F(std::optional<IntCountMap>, ChapterCollectCurrencyCount, {})
  GAME_CHAPTER_DATA_FIELDS(CLAWRUN_RECORD_FIELD)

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
