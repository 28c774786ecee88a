#pragma once
// A store that forwards to a real one and kills its own process at a chosen flush, just before
// its commit or just after it, for the tests that kill a forked game at every flush it makes.
// Between two flushes nothing reaches the disk, so these points cover every state a kill can
// leave (the store's own crash test covers a kill inside a commit).
//
//   Engine::PlayerPrefs::Install(std::make_unique<DyingStore>(Engine::MakeSqlitePreferenceStore(path), 3, true));
#include <signal.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Storage/PreferenceStore.h"

class DyingStore final : public Engine::PreferenceStore {
 public:
  // dieAtFlush 0: never dies.
  DyingStore(std::unique_ptr<Engine::PreferenceStore> inner, int dieAtFlush, bool afterCommit)
      : inner_(std::move(inner)), dieAtFlush_(dieAtFlush), afterCommit_(afterCommit) {}

  int GetInt(const std::string& k, int d) const override { return inner_->GetInt(k, d); }
  void SetInt(const std::string& k, int v) override { inner_->SetInt(k, v); }
  float GetFloat(const std::string& k, float d) const override { return inner_->GetFloat(k, d); }
  void SetFloat(const std::string& k, float v) override { inner_->SetFloat(k, v); }
  std::string GetString(const std::string& k, const std::string& d) const override { return inner_->GetString(k, d); }
  void SetString(const std::string& k, const std::string& v) override { inner_->SetString(k, v); }
  bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }
  std::optional<Engine::EntryKind> KindOf(const std::string& k) const override { return inner_->KindOf(k); }
  void DeleteKey(const std::string& k) override { inner_->DeleteKey(k); }
  void DeleteAll() override { inner_->DeleteAll(); }
  bool HasPendingChanges() const override { return inner_->HasPendingChanges(); }
  std::string FlushError() const override { return inner_->FlushError(); }
  bool Flush() override {
    const bool due = ++flushes_ == dieAtFlush_;
    if (due && !afterCommit_) raise(SIGKILL);
    const bool ok = inner_->Flush();
    if (due) raise(SIGKILL);
    return ok;
  }

 private:
  std::unique_ptr<Engine::PreferenceStore> inner_;
  int flushes_ = 0;
  int dieAtFlush_;
  bool afterCommit_;
};
