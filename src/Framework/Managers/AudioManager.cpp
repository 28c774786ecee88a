/*
 * Plays music and effects through two scene sources and keeps their volumes equal to the
 * profile's. Awake registers a volume callback and then pulls the current volumes, so neither a
 * later nor an earlier profile load is missed. The record's switches are asked when a sound
 * starts, not while it plays.
 */
#include "Framework/Managers/AudioManager.h"

#include "Audio/AudioClip.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Utils/SystemUtils.h"

namespace {

GameDataProxy& Record() { return Framework::ProfileManager::Instance()->GetGameData(); }

}  // namespace

void AudioManager::Awake() {
  // The profile sets the volumes itself when it loads later, so the order of coming up is free.
  Framework::ProfileManager::SetVolumeOutput([](float music, float sound) {
    // The instance is looked up on each call instead of capturing this, so a call without a live
    // manager does nothing.
    if (AudioManager* manager = AudioManager::ExistingInstance()) manager->ApplyVolumes(music, sound);
  });
  // A profile placed in the scene counts even when nobody has asked for it yet: it may have
  // loaded before this output existed.
  if (Framework::ProfileManager* profile = Framework::ProfileManager::ExistingInstance()) {
    ApplyVolumes(profile->MusicVolume(), profile->SoundVolume());
  }
}

void AudioManager::OnDestroy() { Framework::ProfileManager::SetVolumeOutput(nullptr); }

void AudioManager::ApplyVolumes(float music, float sound) {
  if (bgmSource) bgmSource->SetVolume(music);
  if (audioSource) audioSource->SetVolume(sound);
}

void AudioManager::PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) {
  if (!Record().IsMusic() || !bgmSource) return;
  bgmSource->SetClip(clip);
  bgmSource->SetLoop(true);
  bgmSource->Play();
}

void AudioManager::PauseMusic() {
  if (bgmSource && bgmSource->isPlaying()) bgmSource->Pause();
}

void AudioManager::ResumeMusic() {
  if (bgmSource && !bgmSource->isPlaying()) bgmSource->Play();
}

void AudioManager::SetMusicVolume(float volume) {
  if (bgmSource) bgmSource->SetVolume(volume);
}

void AudioManager::PlaySound(const std::shared_ptr<const Engine::AudioClip>& clip) {
  if (!Record().IsSound() || !audioSource || !clip) return;
  audioSource->PlayOneShot(clip);
  // Every copy adds one and takes one off after the clip's length: a 2-second clip started at 0 s
  // and 1 s counts 2 until 2 s, then 1, and 0 from 3 s. The Ref lets the delayed call find out
  // that the manager is gone.
  ++PlayingCounts[clip];
  Engine::Ref<AudioManager> self(this);
  SystemUtils::DelayCall(
      [self, clip] {
        if (AudioManager* manager = self.Get()) --manager->PlayingCounts[clip];
      },
      clip->length());
}

std::int32_t AudioManager::GetPlayingCount(const std::shared_ptr<const Engine::AudioClip>& clip) const {
  // Uses find rather than operator[], so asking about a clip that was never played adds no entry.
  auto found = PlayingCounts.find(clip);
  return found == PlayingCounts.end() ? 0 : found->second;
}

// With sound off the caller still gets a source, silent and without a clip. Each call adds a
// component to this object, so each result needs its own StopLoop, which destroys it. The volume
// is copied once, at the start.
Engine::AudioSource* AudioManager::PlayLoop(const std::shared_ptr<const Engine::AudioClip>& clip) {
  Engine::AudioSource* source = gameObject()->AddComponent<Engine::AudioSource>();
  if (Record().IsSound()) {
    if (audioSource) source->SetVolume(audioSource->volume());
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
  }
  return source;
}

void AudioManager::StopLoop(Engine::AudioSource* source) {
  Engine::Ref<Engine::AudioSource> live(source);
  if (!live) return;
  if (live->isPlaying()) live->Stop();
  Destroy(live.Get());
}
