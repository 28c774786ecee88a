#pragma once
// The engine's AudioDevice on SDL_mixer: each voice plays on a mixer channel. A clip is
// converted once to the mixer's format and kept (with the clip) while the device lives, so
// voices of a clip share its sound. A channel that a newer voice took over no longer belongs
// to the older one, so calls with an ended voice's id do nothing. Open returns null with the
// reason when no audio device can be opened, without asking a driver that lists no output at
// all to open one (the sound library would print its errors): the caller keeps the null
// device. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioDevice.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  // Mixer channels: the most voices that sound at once; a Play beyond them starts nothing.
  static constexpr int ChannelCount = 32;
  static constexpr int SampleRate = 44100;

  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  // Whether to open the driver's default output, from the number of outputs it lists: none
  // means no sound card; a driver that cannot list them (a negative count) is tried.
  static bool HasOutput(int listedOutputs) { return listedOutputs != 0; }
  ~SdlAudioDevice() override;

  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsActive(VoiceId voice) const override;

 private:
  struct Sound {
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::uint8_t> data;  // the clip in the mixer's format
    Mix_Chunk* chunk = nullptr;
  };
  SdlAudioDevice(int frequency, std::uint16_t format, int channels);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  // The mixer channel of a voice that still has one; -1 when it has ended.
  int ChannelOf(VoiceId voice) const;

  int frequency_;
  std::uint16_t format_;
  int channels_;
  std::map<const AudioClip*, Sound> sounds_;
  std::vector<VoiceId> channelVoice_;  // per mixer channel: the last voice started on it
  VoiceId lastId_ = 0;
};

}  // namespace Engine
