#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Data/ICloudSavedData.h"
#include "Framework/Common/SingletonComponent.h"
#include "Framework/Social/SocialSignInStatus.h"
#include "Runtime/DateTime.h"
#include "Runtime/Event.h"

// The bridge between the player record and the saved-games service: every save of the record
// asks it to upload, and a downloaded copy waits here until the player manager takes it.
//
// Uploads start only once signed in and once the first cloud read is settled, at most one every
// UploadThrottle unless forced, one in flight at a time (a save asked meanwhile replaces the
// record the running upload commits). The upload itself is still a local stand-in that keeps
// the cipher bytes it would send (Uploads).
class SocialManager : public SingletonComponent<SocialManager> {
 public:
  using CloudDataReceivedEvent = Engine::Event<ICloudSavedData*>;
  using Token = CloudDataReceivedEvent::Token;

  // The least time between two upload starts that are not forced.
  static constexpr double UploadThrottleSeconds = 120.0;

  SocialManager() = default;
  // A downloaded copy is owned here once; a cloned object does not get one.
  SocialManager(const SocialManager&) = delete;
  SocialManager& operator=(const SocialManager&) = delete;
  ~SocialManager() override;

  static Token AddCloudDataReceived(CloudDataReceivedEvent::Handler handler);
  static void RemoveCloudDataReceived(Token token);

  // The downloaded copy, handed out once: null unless signed in and one waits. Runs the
  // record's Save and settles the first cloud read.
  std::unique_ptr<ICloudSavedData> TakeCloudData();
  // False unless signed in and the first read is settled; else stamps the record and uploads it
  // (see the class comment). True when an upload started or one is in flight.
  bool SaveToCloud(ICloudSavedData& record, bool force);

  SocialSignInStatus GetSignInStatus() const { return currentSocialSignInStatus; }
  bool IsCloudReady() const { return cloudReady_; }

  // --- the service's side, as its callbacks drive it ---
  void SetSignInStatus(SocialSignInStatus status) { currentSocialSignInStatus = status; }
  // A cloud read finished: with a copy, it waits to be taken; without one, the first read is
  // settled. Listeners hear of it either way.
  void OnCloudDataLoaded(std::unique_ptr<ICloudSavedData> record);
  // The running upload was committed.
  void OnUploadCommitted();

  bool IsUploadInFlight() const { return saveInFlight_; }
  // The bytes of every upload started, the last one updated while it is in flight.
  const std::vector<std::vector<std::uint8_t>>& Uploads() const { return uploads_; }

 protected:
  void Awake() override;

 private:
  static std::vector<std::uint8_t> CloudBytes(const ICloudSavedData& record);

  SocialSignInStatus currentSocialSignInStatus = SocialSignInStatus::NotInit;
  std::unique_ptr<ICloudSavedData> pendingRecord_;
  bool cloudReady_ = false;
  bool saveInFlight_ = false;
  bool hasSaveStart_ = false;
  Engine::DateTime lastSaveStart_;
  std::vector<std::vector<std::uint8_t>> uploads_;

  static inline CloudDataReceivedEvent cloudDataReceived_;
};
