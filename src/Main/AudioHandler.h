#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Framework/Common/SingletonComponent.h"
#include "Framework/Managers/ProfileManager.h"
#include "Main/BgmType.h"

// The game's clip catalogue and its sound calls: it switches the music by BgmType (a repeated
// type does not restart the track) and plays effects through the audio manager, with an
// optional cap on copies sounding at once and an optional delay, after which the sound switch
// is read again. While enabled it follows the profile's music switch, starts the menu music
// when the menu scene has loaded and plays the buttons' click sounds. Main thread only.
class AudioHandler : public SingletonComponent<AudioHandler> {
 public:
  using Clip = std::shared_ptr<const Engine::AudioClip>;

  Clip mainBgm;
  Clip battleBgm;
  Clip buttonClick;
  Clip openBox;
  Clip heroLevelUp;
  Clip equipUpgrade;
  Clip talentLottery;
  Clip itemPurchase;
  Clip itemReceive;
  Clip claw;
  Clip win;
  Clip lose;
  Clip rvCountdown;

  BgmType CurrentBgm = BgmType::None;

  // Loads every catalogue clip that is not set from the content, by its field name; a clip
  // that is missing stays unset and is reported.
  void LoadClips();

  // Every catalogue clip's field name, in catalogue order: the sounds the game loads, which the
  // content must ship.
  static std::vector<std::string> ClipNames();

  void SetMusic(BgmType type);
  // maxConcurrent <= 0 is no cap; delay <= 0 plays at once.
  void PlaySound(const Clip& clip, std::int32_t maxConcurrent = -1, float delay = 0.0f);
  // The click of every button.
  void PlayClickSound();
  void ApplyMusicToggle(bool on);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayLimited(const Clip& clip, std::int32_t maxConcurrent);

  Framework::ProfileManager::Token musicToggled_ = 0;  // 0: not subscribed
};
