/*
 * Keeps the player's chapter progress in the record and answers table lookups through id maps
 * built on first use. Progress is a pair, the current chapter and the furthest wave in it; a
 * second pair marks the last claimed box and trails the first, and FindNextChapterBox compares the
 * two. Wins, losses and waves move the record, and the result is set before the feature rules are
 * checked. Winning adds one to the chapter id, so progress relies on consecutive ids.
 */
#include "Main/GameManager/ChapterManager.h"

#include <algorithm>
#include <string>

#include "DataProxy/GameDataProxy.h"
#include "Framework/Common/GameConstants.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Runtime/OrderedMap.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

std::string IdText(std::int64_t id) { return std::to_string(id); }

}  // namespace

// The maps hold pointers into the row vectors, so those rows must outlive them. The own* members
// are filled only by UseTables; otherwise they stay null and the rows belong to the entity
// manager's tables.
struct ChapterManager::Tables {
  std::unique_ptr<RpgChapterEntities> ownChapters;
  std::unique_ptr<RpgChapterWaveEntities> ownWaves;
  std::unique_ptr<EnemyEntities> ownEnemies;
  const std::vector<RpgChapterEntity>* chapterRows = nullptr;
  Engine::OrderedMap<std::int64_t, const RpgChapterEntity*> chapters;
  Engine::OrderedMap<std::int64_t, const RpgChapterWaveEntity*> waves;
  Engine::OrderedMap<std::int64_t, const EnemyEntity*> enemies;

  template <class Row>
  static void Index(const char* table, const std::vector<Row>& rows, Engine::OrderedMap<std::int64_t, const Row*>& map) {
    for (const Row& row : rows) {
      // A repeated id is logged and indexing goes on with the next row.
      if (!map.Insert(row.Id, &row)) {
        DebugUtils::LogError(std::string("ChapterManager: table ") + table + " has a second row with id " +
                             IdText(row.Id));
      }
    }
  }

  void Build(const RpgChapterEntities& chapterTable, const RpgChapterWaveEntities& waveTable,
             const EnemyEntities& enemyTable) {
    chapterRows = &chapterTable.Data;
    Index("RpgChapter", chapterTable.Data, chapters);
    Index("RpgChapterWave", waveTable.Data, waves);
    Index("Enemy", enemyTable.Data, enemies);
  }
};

ChapterManager::ChapterManager(const ChapterManager& other) : SingletonComponent<ChapterManager>(other) {}
ChapterManager::ChapterManager() = default;
ChapterManager::~ChapterManager() = default;

void ChapterManager::Awake() {
  // The run and the menu both report to it; it outlives scene loads.
  DontDestroyOnLoad(gameObject());
  Maps();
}

ChapterManager::Tables& ChapterManager::Maps() {
  // Once UseTables has run, tables_ is set and the entity manager is not asked.
  if (!tables_) {
    tables_ = std::make_unique<Tables>();
    EntityManager& entities = EntityManager::InstanceRef();
    tables_->Build(entities.TableOrEmpty<RpgChapterEntities>(), entities.TableOrEmpty<RpgChapterWaveEntities>(),
                   entities.TableOrEmpty<EnemyEntities>());
  }
  return *tables_;
}

void ChapterManager::UseTables(const RpgChapterEntities& chapters, const RpgChapterWaveEntities& waves,
                               const EnemyEntities& enemies) {
  auto tables = std::make_unique<Tables>();
  tables->ownChapters = std::make_unique<RpgChapterEntities>(chapters);
  tables->ownWaves = std::make_unique<RpgChapterWaveEntities>(waves);
  tables->ownEnemies = std::make_unique<EnemyEntities>(enemies);
  // Indexes the copies, not the arguments, which may be gone after the call. The new set is
  // complete before it replaces the old one; row pointers obtained from an earlier UseTables call
  // end with that replacement.
  tables->Build(*tables->ownChapters, *tables->ownWaves, *tables->ownEnemies);
  tables_ = std::move(tables);
}

void ChapterManager::SetResult(std::int32_t result) {
  PrevResult = result;
  // The activities keep their own copy, cleared on their own schedule.
  ActivityManager::PrevResult = result;
}

// ---------------------------------------------------------------------------------------------
// Progress

void ChapterManager::ResetChapterProgress() {
  GameDataProxy& record = Record();
  record.SetCurrentChapter(GameConstants::FirstChapterId);
  record.SetSelectedChapterId(GameConstants::FirstChapterId);
  record.ChapterEnterCountMap().Clear();
  record.SetEnterChapterCount(0);
  record.SetCurrentChapterWave(0);
  // The claim marks go back together with the progress. A mark left at chapter 3 would make the
  // box search start there and pass over the boxes of chapters 1 and 2.
  record.SetGainChapterBox(0);
  record.SetLostChapterCount(0);
  record.SetWinChapterCount(0);
  record.SetGainChapterWaveBox(0);
}

