#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Entities/EnemyEntities.h"
#include "Entities/RpgChapterEntities.h"
#include "Entities/RpgChapterWaveEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/ItemTable.h"

// The chapters and the player's way through them: the next chapter to beat, the chapter chosen
// for play, the furthest wave reached, the run counters, the last run's result and the chapter
// boxes (rewards for reaching given waves, claimed strictly in order). It also gives the gold
// coefficient that scales every reward roll.
class ChapterManager : public SingletonComponent<ChapterManager> {
 public:
  // Values of PrevResult.
  static constexpr std::int32_t ResultNone = 0;
  static constexpr std::int32_t ResultWin = 1;
  static constexpr std::int32_t ResultLoss = -1;
  static constexpr std::int32_t ResultRunStarted = 2;

  // The result of the last run since the app started (not stored). The battle page and the
  // shop's offers write it directly; the changes made here are mirrored to the activities.
  static inline std::int32_t PrevResult = ResultNone;

  // The chapter box that is due next.
  struct ChapterBox {
    std::int64_t ChapterId = 0;
    std::int32_t Wave = 0;
    std::int64_t LootId = 0;
    // Its chapter is won, or it is the current chapter and the wave has been reached.
    bool Claimable = false;
  };

  // Without a chapter table the reward rolls still need a coefficient.
  static constexpr float FallbackGoldCoefficient = 1.0f;

  ChapterManager();
  ChapterManager(const ChapterManager& other);
  ~ChapterManager() override;

  // Replaces the loaded tables with copies of these (tests, tools).
  void UseTables(const RpgChapterEntities& chapters, const RpgChapterWaveEntities& waves, const EnemyEntities& enemies);

  // --- progress ---
  // A new player's progress; not persisted (the new-player set-up persists).
  void ResetChapterProgress();
  std::int64_t GetCurrentChapter() const;
  std::int64_t GetSelectedChapter() const;
  void SelectChapter(std::int64_t chapterId);
  std::int32_t GetLostChapterCount() const;
  // (CurrentChapter, CurrentChapterWave).
  std::pair<std::int64_t, std::int32_t> GetChapterProgress() const;
  // (chapter, wave) of the last chapter box claimed; (0, 0) for none.
  std::pair<std::int64_t, std::int32_t> GetLastClaimedBox() const;

  // --- the run's bookkeeping ---
  void RecordChapterEnter(std::int64_t chapterId);
  std::int32_t GetChapterEnterCount(std::int64_t chapterId) const;
  void RecordWaveReached(const RpgChapterEntity& chapter, std::int32_t wave);
  // True for the first win of the chapter (it was the current chapter).
  bool WinChapter(const RpgChapterEntity& chapter);
  void LoseChapter();

  // --- chapter boxes ---
  // None when every box is claimed.
  std::optional<ChapterBox> FindNextChapterBox();
  // Refused (none, nothing changed) unless (chapterId, wave) is the box that is due and
  // claimable. The claim is stored before its loot is granted.
  std::optional<ItemTable> ClaimChapterBox(std::int64_t chapterId, std::int32_t wave);

  // --- tables ---
  const RpgChapterEntity* GetChapter(std::int64_t chapterId);
  const std::vector<RpgChapterEntity>& GetChapters();
  // Null when there are no chapters.
  const RpgChapterEntity* GetLastChapter();
  const RpgChapterWaveEntity* GetWave(std::int64_t waveId);
  // Waves without a row are reported and left out.
  std::vector<const RpgChapterWaveEntity*> GetChapterWaves(std::int64_t chapterId);
  // Null (reported) for an id without a row.
  const EnemyEntity* GetEnemy(std::int64_t enemyId);
  // Distinct skeleton ids of every enemy of the chapter, in first-met order.
  std::vector<std::int64_t> GetChapterEnemySpineIds(std::int64_t chapterId);
  // The current chapter's coefficient; past the last chapter, that of the highest chapter.
  float GetGoldCoefficient();

 protected:
  void Awake() override;

 private:
  struct Tables;

  Tables& Maps();
  static void SetResult(std::int32_t result);

  std::unique_ptr<Tables> tables_;
};
