#pragma once
#include <string>

#include "Framework/Common/SingletonComponent.h"
#include "Game/GameChapterData.h"

// Owner of the run snapshot. The live record is process-wide: the menu's entry flow, the task
// events and the end-of-run steps all read the one the battle wrote, whichever scene is up.
//
// The stored form is one preference entry: the record's JSON text (fields in order, containers
// as null until made, enum values as integers, enum map keys by member name), enciphered.
class GameChapterDataManager : public SingletonComponent<GameChapterDataManager> {
 public:
  using Data = GameChapterData;

  // The fixed name whose cipher text is the snapshot's preference key.
  static constexpr const char* SnapshotKeyName = "GameChapterData";

  // The live record; empty (no containers) at process start.
  static inline Data data;

  GameChapterDataManager() = default;
  GameChapterDataManager(const GameChapterDataManager& other) = default;

  // The preference key of the snapshot.
  static const std::string& Key();
  static bool HasSavedBattle();

  // A fresh record with empty containers, marked in game.
  static void NewBattle();
  // Writes the whole record and flushes the store.
  static void SaveBattle();
  // Reads the stored record into `data`. False, with `data` unchanged, when nothing is stored
  // or the entry cannot be read: it does not decipher, is not the record's JSON, or names a
  // hero, chapter or buff that the tables no longer hold. Never throws.
  static bool LoadSavedBattle();
  // Deletes the entry and flushes; the live record stays (the end of a run still reads it) but
  // is no longer in game.
  static void ClearSavedBattle();
};
