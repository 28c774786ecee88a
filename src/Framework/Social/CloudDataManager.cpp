/*
 * Runs loads and saves of the saved game through one chain of callbacks: open, settle a conflict,
 * read, then hand out the record or commit the pending one. saveInFlight_ tells the later steps
 * which of the two they serve. A save turns into a load when the conflicting version wins or the
 * cloud copy is newer, and needCover_ records that.
 */
#include "Framework/Social/CloudDataManager.h"

#include <utility>

#include "Core/Ref.h"
#include "Framework/Managers/ServiceSettings.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TimeUtils.h"

CloudDataManager::~CloudDataManager() = default;

void CloudDataManager::SetDataType(DataType type) {
  if (!type.Read || !type.Write) return;
  dataType_ = std::move(type);
}

bool CloudDataManager::HasClient() const { return Sdk::PlayGamesPlatform::Get().HasSavedGameClient() && HasDataType(); }

bool CloudDataManager::LoadFromCloud() {
  if (!HasClient()) return false;
  // Has to be down before the open, since OnSavedGameRead commits instead of loading while it is
  // up.
  saveInFlight_ = false;
  OpenSavedGame();
  return true;
}

bool CloudDataManager::SaveToCloud(const ICloudSavedData* record, bool force) {
  if (!HasClient()) return false;
  // No record: the newest pending one goes. A blank record is never made to stand in for it:
  // committed, it would wipe the cloud copy.
  if (record) pendingRecord_ = dataType_.Write(*record);
  if (!pendingRecord_) return false;
  if (saveInFlight_) return true;
  const Engine::DateTime now = TimeUtils::UtcNow();
  // MinValue means no save has started yet, so the first one is not throttled. A save 119 seconds
  // after the last start is refused, though its record stays pending; one after 120 seconds goes
  // through.
  if (!force && lastSaveStart_ != Engine::DateTime::MinValue() &&
      now - lastSaveStart_ < Engine::TimeSpan::FromSeconds(ThrottleSeconds)) {
    return false;
  }
  lastSaveStart_ = now;
  saveInFlight_ = true;
  OpenSavedGame();
  return true;
}

std::unique_ptr<ICloudSavedData> CloudDataManager::TakeLoaded() { return std::move(loadedRecord_); }

void CloudDataManager::OpenSavedGame() {
  // The callbacks hold a Ref rather than `this`, because the manager may be destroyed before the
  // platform answers.
  Engine::Ref<CloudDataManager> self(this);
  Sdk::PlayGamesPlatform::Get().OpenWithManualConflictResolution(
      SavedGameName,
      [self](Sdk::PlayGamesPlatform::ConflictResolver& resolver, const Game&, const Bytes& openedData, const Game&,
             const Bytes& conflictingData) {
        if (CloudDataManager* manager = self.Get()) {
          manager->ResolveConflict(resolver, openedData, conflictingData);
        } else {
          resolver.ChooseOpened();
        }
      },
      [self](Status status, const Game& game) {
        if (CloudDataManager* manager = self.Get()) manager->OnSavedGameOpened(status, game);
      });
}

void CloudDataManager::ResolveConflict(Sdk::PlayGamesPlatform::ConflictResolver& resolver, const Bytes& openedData,
                                       const Bytes& conflictingData) {
  // An empty opened version loses without asking the rule. Dropping the save flag makes the chain
  // end as a load, so the pending record is not committed over the version just chosen.
  if (openedData.empty()) {
    resolver.ChooseConflicting();
    saveInFlight_ = false;
    needCover_ = true;
    return;
  }
  if (conflictingData.empty() || !OnConflictHandler) {
    resolver.ChooseOpened();
    return;
  }
  auto opened = dataType_.Read(openedData);
  auto conflicting = dataType_.Read(conflictingData);
  // The rule takes references, so both versions must have been read before it is called.
  if (!opened || !conflicting) {
    DebugUtils::LogError("CloudDataManager: a version of the conflict does not read; the opened one is kept");
    resolver.ChooseOpened();
    return;
  }
  if (OnConflictHandler(*opened, *conflicting)) {
    resolver.ChooseConflicting();
    saveInFlight_ = false;
    needCover_ = true;
  } else {
    resolver.ChooseOpened();
  }
}

void CloudDataManager::FailOperation(const std::string& what, Status status) {
  DebugUtils::LogError("CloudDataManager: " + what + " failed: " + Sdk::PlayGamesPlatform::StatusName(status));
  // Taken before the flag is cleared, as it alone tells a failed load, which raises the event,
  // from a failed save, which is only logged.
  const bool wasLoading = !saveInFlight_;
  saveInFlight_ = false;
  if (wasLoading) loadFailed_.Raise();
}

void CloudDataManager::OnSavedGameOpened(Status status, const Game& game) {
  if (status != Status::Success) {
    FailOperation("opening the saved game", status);
    return;
  }
  Engine::Ref<CloudDataManager> self(this);
  Sdk::PlayGamesPlatform::Get().ReadBinaryData(game, [self, game](Status readStatus, const Bytes& data) {
    if (CloudDataManager* manager = self.Get()) manager->OnSavedGameRead(readStatus, data, game);
  });
}

void CloudDataManager::OnSavedGameRead(Status status, const Bytes& data, const Game& game) {
  if (status != Status::Success) {
    FailOperation("reading the saved game", status);
    return;
  }
  // An empty saved game is no failure: a save goes on to commit, and a load ends with a null
  // record.
  std::unique_ptr<ICloudSavedData> record = data.empty() ? nullptr : dataType_.Read(data);
  if (saveInFlight_) {
    if (record && OnCheckNewerHandler && OnCheckNewerHandler(*record)) {
      // The cloud copy beats the one being saved: nothing is committed over it.
      needCover_ = true;
      EndLoad(std::move(record));
      return;
    }
    CommitSavedGame(game);
    saveInFlight_ = false;
    return;
  }
  // In a load the rule filters: a copy that is not newer is dropped and listeners get null.
  // Without a rule the copy is kept.
  if (record && OnCheckNewerHandler && !OnCheckNewerHandler(*record)) record.reset();
  EndLoad(std::move(record));
}

// The record is stored and the flag cleared before the event, so a handler can call TakeLoaded or
// start a save at once. The raised pointer stays owned by the manager until the record is taken.
void CloudDataManager::EndLoad(std::unique_ptr<ICloudSavedData> record) {
  loadedRecord_ = std::move(record);
  saveInFlight_ = false;
  loaded_.Raise(loadedRecord_.get());
}

void CloudDataManager::CommitSavedGame(const Game& game) {
  if (!pendingRecord_) {
    DebugUtils::LogError("CloudDataManager: the record does not convert; nothing committed");
    return;
  }
  const std::string description = ServiceSettings::Get().CloudDescriptionPrefix + TimeUtils::UtcNow().ToIsoString();
  // The callback uses only the static event, so it needs no Ref and still reports after the
  // manager is gone.
  Sdk::PlayGamesPlatform::Get().CommitUpdate(game, description, *pendingRecord_, [](Status status, const Game&) {
    if (status != Status::Success) {
      DebugUtils::LogError(std::string("CloudDataManager: commit failed: ") + Sdk::PlayGamesPlatform::StatusName(status));
      return;
    }
    DebugUtils::Log("CloudDataManager: saved");
    saved_.Raise();
  });
}
