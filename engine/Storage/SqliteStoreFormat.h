#pragma once
// The file format of the SQLite preference store: the settings it opens every file with, its
// one table, the statement that writes a row and the kind codes of the rows. Declared here so
// that whatever writes the same rows directly (the save benchmark's floor) writes them as the
// store does.
namespace Engine::SqliteStoreFormat {

// The rollback journal keeps the whole store in its one file whenever no flush is running
// (a WAL file would hold committed entries beside it until a checkpoint, so copying or backing
// up the single file could miss them). synchronous=FULL syncs the journal and the database at
// every commit, so a flush that returned true survives a crash or power loss; flushes are rare,
// so the extra syncs cost nothing that matters.
inline constexpr const char* OpenPragmas = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";
inline constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
// A row when the file holds the table, none when it does not.
inline constexpr const char* FindTable = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'";
// ?1 key, ?2 kind, ?3 value.
inline constexpr const char* Upsert = "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)";

// A row's kind column; a row of a kind a build does not know is left alone in the file.
enum class StoredKind { Int = 1, Float = 2, Text = 3 };

}  // namespace Engine::SqliteStoreFormat
