#pragma once
// A memory store that remembers every write and counts the flushes, for tests that must see
// that a change was written, or made durable, at all (a plain memory store hides a missing
// flush: its reads see pending writes just the same), and which writes each flush committed.
//
//   auto recording = std::make_unique<RecordingStore>();
//   RecordingStore* store = recording.get();
//   Engine::PlayerPrefs::Install(std::move(recording));
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Storage/PreferenceStore.h"

class RecordingStore : public Engine::PreferenceStore {
 public:
  int GetInt(const std::string& key, int d) const override { return inner_->GetInt(key, d); }
  void SetInt(const std::string& key, int v) override {
    Note(key);
    inner_->SetInt(key, v);
  }
  float GetFloat(const std::string& key, float d) const override { return inner_->GetFloat(key, d); }
  void SetFloat(const std::string& key, float v) override {
    Note(key);
    inner_->SetFloat(key, v);
  }
  std::string GetString(const std::string& key, const std::string& d) const override {
    return inner_->GetString(key, d);
  }
  void SetString(const std::string& key, const std::string& v) override {
    Note(key);
    inner_->SetString(key, v);
  }
  bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
  std::optional<Engine::EntryKind> KindOf(const std::string& key) const override { return inner_->KindOf(key); }
  void DeleteKey(const std::string& key) override {
    Note(key);
    inner_->DeleteKey(key);
  }
  void DeleteAll() override { inner_->DeleteAll(); }
  bool HasPendingChanges() const override { return inner_->HasPendingChanges(); }
  // While FailFlushes is set every flush fails as a full disk would, keeping the writes pending.
  bool Flush() override {
    ++Flushes;
    if (FailFlushes) return false;
    Commits.push_back(std::move(sinceCommit_));
    sinceCommit_.clear();
    return inner_->Flush();
  }
  std::string FlushError() const override { return FailFlushes ? "database or disk is full" : ""; }

  int WritesOf(const std::string& key) const {
    int n = 0;
    for (const auto& k : Writes) n += k == key;
    return n;
  }

  std::vector<std::string> Writes;
  // The keys each successful flush made durable (written since the one before), in flush order;
  // an empty list for a flush with nothing pending.
  std::vector<std::vector<std::string>> Commits;
  int Flushes = 0;
  bool FailFlushes = false;

 private:
  void Note(const std::string& key) {
    Writes.push_back(key);
    sinceCommit_.push_back(key);
  }
  std::unique_ptr<Engine::PreferenceStore> inner_ = Engine::MakeMemoryPreferenceStore();
  std::vector<std::string> sinceCommit_;
};
