#include "Framework/Social/SocialManager.h"

#include <utility>

#include "Data/GameData.h"
#include "Data/GameDataJson.h"
#include "Framework/Utils/TimeUtils.h"

SocialManager::~SocialManager() = default;

void SocialManager::Awake() { DontDestroyOnLoad(gameObject()); }

SocialManager::Token SocialManager::AddCloudDataReceived(CloudDataReceivedEvent::Handler handler) {
  return cloudDataReceived_.Add(std::move(handler));
}

void SocialManager::RemoveCloudDataReceived(Token token) { cloudDataReceived_.Remove(token); }

std::unique_ptr<ICloudSavedData> SocialManager::TakeCloudData() {
  if (currentSocialSignInStatus != SocialSignInStatus::Success || !pendingRecord_) return nullptr;
  pendingRecord_->Save();
  cloudReady_ = true;
  return std::move(pendingRecord_);
}

bool SocialManager::SaveToCloud(ICloudSavedData& record, bool force) {
  if (currentSocialSignInStatus != SocialSignInStatus::Success || !cloudReady_) return false;
  const Engine::DateTime now = TimeUtils::UtcNow();
  record.SetSaveTime(now);
  if (saveInFlight_) {
    // The running upload commits the newest record.
    if (!uploads_.empty()) uploads_.back() = CloudBytes(record);
    return true;
  }
  if (!force && hasSaveStart_ && (now - lastSaveStart_) < Engine::TimeSpan::FromSeconds(UploadThrottleSeconds)) {
    return false;
  }
  lastSaveStart_ = now;
  hasSaveStart_ = true;
  saveInFlight_ = true;
  uploads_.push_back(CloudBytes(record));
  return true;
}

void SocialManager::OnCloudDataLoaded(std::unique_ptr<ICloudSavedData> record) {
  ICloudSavedData* raw = record.get();
  if (record) {
    pendingRecord_ = std::move(record);
  } else {
    cloudReady_ = true;
  }
  cloudDataReceived_.Raise(raw);
}

void SocialManager::OnUploadCommitted() { saveInFlight_ = false; }

std::vector<std::uint8_t> SocialManager::CloudBytes(const ICloudSavedData& record) {
  const auto* data = dynamic_cast<const GameData*>(&record);
  if (!data) return {};
  auto bytes = GameDataJson::ToCloudBytes(*data);
  return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}
