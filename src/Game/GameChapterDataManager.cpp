/*
 * Keeps the live run record and its single stored snapshot in step. NewBattle starts the record,
 * SaveBattle writes it whole, LoadSavedBattle puts it back after checking its ids against the
 * tables, and ClearSavedBattle removes the entry.
 */
#include "Game/GameChapterDataManager.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "Entities/BuffEntities.h"
#include "Entities/HeroEntities.h"
#include "Entities/RpgChapterEntities.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"

namespace {

// A run that names rows the tables no longer hold (after a content update) cannot be resumed;
// the text of the first such id, empty when every id names a row.
std::string FindStaleId(const GameChapterData& d) {
  const HeroEntities* heroes = HeroEntities::Instance();
  // A table that isn't loaded counts as not holding the id, so the tables must be ready before a
  // load.
  if (!heroes || !heroes->FindById(d.heroId)) return "hero " + std::to_string(d.heroId);
  const RpgChapterEntities* chapters = RpgChapterEntities::Instance();
  if (!chapters || !chapters->FindById(d.chapterId)) return "chapter " + std::to_string(d.chapterId);
  const BuffEntities* buffs = BuffEntities::Instance();
  auto buffKnown = [buffs](std::int64_t id) { return buffs && buffs->FindById(id); };
  if (d.BuffSelectedCount) {
    for (const auto& [id, count] : *d.BuffSelectedCount) {
      if (!buffKnown(id)) return "buff " + std::to_string(id);
    }
  }
  if (d.rollBuffList) {
    for (std::int64_t id : *d.rollBuffList) {
      if (!buffKnown(id)) return "buff " + std::to_string(id);
    }
  }
  return {};
}

}  // namespace

const std::string& GameChapterDataManager::Key() {
  // Computed once and reused by each store call; if encryption yields nothing, the plain name is
  // the key.
  static const std::string key = EncryptUtils::Encrypt(SnapshotKeyName).value_or(SnapshotKeyName);
  return key;
}

bool GameChapterDataManager::HasSavedBattle() { return DataUtils::HasKey(Key()); }

void GameChapterDataManager::NewBattle() {
  data = Data{};
  data.Init();
  data.isInGame = true;
}

void GameChapterDataManager::SaveBattle() {
  DataUtils::SetObject(Key(), data);
  DataUtils::Flush();
}

bool GameChapterDataManager::LoadSavedBattle() {
  if (!HasSavedBattle()) return false;
  try {
    Data loaded = DataUtils::GetObject<Data>(Key());
    std::string stale = FindStaleId(loaded);
    if (!stale.empty()) {
      DebugUtils::LogException("the saved run names a " + stale + " that the tables do not hold");
      return false;
    }
    // The live record is replaced only after parsing and the id check have both passed, so the
    // failure paths leave it as it was.
    data = std::move(loaded);
    return true;
  } catch (...) {
    DebugUtils::LogException(std::current_exception());
    return false;
  }
}

void GameChapterDataManager::ClearSavedBattle() {
  // The record's other fields stay readable for the end-of-run steps.
  DataUtils::DeleteKey(Key());
  DataUtils::Flush();
  data.isInGame = false;
}
