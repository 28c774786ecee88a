#include "PlayGames/PlayGamesPlatform.h"

#include <stdexcept>
#include <utility>

#include "AdNetwork/MainThreadQueue.h"

namespace Sdk {

PlayGamesPlatform& PlayGamesPlatform::Get() {
  static PlayGamesPlatform platform;
  // First reached from the main thread: from then on the answers queue for it.
  static const bool queued = (MainThreadQueue::Install(), true);
  (void)queued;
  return platform;
}

const char* PlayGamesPlatform::StatusName(RequestStatus status) {
  switch (status) {
    case RequestStatus::Success: return "Success";
    case RequestStatus::InternalError: return "InternalError";
    case RequestStatus::TimeoutError: return "TimeoutError";
    case RequestStatus::AuthenticationError: return "AuthenticationError";
  }
  return "Unknown";
}

void PlayGamesPlatform::Activate() {
  if (activateThrows_) throw std::runtime_error("games platform: activation failed");
  activated_ = true;
}

void PlayGamesPlatform::Authenticate(bool interactive, SignInCallback callback) {
  ++(interactive ? interactiveSignIns_ : silentSignIns_);
  SignInResult result = SignInResult::Success;
  if (!signIns_.empty()) {
    result = signIns_.front();
    signIns_.pop_front();
  }
  if (!activated_) result = SignInResult::InternalError;
  authenticated_ = result == SignInResult::Success;
  if (callback) MainThreadQueue::Post([callback = std::move(callback), result] { callback(result); });
}

PlayGamesPlatform::RequestStatus PlayGamesPlatform::Next(std::deque<RequestStatus>& scripted) {
  if (scripted.empty()) return RequestStatus::Success;
  RequestStatus status = scripted.front();
  scripted.pop_front();
  return status;
}

PlayGamesPlatform::SavedGame PlayGamesPlatform::Handle(const std::string& name) {
  Stored& stored = games_[name];
  if (stored.Version == 0) stored.Version = ++lastVersion_;
  return SavedGame{name, stored.Description, stored.Version};
}

void PlayGamesPlatform::OpenWithManualConflictResolution(const std::string& name, ConflictCallback onConflict,
                                                         OpenCallback onOpened) {
  ++openCount_;
  RequestStatus status = authenticated_ ? Next(opens_) : RequestStatus::AuthenticationError;
  auto conflict = conflicts_.find(name);
  if (status == RequestStatus::Success && conflict != conflicts_.end() && onConflict) {
    Bytes other = std::move(conflict->second);
    conflicts_.erase(conflict);
    MainThreadQueue::Post([this, name, other = std::move(other), onConflict = std::move(onConflict),
                           onOpened = std::move(onOpened)]() mutable {
      const SavedGame opened = Handle(name);
      const Bytes openedData = games_[name].Data;
      const SavedGame conflicting{name, "conflicting version", ++lastVersion_};
      bool chosen = false;
      ConflictResolver resolver([&](bool takeConflicting) {
        chosen = true;
        if (takeConflicting) {
          games_[name].Data = other;
          games_[name].Version = conflicting.Version;
        }
      });
      onConflict(resolver, opened, openedData, conflicting, other);
      // An unresolved conflict keeps the open waiting forever, as on a device.
      if (!chosen || !onOpened) return;
      const SavedGame handle = Handle(name);
      MainThreadQueue::Post([onOpened = std::move(onOpened), handle] { onOpened(RequestStatus::Success, handle); });
    });
    return;
  }
  if (!onOpened) return;
  MainThreadQueue::Post([this, name, status, onOpened = std::move(onOpened)] {
    onOpened(status, status == RequestStatus::Success ? Handle(name) : SavedGame{name, {}, 0});
  });
}

void PlayGamesPlatform::ReadBinaryData(const SavedGame& game, ReadCallback callback) {
  RequestStatus status = game.Version == 0 ? RequestStatus::InternalError : Next(reads_);
  if (!callback) return;
  MainThreadQueue::Post([this, name = game.Name, status, callback = std::move(callback)] {
    callback(status, status == RequestStatus::Success ? games_[name].Data : Bytes{});
  });
}

void PlayGamesPlatform::CommitUpdate(const SavedGame& game, const std::string& description, const Bytes& data,
                                     CommitCallback callback) {
  RequestStatus status = game.Version == 0 ? RequestStatus::InternalError : Next(commits_);
  if (status == RequestStatus::Success) {
    Stored& stored = games_[game.Name];
    stored.Description = description;
    stored.Data = data;
    stored.Version = ++lastVersion_;
    committed_.push_back({game.Name, description, data});
  }
  if (!callback) return;
  MainThreadQueue::Post([this, name = game.Name, status, callback = std::move(callback)] {
    callback(status, Handle(name));
  });
}

void PlayGamesPlatform::SetStoredData(const std::string& name, Bytes data) {
  Stored& stored = games_[name];
  stored.Data = std::move(data);
  stored.Version = ++lastVersion_;
}

std::optional<PlayGamesPlatform::Bytes> PlayGamesPlatform::StoredData(const std::string& name) const {
  auto it = games_.find(name);
  if (it == games_.end()) return std::nullopt;
  return it->second.Data;
}

void PlayGamesPlatform::Reset() { *this = PlayGamesPlatform(); }

}  // namespace Sdk
