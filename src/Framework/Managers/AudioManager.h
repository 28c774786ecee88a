#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "Audio/AudioSource.h"
#include "Core/Ref.h"
#include "Framework/Common/SingletonComponent.h"

namespace Engine {
class AudioClip;
}

// The game's two audio outputs: the music source (one looped track) and the effects source
// (overlapping one-shots). It obeys the record's music and sound switches and takes the
// record's volumes when it comes up and whenever the profile changes them, and counts the
// one-shots of each clip still sounding, so callers can cap copies. Main thread only.
class AudioManager : public SingletonComponent<AudioManager> {
 public:
  // Set in the scene.
  Engine::Ref<Engine::AudioSource> bgmSource;
  Engine::Ref<Engine::AudioSource> audioSource;

  // Per clip, the one-shots started by PlaySound whose clip length has not yet passed.
  std::map<std::shared_ptr<const Engine::AudioClip>, std::int32_t> PlayingCounts;

  // With music on, the clip plays looped on the music source; with music off, nothing changes.
  void PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip);
  void PauseMusic();
  // A paused track goes on where it stopped.
  void ResumeMusic();
  // The music source's volume only; nothing is stored.
  void SetMusicVolume(float volume);
  // With sound on, one more copy of the clip on the effects source, counted for its length.
  void PlaySound(const std::shared_ptr<const Engine::AudioClip>& clip);
  std::int32_t GetPlayingCount(const std::shared_ptr<const Engine::AudioClip>& clip) const;
  // A looped effect on a source of its own, added to this object; it starts only with sound on
  // and is returned in every case.
  Engine::AudioSource* PlayLoop(const std::shared_ptr<const Engine::AudioClip>& clip);
  void StopLoop(Engine::AudioSource* source);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ApplyVolumes(float music, float sound);
};