std::int64_t ChapterManager::GetCurrentChapter() const { return Record().CurrentChapter(); }
std::int64_t ChapterManager::GetSelectedChapter() const { return Record().SelectedChapterId(); }
void ChapterManager::SelectChapter(std::int64_t chapterId) { Record().SetSelectedChapterId(chapterId); }
std::int32_t ChapterManager::GetLostChapterCount() const { return Record().LostChapterCount(); }

std::pair<std::int64_t, std::int32_t> ChapterManager::GetChapterProgress() const {
  return {Record().CurrentChapter(), Record().CurrentChapterWave()};
}

std::pair<std::int64_t, std::int32_t> ChapterManager::GetLastClaimedBox() const {
  return {Record().GainChapterBox(), Record().GainChapterWaveBox()};
}

// ---------------------------------------------------------------------------------------------
// The run's bookkeeping

void ChapterManager::RecordChapterEnter(std::int64_t chapterId) {
  GameDataProxy& record = Record();
  // The total and the chapter's own count rise together; a chapter without an entry starts from 0,
  // so its first entry stores 1.
  record.SetEnterChapterCount(record.EnterChapterCount() + 1);
  auto& counts = record.ChapterEnterCountMap();
  const std::int32_t* entered = counts.Find(chapterId);
  counts.Set(chapterId, (entered ? *entered : 0) + 1);
}

std::int32_t ChapterManager::GetChapterEnterCount(std::int64_t chapterId) const {
  const std::int32_t* entered = Record().ChapterEnterCountMap().Find(chapterId);
  return entered ? *entered : 0;
}

void ChapterManager::RecordWaveReached(const RpgChapterEntity& chapter, std::int32_t wave) {
  GameDataProxy& record = Record();
  // The stored wave only rises, and only for the chapter in progress: with 5 stored, a report of 3
  // changes nothing, nor does any wave of a replayed chapter.
  if (chapter.Id == record.CurrentChapter() && wave > record.CurrentChapterWave()) record.SetCurrentChapterWave(wave);
}

bool ChapterManager::WinChapter(const RpgChapterEntity& chapter) {
  GameDataProxy& record = Record();
  // The selection moves on for a replay too, counting from the selected id rather than from the
  // chapter passed in.
  record.SetSelectedChapterId(record.SelectedChapterId() + 1);
  SetResult(ResultWin);
  // A replay of a chapter already won moves nothing else.
  if (chapter.Id != record.CurrentChapter()) return false;
  record.SetCurrentChapter(record.CurrentChapter() + 1);
  // The wave belongs to the new chapter now. Unclaimed boxes of the chapter just won stay
  // claimable, since its id is below the current one.
  record.SetCurrentChapterWave(0);
  record.SetWinChapterCount(record.WinChapterCount() + 1);
  // Runs once the chapter and win count have moved, so the rules see the state after the win.
  FeatureManager::Instance()->CheckFeatureUnlocks();
  record.Persist(true);
  return true;
}

void ChapterManager::LoseChapter() {
  GameDataProxy& record = Record();
  record.SetLostChapterCount(record.LostChapterCount() + 1);
  // Set before the feature rules run: a rule on losses may unlock on this very loss.
  SetResult(ResultLoss);
  FeatureManager::Instance()->CheckFeatureUnlocks();
}

// ---------------------------------------------------------------------------------------------
// Chapter boxes

std::optional<ChapterManager::ChapterBox> ChapterManager::FindNextChapterBox() {
  const std::vector<RpgChapterEntity>& chapters = *Maps().chapterRows;
  const auto [claimedChapter, claimedWave] = GetLastClaimedBox();
  const auto [currentChapter, currentWave] = GetChapterProgress();

  // Chapters are in increasing Id; the walk starts at the chapter of the last claim (or the one
  // after it, should that chapter be gone from the table).
  auto start = std::find_if(chapters.begin(), chapters.end(),
                            [claimed = claimedChapter](const RpgChapterEntity& c) { return c.Id >= claimed; });
  for (auto it = start; it != chapters.end(); ++it) {
    const RpgChapterEntity& chapter = *it;
    const bool sameChapter = claimedChapter > 0 && chapter.Id == claimedChapter;
    for (std::size_t i = 0; i < chapter.BoxNeed.size(); ++i) {
      const std::int32_t wave = chapter.BoxNeed[i];
      // Relies on a chapter's box waves rising. With boxes at 5, 10, 15 and the last claim at 10,
      // the first two are skipped and 15 is returned; for any other chapter no box is skipped.
      if (sameChapter && wave <= claimedWave) continue;
      ChapterBox box;
      box.ChapterId = chapter.Id;
      box.Wave = wave;
      // A box without loot is still returned, with LootId at its default, so the walk does not
      // jump ahead to a later box.
      if (i < chapter.BoxLoot.size()) {
        box.LootId = chapter.BoxLoot[i];
      } else {
        DebugUtils::LogError("ChapterManager: chapter " + IdText(chapter.Id) + " has no loot for its box at wave " +
                             std::to_string(wave));
      }
      // Every box of a chapter before the current one is open; in the current chapter the wave
      // must have been reached. A box at 15 with the player at wave 12 is returned but not
      // claimable.
      box.Claimable = chapter.Id < currentChapter || (chapter.Id == currentChapter && currentWave >= wave);
      // Stops at the first unclaimed box even when it cannot be claimed yet, which forces boxes to
      // be taken in order.
      return box;
    }
  }
  return std::nullopt;
}

