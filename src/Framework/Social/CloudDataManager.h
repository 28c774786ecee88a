#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Data/ICloudSavedData.h"
#include "Framework/Common/SingletonComponent.h"
#include "PlayGames/PlayGamesPlatform.h"
#include "Runtime/DateTime.h"
#include "Runtime/Event.h"

// The saved-games client of the game: one saved game (SavedGameName), opened with manual
// conflict resolution, read, and committed with the newest pending record. A save starts at
// most once every ThrottleSeconds unless forced and one at a time: a save asked while one runs
// only replaces the record that one commits. A load raises CloudDataLoaded with the downloaded
// record (taken with TakeLoaded) or null; a save that finds a newer cloud copy turns into a
// load (NeedCover). Failures are logged and end the operation; a failed load also raises
// CloudLoadFailed so the caller can try again.
//
// The platform's answers arrive on the main thread; an answer for a destroyed manager is
// dropped. Main thread only.
class CloudDataManager : public SingletonComponent<CloudDataManager> {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // How records of the data type become bytes and back. Read answers null for bytes that are
  // not a sound record of the type (they do not decrypt, parse or pass its checks).
  struct DataType {
    std::function<std::unique_ptr<ICloudSavedData>(std::span<const std::uint8_t>)> Read;
    std::function<std::optional<Bytes>(const ICloudSavedData&)> Write;
  };
  using ConflictRule = std::function<bool(const ICloudSavedData& opened, const ICloudSavedData& conflicting)>;
  using NewerRule = std::function<bool(const ICloudSavedData& downloaded)>;
  using LoadedEvent = Engine::Event<ICloudSavedData*>;
  using SignalEvent = Engine::Event<>;

  static constexpr const char* SavedGameName = "gpgs_data";
  static constexpr double ThrottleSeconds = 120.0;

  CloudDataManager() = default;
  CloudDataManager(const CloudDataManager&) = delete;
  CloudDataManager& operator=(const CloudDataManager&) = delete;
  ~CloudDataManager() override;

  // Ignored without both conversions.
  void SetDataType(DataType type);
  bool HasDataType() const { return static_cast<bool>(dataType_.Read); }
  ConflictRule OnConflictHandler;
  NewerRule OnCheckNewerHandler;

  // False without the platform's client or a data type; else starts a read.
  bool LoadFromCloud();
  // False without client or data type, without a record to commit, or (not forced) within the
  // throttle; true when a save started or one runs already. A null record commits the newest
  // pending one.
  bool SaveToCloud(const ICloudSavedData* record, bool force);
  // The record of the last CloudDataLoaded, handed out once.
  std::unique_ptr<ICloudSavedData> TakeLoaded();

  bool IsSaveInFlight() const { return saveInFlight_; }
  bool NeedCover() const { return needCover_; }
  void ClearNeedCover() { needCover_ = false; }

  static LoadedEvent::Token AddCloudDataLoaded(LoadedEvent::Handler handler) { return loaded_.Add(std::move(handler)); }
  static void RemoveCloudDataLoaded(LoadedEvent::Token token) { loaded_.Remove(token); }
  static SignalEvent::Token AddCloudDataSaved(SignalEvent::Handler handler) { return saved_.Add(std::move(handler)); }
  static void RemoveCloudDataSaved(SignalEvent::Token token) { saved_.Remove(token); }
  static SignalEvent::Token AddCloudLoadFailed(SignalEvent::Handler handler) { return loadFailed_.Add(std::move(handler)); }
  static void RemoveCloudLoadFailed(SignalEvent::Token token) { loadFailed_.Remove(token); }

 private:
  using Game = Sdk::PlayGamesPlatform::SavedGame;
  using Status = Sdk::PlayGamesPlatform::RequestStatus;

  bool HasClient() const;
  void OpenSavedGame();
  void ResolveConflict(Sdk::PlayGamesPlatform::ConflictResolver& resolver, const Bytes& openedData,
                       const Bytes& conflictingData);
  void OnSavedGameOpened(Status status, const Game& game);
  void OnSavedGameRead(Status status, const Bytes& data, const Game& game);
  void CommitSavedGame(const Game& game);
  void EndLoad(std::unique_ptr<ICloudSavedData> record);
  void FailOperation(const std::string& what, Status status);

  DataType dataType_;
  bool saveInFlight_ = false;
  bool needCover_ = false;
  std::optional<Bytes> pendingRecord_;
  Engine::DateTime lastSaveStart_ = Engine::DateTime::MinValue();
  std::unique_ptr<ICloudSavedData> loadedRecord_;

  static inline LoadedEvent loaded_;
  static inline SignalEvent saved_;
  static inline SignalEvent loadFailed_;
};
