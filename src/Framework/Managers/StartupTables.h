#pragma once
#include <optional>
#include <string>

#include "Framework/Managers/EntityManager.h"

// The check a start makes of its content before it touches the player record: the content
// folder and the build settings are there; every configuration table loads (found,
// deciphered, parsed) and holds each key (the id, or the table's key columns) once; the rows a
// new player is set up from and the first chapter are there (the starter gift and its items,
// the first chapter and its waves, the first hero at level 1); and the language files read. A
// start that went on without them would set a player up from missing rows, or run without
// texts, and save that for good. Each table is read and parsed once per start: a sound check
// hands its tables to the EntityManager to come. Main thread only.
class StartupTables {
 public:
  // The first fault, as one line naming what is missing or broken and why; nullopt when the
  // content is sound. Keeps the tables it loaded for HandOver.
  std::optional<std::string> Check();
  // Gives the tables of a sound Check to the table manager (EntityManager::HandOver); nothing
  // after a failed one.
  void HandOver();

  // Check alone, its tables dropped (tests and tools).
  static std::optional<std::string> FirstProblem();

 private:
  std::optional<std::string> CheckTables();
  std::optional<std::string> CheckStartRows() const;
  template <class T>
  const T& Table() const;

  EntityManager::TableMap tables_;
  bool sound_ = false;
};
