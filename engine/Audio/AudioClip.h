#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Assets/AssetLoader.h"

namespace Engine {

// A sound in memory: interleaved float samples in [-1, 1] at a sample rate, one or two
// channels. Immutable once made, and shared by every source that plays it. As an asset kind
// its address is a WAV file's path (PCM of 8, 16, 24 or 32 bits, or 32-bit float).
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

  // Decodes a WAV file's bytes; throws with the reason when they are not one.
  static std::shared_ptr<const AudioClip> DecodeWav(std::string name, const std::string& bytes);
  static AssetLoader<AudioClip> DefaultLoader();

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Seconds of sound.
  float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  int channels_;
};

}  // namespace Engine
