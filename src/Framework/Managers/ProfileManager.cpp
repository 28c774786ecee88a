/*
 * Keeps one GameDataProxy and passes the reads and writes of volumes, toggles, dates and ad-free
 * flags through GetGameData, which loads the record on first use, so a caller need not wait for
 * Awake. Volume changes go into the record first and then to the installed output; toggles do the
 * same and then raise their event. The output and both events are static, so they can be set up
 * before a manager exists and stay across a reload of the record.
 */
#include "Framework/Managers/ProfileManager.h"

#include <utility>

#include "Data/GameData.h"
#include "Framework/Common/BaseConstants.h"
#include "Framework/HapticFeedback/HapticFeedbackGenerator.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Social/SocialManager.h"
#include "Framework/Utils/TimeUtils.h"

namespace Framework {


ProfileManager::~ProfileManager() = default;

void ProfileManager::Awake() {
  DontDestroyOnLoad(gameObject());
  // Every persist of the record offers it to the cloud copy. Without the social manager up
  // nobody is signed in, which refuses the upload just the same.
  GameDataProxy::SetCloudSaveHook([](GameData& data, bool isForce) {
    SocialManager* social = SocialManager::ExistingInstance();
    return social && social->SaveToCloud(data, isForce);
  });
  LoadProfile();
}

void ProfileManager::OnEnable() { HapticFeedbackGenerator::Initialize(); }

void ProfileManager::OnDisable() { HapticFeedbackGenerator::Release(); }

void ProfileManager::LoadProfile() {
  // Settings are read only while none are held: a second LoadProfile replaces the record but keeps
  // the settings, and a load that found none is tried again.
  if (!appSettings_) appSettings_ = AppSettings::Load();
  // The old proxy dies here, so a reference taken earlier from GetGameData must not be used after
  // a reload.
  gameData_ = std::make_unique<GameDataProxy>(std::make_unique<GameData>());
  gameData_->LoadAll();
  // One damaged entry (the mark's) must not pass the record for a new player's.
  gameData_->RebuildSetUpMark();
  profileLoaded_ = true;
  ApplyVolumes();
}

// Since LoadProfile sets gameData_ before it calls LoadAll, a call that arrives during the load
// gets the record being filled instead of starting a second load.
GameDataProxy& ProfileManager::GetGameData() {
  if (!gameData_) LoadProfile();
  return *gameData_;
}

// A null proxy is ignored, which keeps the current record live. Otherwise the old proxy is
// destroyed, and references to it end with it.
void ProfileManager::SetGameData(std::unique_ptr<GameDataProxy> proxy) {
  if (!proxy) return;
  gameData_ = std::move(proxy);
}

const AppSettings* ProfileManager::GetAppSettings() {
  if (!profileLoaded_) LoadProfile();
  return appSettings_ ? &*appSettings_ : nullptr;
}

// Reads gameData_ directly, not through GetGameData: LoadProfile calls this, and applying volumes
// must not start a load of its own.
void ProfileManager::ApplyVolumes() {
  if (!volumeOutput_ || !gameData_) return;
  volumeOutput_(gameData_->MusicVolume(), gameData_->SoundVolume());
}

float ProfileManager::MusicVolume() { return GetGameData().MusicVolume(); }
float ProfileManager::SoundVolume() { return GetGameData().SoundVolume(); }

// The output gets the volume read back from the record, not `value`, so the two cannot differ.
void ProfileManager::SetMusicVolume(float value) {
  GetGameData().SetMusicVolume(value);
  ApplyVolumes();
}

void ProfileManager::SetSoundVolume(float value) {
  GetGameData().SetSoundVolume(value);
  ApplyVolumes();
}

// An empty function removes the output. A new one is first called at the next ApplyVolumes.
void ProfileManager::SetVolumeOutput(VolumeOutput output) { volumeOutput_ = std::move(output); }

ProfileManager::Token ProfileManager::AddMusicToggled(ToggledHandler handler) { return musicToggled_.Add(std::move(handler)); }
void ProfileManager::RemoveMusicToggled(Token token) { musicToggled_.Remove(token); }
ProfileManager::Token ProfileManager::AddSoundToggled(ToggledHandler handler) { return soundToggled_.Add(std::move(handler)); }
void ProfileManager::RemoveSoundToggled(Token token) { soundToggled_.Remove(token); }

void ProfileManager::ToggleMusic() {
  auto& data = GetGameData();
  data.SetIsMusic(!data.IsMusic());
  musicToggled_.Raise(data.IsMusic());
}

void ProfileManager::ToggleSound() {
  auto& data = GetGameData();
  data.SetIsSound(!data.IsSound());
  soundToggled_.Raise(data.IsSound());
}

Engine::DateTime ProfileManager::FirstOpenDate() {
  const Engine::DateTime stored = GetGameData().FirstOpenDate();
  return stored.Kind() == Engine::DateTimeKind::Utc ? stored : stored.ToUniversalTime();
}

// Without the ad manager up no banner or MREC is shown, so there is nothing to hide.
void ProfileManager::HideBannerAds() {
  AdManager* ads = AdManager::ExistingInstance();
  if (!ads) return;
  ads->HideBanners();
  ads->HideMrecs();
}

// Switching this off only changes the record; nothing here brings a hidden banner back.
void ProfileManager::SetAdFreeForever(bool value) {
  GetGameData().SetIsUserAdFreeForever(value);
  if (value) HideBannerAds();
}

void ProfileManager::SetMediaSourceAdFree(bool value) {
  GetGameData().SetIsMediaSourceAdFree(value);
  HideBannerAds();
}

// One flag is enough, so clearing one leaves the player ad-free while another is still set.
bool ProfileManager::IsAdFree() {
  const auto& data = GetGameData();
  return data.IsUserAdFreeForever() || data.IsUserAdFreeSubscription() || data.IsMediaSourceAdFree();
}

bool ProfileManager::HasRecentPurchase() {
  const Engine::DateTime last = GetGameData().PrevPurchaseTime();
  // MinValue stands for no purchase at all and must not enter the subtraction below.
  if (last == Engine::DateTime::MinValue()) return false;
  return TimeUtils::UtcNow() - last < BaseConstants::RecentPurchaseSpan();
}

}  // namespace Framework
