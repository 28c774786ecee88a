#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// Where sound goes: the back end that mixes voices. A voice is one playback of a clip, named
// by an id (0 is none); it ends by itself when an unlooped clip has played out. Calls with an
// id that has ended do nothing. The engine holds one device: a NullAudioDevice until the app
// installs its own. Main thread only.
class AudioDevice {
 public:
  using VoiceId = std::uint64_t;

  virtual ~AudioDevice() = default;

  // Starts the clip from its beginning at a volume in [0, 1].
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // A paused voice keeps its place and goes on from there when unpaused.
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // True from Play until the voice is stopped or has played out; a paused voice counts.
  virtual bool IsActive(VoiceId voice) const = 0;

  static AudioDevice& Current();
  // Replaces the engine's device (voices of the old one are gone with it; null puts a fresh
  // NullAudioDevice in); returns the new one. Install before anything plays: sources keep the
  // ids of their voices.
  static AudioDevice& Install(std::unique_ptr<AudioDevice> device);
};

}  // namespace Engine
