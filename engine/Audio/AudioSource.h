#pragma once
#include <memory>
#include <vector>

#include "Audio/AudioDevice.h"
#include "Core/Script.h"

namespace Engine {

class AudioClip;

// Plays sound through the engine's audio device: one main voice (the clip, looped or not: the
// music, a looped effect) and any number of overlapping one-shots at the source's volume. Play
// on a paused source goes on where it stopped; on any other it starts the clip anew. Pause,
// Resume and Stop also take the one-shots; a volume change reaches every voice. Disabling or
// destroying the source stops it. A clone copies the clip, loop and volume, not the voices.
class AudioSource : public Script<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A new clip stops the main voice.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  // Clamped to [0, 1].
  void SetVolume(float volume);

  void Play();
  void Pause();
  // Unpauses; nothing when not paused.
  void Resume();
  void Stop();
  // The clip once more, over whatever plays, at volume() times `volumeScale`.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

  // The main voice is playing (not paused, not played out).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds of the current clip; 0 without one.
  float clipLength() const;
  // The one-shots still sounding.
  std::size_t oneShotCount() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    AudioDevice::VoiceId voice;
    float scale;
  };
  void Prune();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  AudioDevice::VoiceId voice_ = 0;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace Engine
