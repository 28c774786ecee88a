#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

// How an entry is held. Unreadable: the store has an entry under the key but cannot read its
// value (a value that does not fit its kind, or a kind this build does not know); it reads as
// the default of every kind until it is written again.
enum class EntryKind { Int, Float, Text, Unreadable };

// The key-value preference store: 32-bit integer, 32-bit float and text entries. Writes are
// pending in memory until Flush; a flush is one transaction, so a crash leaves the old or the
// new state on disk, never a mix. Reading an entry of another kind gives the default.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  // The kind of the entry under key; nullopt when there is none. This default answers from the
  // typed reads (only an entry of a kind gives the same answer to two different defaults), so a
  // store that forwards them answers right; stores that know better say so directly.
  virtual std::optional<EntryKind> KindOf(const std::string& key) const;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every pending write durable. Returns false (and keeps the writes pending, so the next
  // flush tries them again) on failure.
  virtual bool Flush() = 0;
  // Writes made since the last successful flush.
  virtual bool HasPendingChanges() const = 0;
  // Why the last flush failed, in the back end's words; empty after a successful one.
  virtual std::string FlushError() const { return {}; }
};

// Thrown when a store's file is there but is not a store, or is damaged ("file is not a
// database", "database disk image is malformed", a database without the store's table).
// Opening never changes such a file.
class DamagedStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown when a store's file reads but cannot be written: its header forbids writing (a
// damaged header) or the file is read-only. Told at open, before any progress is made that
// could not be saved.
class UnwritableStoreError : public DamagedStoreError {
 public:
  using DamagedStoreError::DamagedStoreError;
};

// A store that lives in memory only, for tests.
std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore();
// A store in one SQLite file; the folder is created when missing, and the store's table only in
// a file that holds no database yet. Throws DamagedStoreError for a damaged file (one without
// the table included), UnwritableStoreError for one that cannot be written, and
// std::runtime_error when the file cannot be opened for another reason.
std::unique_ptr<PreferenceStore> MakeSqlitePreferenceStore(const std::string& path);

// The process's store, as the game's code reaches it. Until one is installed an in-memory
// store serves. A flush that fails is announced once to the failure handler (not again while
// the next flushes keep failing) and kept as SaveProblem() until a flush succeeds; the writes
// stay pending in memory and every later flush retries them.
class PlayerPrefs {
 public:
  using FlushFailureHandler = std::function<void(const std::string& reason)>;

  // Installing a store forgets the previous store's problem.
  static void Install(std::unique_ptr<PreferenceStore> store);
  static PreferenceStore& Store();
  // Called on the main thread from Flush; empty: no one is told.
  static void SetFlushFailureHandler(FlushFailureHandler handler);
  // The reason of the failed flush that nothing has repaired yet; nullopt while saves succeed.
  static std::optional<std::string> SaveProblem();
  static bool HasUnsavedChanges() { return Store().HasPendingChanges(); }

  static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static float GetFloat(const std::string& key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static std::optional<EntryKind> KindOf(const std::string& key) { return Store().KindOf(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Flush();
};

// The user's data folder of the game: $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder>.
std::string UserDataFolder(const std::string& gameFolder);

}  // namespace Engine
