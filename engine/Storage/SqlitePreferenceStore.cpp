#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "Storage/PendingPreferenceStore.h"
#include "Storage/SqliteStoreFormat.h"

namespace Engine {

namespace {

using SqliteStoreFormat::StoredKind;

constexpr int BusyTimeoutMs = 2000;

// A file that is no store, or a damaged one, gets its own error: the game tells the player to
// move it aside rather than just failing.
[[noreturn]] void ThrowStoreError(sqlite3* db, const std::string& context) {
  const int code = sqlite3_errcode(db) & 0xff;
  const std::string message = context + sqlite3_errmsg(db);
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) throw DamagedStoreError(message);
  if (code == SQLITE_READONLY) throw UnwritableStoreError(message);
  throw std::runtime_error(message);
}


// Reads a text column by its byte count, so texts holding NUL characters survive.
std::string ColumnString(sqlite3_stmt* s, int column) {
  const void* data = sqlite3_column_blob(s, column);
  if (!data) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) ThrowStoreError(db, "preference store: ");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class SqlitePreferenceStore final : public PendingPreferenceStore {
 public:
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) {
      std::error_code ec;
      std::filesystem::create_directories(file.parent_path(), ec);
      if (ec) throw std::runtime_error("preference store: cannot create " + file.parent_path().string());
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      sqlite3_close(db);
      throw std::runtime_error("preference store: cannot open " + path + ": " + message);
    }
    try {
      sqlite3_busy_timeout(db, BusyTimeoutMs);
      Exec(db, SqliteStoreFormat::OpenPragmas);
      // The table is made only in a new file: in an existing one its absence means the file was
      // damaged (or is another program's), and a fresh table there would hide the player's
      // record behind a new player's.
      if (!HasEntriesTable(db)) {
        if (HoldsDatabase(db)) throw DamagedStoreError("preference store: " + path + " holds a database without the table of entries");
        Exec(db, SqliteStoreFormat::CreateTable);
      }
      Entries entries = Load(db);
      // Known once the file has been read: a write-version byte SQLite does not know in the
      // header, or a file opened read-only, would otherwise fail every flush of the run.
      if (sqlite3_db_readonly(db, "main") == 1)
        throw UnwritableStoreError("preference store: " + path +
                                   " cannot be written (its header forbids writing, or the file is read-only)");
      return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(db, std::move(entries)));
    } catch (...) {
      sqlite3_close(db);
      throw;
    }
  }

  ~SqlitePreferenceStore() override {
    upsert_.reset();
    remove_.reset();
    sqlite3_close(db_);
  }

 protected:
  bool Commit(const Changes& changes) override {
    if (!Exec(db_, "BEGIN IMMEDIATE", false)) return false;
    bool ok = true;
    if (changes.clearAll) ok = Exec(db_, "DELETE FROM entries", false);
    for (auto it = changes.writes.begin(); ok && it != changes.writes.end(); ++it) {
      ok = it->second ? Upsert(it->first, *it->second) : Remove(it->first);
    }
    if (ok) ok = Exec(db_, "COMMIT", false);
    if (!ok) {
      // Reported by whoever flushed (PlayerPrefs tells the game once); kept for FlushError.
      flushError_ = sqlite3_errmsg(db_);
      if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", false);
    } else {
      flushError_.clear();
    }
    return ok;
  }

 public:
  std::string FlushError() const override { return flushError_; }

 private:
  SqlitePreferenceStore(sqlite3* db, Entries entries)
      : PendingPreferenceStore(std::move(entries)),
        db_(db),
        upsert_(std::make_unique<Statement>(db, SqliteStoreFormat::Upsert)),
        remove_(std::make_unique<Statement>(db, "DELETE FROM entries WHERE key = ?1")) {}

  static bool Exec(sqlite3* db, const char* sql, bool throwOnError = true) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (throwOnError) ThrowStoreError(db, "preference store: ");
    return false;
  }

  // Whether the file holds a database of at least one page. Asked after the schema was read,
  // so a creation that a crash cut short has been rolled back: a new file, an empty one and
  // one whose first commit never finished hold none (their size before opening says nothing).
  static bool HoldsDatabase(sqlite3* db) {
    Statement pages(db, "PRAGMA page_count");
    if (sqlite3_step(pages.get()) != SQLITE_ROW) ThrowStoreError(db, "preference store: ");
    return sqlite3_column_int64(pages.get(), 0) > 0;
  }

  static bool HasEntriesTable(sqlite3* db) {
    Statement find(db, SqliteStoreFormat::FindTable);
    const int rc = sqlite3_step(find.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ThrowStoreError(db, "preference store: ");
    return rc == SQLITE_ROW;
  }

  // A row's value as its kind says, or UnreadableValue when the value does not fit the kind (a
  // text or NULL in an int row, an int beyond 32 bits) or the kind is one this build does not
  // know. Such a row stays in the file until its key is written again.
  static Value ReadValue(sqlite3_stmt* s) {
    const int type = sqlite3_column_type(s, 2);
    switch (static_cast<StoredKind>(sqlite3_column_int(s, 1))) {
      case StoredKind::Int: {
        if (type != SQLITE_INTEGER) break;
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) break;
        return static_cast<int>(v);
      }
      case StoredKind::Float:
        // SQLite stores a NaN as NULL.
        if (type == SQLITE_NULL) return std::nanf("");
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) break;
        return static_cast<float>(sqlite3_column_double(s, 2));
      case StoredKind::Text:
        if (type != SQLITE_TEXT && type != SQLITE_BLOB) break;
        return ColumnString(s, 2);
    }
    return UnreadableValue{};
  }

  static Entries Load(sqlite3* db) {
    Statement select(db, "SELECT key, kind, value FROM entries");
    Entries entries;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      sqlite3_stmt* s = select.get();
      entries[ColumnString(s, 0)] = ReadValue(s);
    }
    if (rc != SQLITE_DONE) ThrowStoreError(db, "preference store: ");
    return entries;
  }

  bool Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }

  bool Upsert(const std::string& key, const Value& value) {
    sqlite3_stmt* s = upsert_->get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(s, 2, static_cast<int>(StoredKind::Int));
      sqlite3_bind_int64(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(s, 2, static_cast<int>(StoredKind::Float));
      sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_int(s, 2, static_cast<int>(StoredKind::Text));
      sqlite3_bind_text(s, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
      // Only stored rows are unreadable; nothing writes one.
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      return true;
    }
    return Step(s);
  }

  bool Remove(const std::string& key) {
    sqlite3_stmt* s = remove_->get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Step(s);
  }

  sqlite3* db_;
  std::string flushError_;
  std::unique_ptr<Statement> upsert_;
  std::unique_ptr<Statement> remove_;
};

}  // namespace

std::unique_ptr<PreferenceStore> MakeSqlitePreferenceStore(const std::string& path) {
  return SqlitePreferenceStore::Open(path);
}

}  // namespace Engine
