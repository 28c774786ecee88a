#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "Storage/PreferenceStore.h"

namespace Engine {

// The part every store shares: the committed entries in memory plus the writes made since the
// last flush. Reads look at the pending writes first. A back end only has to make one batch of
// changes durable, all or nothing.
class PendingPreferenceStore : public PreferenceStore {
 public:
  // A stored entry whose value cannot be read: kept (and left in the file) until written again.
  struct UnreadableValue {
    bool operator==(const UnreadableValue&) const = default;
  };
  using Value = std::variant<int, float, std::string, UnreadableValue>;
  using Entries = std::map<std::string, Value>;

  // One flush worth of changes: when clearAll is set every stored entry goes first; then each
  // key is written (a value) or removed (nullopt).
  struct Changes {
    bool clearAll = false;
    std::map<std::string, std::optional<Value>> writes;
  };

  int GetInt(const std::string& key, int defaultValue) const override;
  void SetInt(const std::string& key, int value) override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  std::optional<EntryKind> KindOf(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Flush() override;

  bool HasPendingChanges() const override;

 protected:
  explicit PendingPreferenceStore(Entries committed = {}) : committed_(std::move(committed)) {}
  // Makes the changes durable as one unit; false leaves the stored state as it was.
  virtual bool Commit(const Changes& changes) = 0;

 private:
  std::optional<Value> Lookup(const std::string& key) const;
  void Write(const std::string& key, std::optional<Value> value);

  mutable std::mutex mutex_;
  Entries committed_;
  Changes pending_;
};

}  // namespace Engine
