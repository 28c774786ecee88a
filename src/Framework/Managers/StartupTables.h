#pragma once
#include <optional>
#include <string>

// The check a start makes of the configuration tables before it touches the player record:
// every table of the game must load (found, deciphered, parsed) and hold each key (the id, or
// the table's key columns) once. A start that went on without one would set a player up from
// missing rows (no starter gift, no hero) and save that for good.
class StartupTables {
 public:
  // The first table that fails, as one line naming the table and the reason; nullopt when
  // every table is sound.
  static std::optional<std::string> FirstProblem();
};
