/*
 * Drives sign-in, the first cloud read with its retries, and the gate in front of uploads. A
 * successful sign-in starts the read; its outcome comes back through the CloudDataManager events
 * subscribed in OnEnable and either settles the read or schedules another try. A downloaded record
 * is parked in pendingRecord_, and cloudReady_ stays unset by that read until TakeCloudData hands
 * the record out. Callbacks hold a Ref instead of a bare pointer, so a late answer finds null once
 * the manager is gone.
 */
#include "Framework/Social/SocialManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Core/Ref.h"
#include "Framework/Managers/ServiceSettings.h"
#include "Framework/Social/CloudDataManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TimeUtils.h"

SocialManager::~SocialManager() = default;

void SocialManager::Awake() { DontDestroyOnLoad(gameObject()); }

void SocialManager::OnEnable() {
  Engine::Ref<SocialManager> self(this);
  // The event's pointer argument is ignored: ownership comes from TakeLoaded, which is moved into
  // OnCloudDataLoaded.
  subscriptions_.Keep(CloudDataManager::AddCloudDataLoaded([self](ICloudSavedData*) {
    SocialManager* manager = self.Get();
    CloudDataManager* cloud = CloudDataManager::ExistingInstance();
    if (!manager || !cloud) return;
    // A copy that won while saving is applied like one found at load; the save that found it
    // committed nothing over it.
    cloud->ClearNeedCover();
    manager->OnCloudDataLoaded(cloud->TakeLoaded());
  }), &CloudDataManager::RemoveCloudDataLoaded);
  subscriptions_.Keep(CloudDataManager::AddCloudDataSaved([] {
    DebugUtils::Log("SocialManager: cloud copy saved");
    cloudDataSaved_.Raise();
  }), &CloudDataManager::RemoveCloudDataSaved);
  subscriptions_.Keep(CloudDataManager::AddCloudLoadFailed([self] {
    if (SocialManager* manager = self.Get()) manager->OnFirstReadFailed();
  }), &CloudDataManager::RemoveCloudLoadFailed);
}

void SocialManager::OnDisable() { subscriptions_.Clear(); }

SocialManager::Token SocialManager::AddCloudDataReceived(CloudDataReceivedEvent::Handler handler) {
  return cloudDataReceived_.Add(std::move(handler));
}

void SocialManager::RemoveCloudDataReceived(Token token) { cloudDataReceived_.Remove(token); }

void SocialManager::Init() {
  // Activation comes first, so an exception leaves the status as it was and SocialSignInAuto then
  // does nothing.
  Sdk::PlayGamesPlatform::Get().Activate();
  currentSocialSignInStatus = SocialSignInStatus::Waiting;
}

void SocialManager::SocialSignInAuto() {
  if (currentSocialSignInStatus != SocialSignInStatus::Waiting) return;
  Engine::Ref<SocialManager> self(this);
  try {
    Sdk::PlayGamesPlatform::Get().Authenticate(false, [self](Sdk::PlayGamesPlatform::SignInResult result) {
      if (SocialManager* manager = self.Get()) manager->OnSignInResult(result);
    });
  } catch (const std::exception& e) {
    // The status is still Waiting after a throw here, so a manual sign-in remains possible.
    DebugUtils::LogException(e);
  }
}

void SocialManager::SocialSignInManually() {
  if (currentSocialSignInStatus == SocialSignInStatus::Success || currentSocialSignInStatus == SocialSignInStatus::Logging) return;
  currentSocialSignInStatus = SocialSignInStatus::Logging;
  Engine::Ref<SocialManager> self(this);
  try {
    Sdk::PlayGamesPlatform::Get().Authenticate(true, [self](Sdk::PlayGamesPlatform::SignInResult result) {
      if (SocialManager* manager = self.Get()) manager->OnSignInResult(result);
    });
  } catch (const std::exception& e) {
    DebugUtils::LogException(e);
  }
}

void SocialManager::OnSignInResult(Sdk::PlayGamesPlatform::SignInResult result) {
  if (result != Sdk::PlayGamesPlatform::SignInResult::Success) {
    currentSocialSignInStatus = SocialSignInStatus::Failed;
    DebugUtils::LogError(result == Sdk::PlayGamesPlatform::SignInResult::Canceled ? "SocialManager: sign-in canceled"
                                                                                    : "SocialManager: sign-in failed");
    return;
  }
  currentSocialSignInStatus = SocialSignInStatus::Success;
  DebugUtils::Log("SocialManager: signed in");
  StartFirstRead();
}

