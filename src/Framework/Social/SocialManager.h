#pragma once
#include <cstdint>
#include <memory>

#include "Data/ICloudSavedData.h"
#include "Framework/Common/SingletonComponent.h"
#include "Framework/Social/SocialSignInStatus.h"
#include "Framework/Utils/EventSubscriptions.h"
#include "PlayGames/PlayGamesPlatform.h"
#include "Routines/Routine.h"
#include "Runtime/Event.h"

// Sign-in to the games platform and the bridge between the player record and its cloud copy:
// every save of the record asks it to upload (through CloudDataManager), and a downloaded copy
// that wins waits here until the player manager takes it.
//
// Uploads start only once signed in and once the first cloud read is settled (it found nothing,
// or its copy was taken). A first read that fails is tried again after a growing pause (real
// time) and at once when the app returns to the foreground, until it settles. A cloud copy that
// wins while a save runs is handed out like one found at load. Platform answers arrive on the
// main thread.
class SocialManager : public SingletonComponent<SocialManager> {
 public:
  using CloudDataReceivedEvent = Engine::Event<ICloudSavedData*>;
  using Token = CloudDataReceivedEvent::Token;
  using SavedEvent = Engine::Event<>;

  SocialManager() = default;
  // A downloaded copy is owned here once; a cloned object does not get one.
  SocialManager(const SocialManager&) = delete;
  SocialManager& operator=(const SocialManager&) = delete;
  ~SocialManager() override;

  static Token AddCloudDataReceived(CloudDataReceivedEvent::Handler handler);
  static void RemoveCloudDataReceived(Token token);
  static SavedEvent::Token AddCloudDataSaved(SavedEvent::Handler handler) { return cloudDataSaved_.Add(std::move(handler)); }
  static void RemoveCloudDataSaved(SavedEvent::Token token) { cloudDataSaved_.Remove(token); }

  // Activates the platform: Waiting. Throws what the platform throws (the status stays NotInit).
  void Init();
  // Only in Waiting: the silent sign-in.
  void SocialSignInAuto();
  // Not while signed in or signing in: the interactive sign-in (Logging until it answers).
  void SocialSignInManually();
  bool IsSignedIn() const { return currentSocialSignInStatus == SocialSignInStatus::Success; }

  // The downloaded copy, handed out once: null unless signed in and one waits. Runs the
  // record's Save and settles the first cloud read.
  std::unique_ptr<ICloudSavedData> TakeCloudData();
  // False unless signed in and the first read is settled; else stamps the record with the time
  // and hands it to the cloud-save manager (its answer).
  bool SaveToCloud(ICloudSavedData& record, bool force);
  // As SaveToCloud, committing the pending record. No caller in the game yet.
  bool SaveCurrentToCloud(bool force);

  SocialSignInStatus GetSignInStatus() const { return currentSocialSignInStatus; }
  bool IsCloudReady() const { return cloudReady_; }
  // The first cloud read has come back (with or without a copy).
  bool IsFirstReadSettled() const { return firstReadSettled_; }
  int FirstReadAttempts() const { return readAttempts_; }

  // --- the platform's side, as its callbacks drive it (tests call them too) ---
  void SetSignInStatus(SocialSignInStatus status) { currentSocialSignInStatus = status; }
  void OnSignInResult(Sdk::PlayGamesPlatform::SignInResult result);
  // A cloud read finished: with a copy, it waits to be taken; without one, the first read is
  // settled. Listeners hear of it either way.
  void OnCloudDataLoaded(std::unique_ptr<ICloudSavedData> record);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void StartFirstRead();
  void OnFirstReadFailed();
  Engine::Routine RetryAfter(double seconds);

  SocialSignInStatus currentSocialSignInStatus = SocialSignInStatus::NotInit;
  std::unique_ptr<ICloudSavedData> pendingRecord_;
  bool cloudReady_ = false;
  bool firstReadSettled_ = false;
  bool readRunning_ = false;
  int readAttempts_ = 0;
  double nextRetrySeconds_ = 0.0;
  Engine::Coroutine retry_;
  EventSubscriptions subscriptions_;

  static inline CloudDataReceivedEvent cloudDataReceived_;
  static inline SavedEvent cloudDataSaved_;
};
