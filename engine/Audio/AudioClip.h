#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Assets/AssetLoader.h"

namespace Engine {

// A sound in memory: interleaved float samples in [-1, 1] at a sample rate, one or two
// channels. Immutable once made, and shared by every source that plays it. As an asset kind
// its address is a WAV file's path (PCM of 8, 16, 24 or 32 bits, or 32-bit float). A clip read
// from a WAV file checks the whole file at once but converts its samples only when samples()
// is first asked for (a device about to play it), so sounds that never play cost no decoding;
// every property but samples() is known from the start. Any thread.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  // Reads a WAV file's bytes; throws with the reason when they are not one it can play.
  static std::shared_ptr<const AudioClip> DecodeWav(std::string name, const std::string& bytes);
  static AssetLoader<AudioClip> DefaultLoader();

  const std::string& name() const { return name_; }
  // Converts the file's samples on the first call; the reference stays valid with the clip.
  const std::vector<float>& samples() const;
  // Whether the samples are in memory yet.
  bool isDecoded() const { return decoded_.load(std::memory_order_acquire); }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frameCount() const { return frameCount_; }
  // Seconds of sound.
  float length() const { return static_cast<float>(frameCount_) / static_cast<float>(sampleRate_); }

 private:
  struct Encoded;
  AudioClip(std::string name, std::unique_ptr<Encoded> encoded, int sampleRate, int channels, std::size_t frames);

  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frameCount_;
  mutable std::vector<float> samples_;
  // The file's sample data until it is decoded, then null.
  mutable std::unique_ptr<Encoded> encoded_;
  mutable std::mutex decoding_;
  mutable std::atomic<bool> decoded_{false};
};

}  // namespace Engine
