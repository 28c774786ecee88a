#pragma once
#include <map>
#include <string>
#include <vector>

#include "Audio/AudioDevice.h"

namespace Engine {

// The device of tests and headless runs: it plays nothing, records every Play, and moves each
// voice along the engine's unscaled clock (Time::realtimeSinceStartup), so a clip plays out
// after its length of stepped frames and a paused voice stands still.
class NullAudioDevice final : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    float volume;
    bool loop;
    double at;  // the engine clock when it started
  };

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsActive(VoiceId voice) const override;

  // Every Play so far, in order.
  const std::vector<Played>& played() const { return played_; }
  // The voices still active.
  std::size_t ActiveCount() const;
  // Seconds into its clip (wrapped for a looped voice); 0 for an ended voice.
  float Position(VoiceId voice) const;
  float Volume(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
    bool paused = false;
    double played = 0;       // seconds played before the last resume
    double resumedAt = 0;    // the clock at the last start or resume
  };
  double Elapsed(const Voice& v) const;
  const Voice* Find(VoiceId voice) const;

  std::map<VoiceId, Voice> voices_;
  std::vector<Played> played_;
  VoiceId lastId_ = 0;
};

}  // namespace Engine