void SocialManager::StartFirstRead() {
  // One read at a time. Sign-in, the retry timer and the return to the foreground can all lead
  // here, and a pending timer is cancelled so that it does not start a second read later.
  if (readRunning_) return;
  if (retry_) {
    StopCoroutine(retry_);
    retry_ = {};
  }
  ++readAttempts_;
  CloudDataManager* cloud = CloudDataManager::ExistingInstance();
  readRunning_ = cloud && cloud->LoadFromCloud();
  // A read that cannot even start takes the same retry path as one that fails later through the
  // event.
  if (!readRunning_) OnFirstReadFailed();
}

void SocialManager::OnFirstReadFailed() {
  readRunning_ = false;
  // A set retry_ means a pause is already running; a second failure must neither double the pause
  // again nor start another timer. While signed out nothing is scheduled, as the next successful
  // sign-in starts a read itself.
  if (firstReadSettled_ || !IsSignedIn() || retry_) return;
  const auto& settings = ServiceSettings::Get();
  // With settings of 5 and 60 seconds the pauses would run 5, 10, 20, 40, 60, 60. Zero means no
  // failure since the last settled read, so the base pause applies.
  nextRetrySeconds_ = nextRetrySeconds_ <= 0.0 ? settings.CloudReadRetrySeconds
                                               : std::min(nextRetrySeconds_ * 2.0, settings.CloudReadRetryMaxSeconds);
  DebugUtils::LogWarning("SocialManager: the first cloud read failed; trying again later");
  retry_ = StartCoroutine(RetryAfter(nextRetrySeconds_));
}

Engine::Routine SocialManager::RetryAfter(double seconds) {
  co_await Engine::WaitForSecondsRealtime(static_cast<float>(seconds));
  // Cleared before StartFirstRead, which would otherwise stop the coroutine it is being called
  // from. It is also cleared when no read follows, since a stale handle would block later retries
  // in OnFirstReadFailed.
  retry_ = {};
  if (!firstReadSettled_ && IsSignedIn()) StartFirstRead();
}

void SocialManager::OnApplicationPause(bool paused) {
  // Back in the foreground the network is likely back too: an unsettled first read goes at once.
  if (paused || firstReadSettled_ || !IsSignedIn() || readRunning_) return;
  StartFirstRead();
}

std::unique_ptr<ICloudSavedData> SocialManager::TakeCloudData() {
  if (!IsSignedIn() || !pendingRecord_) return nullptr;
  // Save runs before cloudReady_ is set, so during the first take an upload requested from within
  // Save is turned down by SaveToCloud instead of sending the copy straight back.
  pendingRecord_->Save();
  cloudReady_ = true;
  return std::move(pendingRecord_);
}

bool SocialManager::SaveToCloud(ICloudSavedData& record, bool force) {
  if (!IsSignedIn() || !cloudReady_) return false;
  // Stamped only after the gate, so a save refused there leaves the record's time untouched.
  record.SetSaveTime(TimeUtils::UtcNow());
  CloudDataManager* cloud = CloudDataManager::ExistingInstance();
  return cloud && cloud->SaveToCloud(&record, force);
}

bool SocialManager::SaveCurrentToCloud(bool force) {
  if (!IsSignedIn() || !cloudReady_) return false;
  CloudDataManager* cloud = CloudDataManager::ExistingInstance();
  return cloud && cloud->SaveToCloud(nullptr, force);
}

void SocialManager::OnCloudDataLoaded(std::unique_ptr<ICloudSavedData> record) {
  // Taken before the move below, which empties record; listeners still need the address.
  ICloudSavedData* raw = record.get();
  readRunning_ = false;
  firstReadSettled_ = true;
  nextRetrySeconds_ = 0.0;
  if (retry_) {
    StopCoroutine(retry_);
    retry_ = {};
  }
  if (record) {
    // Uploads are not enabled here, because the local record could overwrite the cloud copy before
    // anyone has taken it.
    pendingRecord_ = std::move(record);
  } else {
    cloudReady_ = true;
  }
  // Raised last, so a listener may call TakeCloudData from inside its handler and find the record
  // in place.
  cloudDataReceived_.Raise(raw);
}
