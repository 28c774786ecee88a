#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "DataProxy/GameDataProxy.h"
#include "Framework/Common/AppSettings.h"
#include "Framework/Common/SingletonComponent.h"
#include "Runtime/DateTime.h"
#include "Runtime/Event.h"

namespace Framework {

// Owner of the live player record: it creates the record and its proxy and loads every property
// from the preference store when it comes up, and holds the app settings and the profile
// operations (volumes, first open date, ad-free switches, recent purchase). All game code
// reaches the record through PlayerManager::PlayerData(), which asks this manager.
//
// Its object is kept across scene loads: the record lives as long as the process, unless a
// cloud copy replaces it (SetGameData).
class ProfileManager : public SingletonComponent<ProfileManager> {
 public:
  using ToggledEvent = Engine::Event<bool>;
  using ToggledHandler = ToggledEvent::Handler;
  using Token = ToggledEvent::Token;
  // Sets the music and sound outputs' volumes; the audio manager installs it while it is up.
  using VolumeOutput = std::function<void(float musicVolume, float soundVolume)>;

  ProfileManager() = default;
  // The record is owned here once; a cloned object does not get a second one.
  ProfileManager(const ProfileManager&) = delete;
  ProfileManager& operator=(const ProfileManager&) = delete;
  ~ProfileManager() override;

  // Creates a fresh record, loads it from the store (rebuilding a lost set-up mark of a record
  // that was set up, see GameDataProxy::RebuildSetUpMark) and applies the volumes.
  void LoadProfile();
  bool IsProfileLoaded() const { return profileLoaded_; }

  // The live proxy; loads the profile first when no record is held yet.
  GameDataProxy& GetGameData();
  // Makes `proxy` the live record (a downloaded cloud copy); the old one is dropped.
  void SetGameData(std::unique_ptr<GameDataProxy> proxy);

  // Loads the profile first when its load has not completed. Null when no settings asset exists.
  const AppSettings* GetAppSettings();

  void ApplyVolumes();
  float MusicVolume();
  float SoundVolume();
  void SetMusicVolume(float value);
  void SetSoundVolume(float value);
  static void SetVolumeOutput(VolumeOutput output);

  static Token AddMusicToggled(ToggledHandler handler);
  static void RemoveMusicToggled(Token token);
  static Token AddSoundToggled(ToggledHandler handler);
  static void RemoveSoundToggled(Token token);
  // Invert IsMusic / IsSound and raise the matching event with the new value.
  void ToggleMusic();
  void ToggleSound();

  // The record's first open date as UTC.
  Engine::DateTime FirstOpenDate();

  void SetAdFreeForever(bool value);
  void SetMediaSourceAdFree(bool value);
  bool IsAdFree();
  // A purchase less than the recent-purchase span ago.
  bool HasRecentPurchase();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void HideBannerAds();

  std::optional<AppSettings> appSettings_;
  std::unique_ptr<GameDataProxy> gameData_;
  bool profileLoaded_ = false;

  static inline ToggledEvent musicToggled_;
  static inline ToggledEvent soundToggled_;
  static inline VolumeOutput volumeOutput_;
};

}  // namespace Framework
