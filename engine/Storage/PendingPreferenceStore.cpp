#include "Storage/PendingPreferenceStore.h"

#include <bit>
#include <cstdint>

namespace Engine {

namespace {

// Equal as stored: floats by their bits, so -0 and 0 (or two NaNs) are told apart as the file
// keeps them.
bool SameStored(const PendingPreferenceStore::Value& a, const PendingPreferenceStore::Value& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  return a == b;
}

}  // namespace

std::optional<PendingPreferenceStore::Value> PendingPreferenceStore::Lookup(const std::string& key) const {
  auto pending = pending_.writes.find(key);
  if (pending != pending_.writes.end()) return pending->second;
  if (pending_.clearAll) return std::nullopt;
  auto stored = committed_.find(key);
  if (stored == committed_.end()) return std::nullopt;
  return stored->second;
}

void PendingPreferenceStore::Write(const std::string& key, std::optional<Value> value) {
  std::lock_guard lock(mutex_);
  // A write that leaves the entry as the last flush stored it changes nothing to flush: it
  // cancels a pending change of the key instead, so a flush commits only what differs (a
  // whole-record save rewrites every entry, most of them unchanged). Reads and the stored
  // state after the next flush are the same either way.
  if (!pending_.clearAll) {
    auto stored = committed_.find(key);
    const bool same = value ? stored != committed_.end() && SameStored(stored->second, *value) : stored == committed_.end();
    if (same) {
      pending_.writes.erase(key);
      return;
    }
  }
  pending_.writes[key] = std::move(value);
}

int PendingPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto value = Lookup(key);
  const int* v = value ? std::get_if<int>(&*value) : nullptr;
  return v ? *v : defaultValue;
}

float PendingPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto value = Lookup(key);
  const float* v = value ? std::get_if<float>(&*value) : nullptr;
  return v ? *v : defaultValue;
}

std::string PendingPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  auto value = Lookup(key);
  const std::string* v = value ? std::get_if<std::string>(&*value) : nullptr;
  return v ? *v : defaultValue;
}

void PendingPreferenceStore::SetInt(const std::string& key, int value) { Write(key, Value(value)); }
void PendingPreferenceStore::SetFloat(const std::string& key, float value) { Write(key, Value(value)); }
void PendingPreferenceStore::SetString(const std::string& key, const std::string& value) {
  Write(key, Value(value));
}

bool PendingPreferenceStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // Without Lookup's copy of the value: a full save asks this of every entry.
  auto pending = pending_.writes.find(key);
  if (pending != pending_.writes.end()) return pending->second.has_value();
  return !pending_.clearAll && committed_.count(key) != 0;
}

std::optional<EntryKind> PendingPreferenceStore::KindOf(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto value = Lookup(key);
  if (!value) return std::nullopt;
  if (std::holds_alternative<int>(*value)) return EntryKind::Int;
  if (std::holds_alternative<float>(*value)) return EntryKind::Float;
  if (std::holds_alternative<std::string>(*value)) return EntryKind::Text;
  return EntryKind::Unreadable;
}

void PendingPreferenceStore::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void PendingPreferenceStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  pending_.clearAll = true;
  pending_.writes.clear();
}

bool PendingPreferenceStore::HasPendingChanges() const {
  std::lock_guard lock(mutex_);
  return pending_.clearAll || !pending_.writes.empty();
}

bool PendingPreferenceStore::Flush() {
  std::lock_guard lock(mutex_);
  if (!pending_.clearAll && pending_.writes.empty()) return true;
  if (!Commit(pending_)) return false;
  if (pending_.clearAll) committed_.clear();
  for (auto& [key, value] : pending_.writes) {
    if (value) {
      committed_[key] = std::move(*value);
    } else {
      committed_.erase(key);
    }
  }
  pending_ = Changes{};
  return true;
}

}  // namespace Engine