std::optional<ItemTable> ChapterManager::ClaimChapterBox(std::int64_t chapterId, std::int32_t wave) {
  std::optional<ChapterBox> due = FindNextChapterBox();
  // The caller must name exactly the box that is due. A repeated request fails here, because the
  // first claim has already moved the marks past that box.
  if (!due || !due->Claimable || due->ChapterId != chapterId || due->Wave != wave) {
    DebugUtils::LogWarning("ChapterManager: the box of chapter " + IdText(chapterId) + " at wave " +
                           std::to_string(wave) + " is not the one due; not claimed");
    return std::nullopt;
  }
  GameDataProxy& record = Record();
  // Marked first, so a reward that fails cannot be claimed again; the grant persists both.
  record.SetGainChapterBox(chapterId);
  record.SetGainChapterWaveBox(wave);
  return LootManager::Instance()->GrantLoot(due->LootId, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Tables

const RpgChapterEntity* ChapterManager::GetChapter(std::int64_t chapterId) {
  // The map stores pointers, so Find yields a pointer to one; an unknown id gives null without a
  // log entry, unlike GetEnemy.
  const RpgChapterEntity* const* found = Maps().chapters.Find(chapterId);
  return found ? *found : nullptr;
}

const std::vector<RpgChapterEntity>& ChapterManager::GetChapters() { return *Maps().chapterRows; }

const RpgChapterEntity* ChapterManager::GetLastChapter() {
  const auto& rows = *Maps().chapterRows;
  // Last in table order, which is the highest chapter only while the rows are sorted by Id.
  return rows.empty() ? nullptr : &rows.back();
}

const RpgChapterWaveEntity* ChapterManager::GetWave(std::int64_t waveId) {
  const RpgChapterWaveEntity* const* found = Maps().waves.Find(waveId);
  return found ? *found : nullptr;
}

std::vector<const RpgChapterWaveEntity*> ChapterManager::GetChapterWaves(std::int64_t chapterId) {
  std::vector<const RpgChapterWaveEntity*> waves;
  const RpgChapterEntity* chapter = GetChapter(chapterId);
  if (!chapter) return waves;
  // Keeps the order of the chapter's own list, and a wave named twice appears twice. Because rows
  // can be left out, an index in the result need not match the index in Waves.
  for (std::int64_t waveId : chapter->Waves) {
    if (const RpgChapterWaveEntity* wave = GetWave(waveId)) {
      waves.push_back(wave);
    } else {
      DebugUtils::LogError("ChapterManager: chapter " + IdText(chapterId) + " names wave " + IdText(waveId) +
                           ", which has no row; left out");
    }
  }
  return waves;
}

const EnemyEntity* ChapterManager::GetEnemy(std::int64_t enemyId) {
  if (const EnemyEntity* const* found = Maps().enemies.Find(enemyId)) return *found;
  DebugUtils::LogError("ChapterManager: no enemy " + IdText(enemyId));
  return nullptr;
}

std::vector<std::int64_t> ChapterManager::GetChapterEnemySpineIds(std::int64_t chapterId) {
  std::vector<std::int64_t> spines;
  std::vector<std::int64_t> seenEnemies;
  for (const RpgChapterWaveEntity* wave : GetChapterWaves(chapterId)) {
    for (const auto& battle : wave->Enemies) {
      for (std::int64_t enemyId : battle) {
        // Ids of zero or less are passed over here, before GetEnemy would log them as missing.
        if (enemyId <= 0) continue;
        if (std::find(seenEnemies.begin(), seenEnemies.end(), enemyId) != seenEnemies.end()) continue;
        // Noted before the lookup, so an enemy without a row is reported once per call however
        // many battles name it.
        seenEnemies.push_back(enemyId);
        const EnemyEntity* enemy = GetEnemy(enemyId);
        if (!enemy) continue;
        // Different enemies can share a spine, so the spines need their own duplicate check; the
        // result follows first appearance.
        if (std::find(spines.begin(), spines.end(), enemy->SpineId) == spines.end()) spines.push_back(enemy->SpineId);
      }
    }
  }
  return spines;
}

float ChapterManager::GetGoldCoefficient() {
  // The current chapter may have no row, as after winning the last one: with chapters 1 to 10,
  // progress then stands at 11 and chapter 10's coefficient is used. The search compares ids, so
  // it does not depend on row order.
  if (const RpgChapterEntity* current = GetChapter(GetCurrentChapter())) return current->GoldCoefficient;
  const RpgChapterEntity* highest = nullptr;
  for (const RpgChapterEntity& chapter : *Maps().chapterRows) {
    if (!highest || chapter.Id > highest->Id) highest = &chapter;
  }
  if (highest) return highest->GoldCoefficient;
  DebugUtils::LogError("ChapterManager: no chapters; the gold coefficient falls back to " +
                       std::to_string(FallbackGoldCoefficient));
  return FallbackGoldCoefficient;
}
