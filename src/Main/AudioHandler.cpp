/*
 * Loads the sound clips into the handler's fields and passes music and effect requests on to the
 * audio manager. A single table pairs names with fields, and both the loading and the list of
 * names walk it. Work that finishes later, a load or a delayed effect, holds a Ref to the handler
 * and does nothing to it once it is gone.
 */
#include "Main/AudioHandler.h"

#include <string>

#include "Assets/AssetStore.h"
#include "Framework/Common/ContentPaths.h"
#include "Framework/Managers/AudioManager.h"
#include "Framework/Utils/SystemUtils.h"

namespace {

struct CatalogueEntry {
  const char* name;
  AudioHandler::Clip AudioHandler::* field;
};

// The name forms the content address and the member pointer says where the clip lands, so a new
// sound needs its field and one row here.
constexpr CatalogueEntry kCatalogue[] = {
    {"mainBgm", &AudioHandler::mainBgm},         {"battleBgm", &AudioHandler::battleBgm},
    {"buttonClick", &AudioHandler::buttonClick}, {"openBox", &AudioHandler::openBox},
    {"heroLevelUp", &AudioHandler::heroLevelUp}, {"equipUpgrade", &AudioHandler::equipUpgrade},
    {"talentLottery", &AudioHandler::talentLottery}, {"itemPurchase", &AudioHandler::itemPurchase},
    {"itemReceive", &AudioHandler::itemReceive}, {"claw", &AudioHandler::claw},
    {"win", &AudioHandler::win},                 {"lose", &AudioHandler::lose},
    {"rvCountdown", &AudioHandler::rvCountdown},
};

bool SoundOn() { return Framework::ProfileManager::Instance()->GetGameData().IsSound(); }

}  // namespace

void AudioHandler::LoadClips() {
  Engine::Ref<AudioHandler> self(this);
  for (const CatalogueEntry& entry : kCatalogue) {
    // Clips already set are passed over, so a repeated call asks only for those still unset.
    if (this->*entry.field) continue;
    const std::string address = ContentPaths::SoundPath(entry.name);
    // On its own behalf: the clips stay claimed while the handler lives.
    Engine::AssetStore::Load<Engine::AudioClip>(this, address, [self, address, field = entry.field](Clip clip) {
      if (!clip) DebugUtils::LogError("The sound could not be loaded: " + address);
      // A failed load leaves the field as it is, and so does one that ends after the handler went.
      if (AudioHandler* handler = self.Get(); handler && clip) handler->*field = clip;
    });
  }
}

std::vector<std::string> AudioHandler::ClipNames() {
  std::vector<std::string> names;
  for (const CatalogueEntry& entry : kCatalogue) names.emplace_back(entry.name);
  return names;
}

void AudioHandler::OnEnable() {
  musicToggled_ = Framework::ProfileManager::AddMusicToggled([this](bool on) { ApplyMusicToggle(on); });
}

void AudioHandler::OnDisable() {
  // The token is set back to 0 afterwards, so a second disable removes nothing.
  if (musicToggled_ != 0) Framework::ProfileManager::RemoveMusicToggled(musicToggled_);
  musicToggled_ = 0;
}

void AudioHandler::SetMusic(BgmType type) {
  // The type is remembered, not the track: after None has paused the music, asking for Battle
  // differs from the current type and calls PlayMusic again.
  if (type == CurrentBgm) return;
  CurrentBgm = type;
  AudioManager* audio = AudioManager::Instance();
  switch (type) {
    case BgmType::Battle:
      audio->PlayMusic(battleBgm);
      break;
    case BgmType::Main:
      audio->PlayMusic(mainBgm);
      break;
    default:
      audio->PauseMusic();
      break;
  }
}

void AudioHandler::PlaySound(const Clip& clip, std::int32_t maxConcurrent, float delay) {
  // With sound off the request is dropped here, before a delay is started, so switching sound on
  // during the wait does not bring it back.
  if (!SoundOn()) return;
  if (delay <= 0.0f) {
    PlayLimited(clip, maxConcurrent);
    return;
  }
  Engine::Ref<AudioHandler> self(this);
  SystemUtils::DelayCall(
      [self, clip, maxConcurrent] {
        if (AudioHandler* handler = self.Get()) handler->PlayLimited(clip, maxConcurrent);
      },
      delay);
}

// A cap of -1 means none, so quick clicks may overlap.
void AudioHandler::PlayClickSound() { PlaySound(buttonClick, -1, 0.0f); }

void AudioHandler::ApplyMusicToggle(bool on) {
  if (on) {
    AudioManager::Instance()->ResumeMusic();
  } else {
    AudioManager::Instance()->PauseMusic();
  }
}

void AudioHandler::PlayLimited(const Clip& clip, std::int32_t maxConcurrent) {
  AudioManager* audio = AudioManager::Instance();
  // The manager reads the sound switch again, so a delayed effect is dropped once sound is off.
  if (maxConcurrent <= 0 || audio->GetPlayingCount(clip) < maxConcurrent) audio->PlaySound(clip);
}
