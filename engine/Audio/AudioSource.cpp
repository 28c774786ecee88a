/*
 * Plays one main voice and any number of overlapping one-shots through the current AudioDevice.
 * The source stores only voice ids, and asks the device whether they are still active, since
 * voices end by themselves. Pause, Resume, Stop and SetVolume act on both kinds.
 */
#include "Audio/AudioSource.h"

#include <algorithm>

#include "Audio/AudioClip.h"

namespace Engine {

// Copies settings only: two sources sharing a voice id would stop and pause each other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Script<AudioSource>(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves its playback undisturbed; a different one stops the main
  // voice and waits for Play.
  if (clip == clip_) return;
  AudioDevice::Current().Stop(voice_);
  voice_ = 0;
  paused_ = false;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioDevice& device = AudioDevice::Current();
  device.SetVolume(voice_, volume_);
  for (const OneShot& s : oneShots_) device.SetVolume(s.voice, volume_ * s.scale);
}

void AudioSource::Play() {
  AudioDevice& device = AudioDevice::Current();
  // A paused voice goes on from its place; otherwise Play starts the clip from the beginning, even
  // if it is already playing.
  if (paused_ && device.IsActive(voice_)) {
    Resume();
    return;
  }
  device.Stop(voice_);
  paused_ = false;
  voice_ = clip_ ? device.Play(clip_, volume_, loop_) : 0;
}

void AudioSource::Pause() {
  if (paused_) return;
  AudioDevice& device = AudioDevice::Current();
  // Ended one-shots go first, so they don't make an otherwise silent source count as paused.
  Prune();
  if (!device.IsActive(voice_) && oneShots_.empty()) return;
  paused_ = true;
  device.SetPaused(voice_, true);
  for (const OneShot& s : oneShots_) device.SetPaused(s.voice, true);
}

void AudioSource::Resume() {
  if (!paused_) return;
  paused_ = false;
  AudioDevice& device = AudioDevice::Current();
  device.SetPaused(voice_, false);
  for (const OneShot& s : oneShots_) device.SetPaused(s.voice, false);
}

void AudioSource::Stop() {
  AudioDevice& device = AudioDevice::Current();
  device.Stop(voice_);
  for (const OneShot& s : oneShots_) device.Stop(s.voice);
  voice_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  Prune();
  AudioDevice& device = AudioDevice::Current();
  const float scale = std::max(volumeScale, 0.0f);
  // Volume 0.8 with scale 2 is capped at 1. The scale is stored uncapped, so a later volume of
  // 0.25 gives 0.5.
  AudioDevice::VoiceId voice = device.Play(clip, std::min(volume_ * scale, 1.0f), false);
  if (voice == 0) return;
  oneShots_.push_back({voice, scale});
}

// Looks at the main voice only; one-shots don't count.
bool AudioSource::isPlaying() const { return !paused_ && AudioDevice::Current().IsActive(voice_); }

float AudioSource::clipLength() const { return clip_ ? clip_->length() : 0.0f; }

std::size_t AudioSource::oneShotCount() const {
  const AudioDevice& device = AudioDevice::Current();
  // Counts rather than prunes, because a const method can't shrink the list.
  return static_cast<std::size_t>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return device.IsActive(s.voice); }));
}

void AudioSource::Prune() {
  const AudioDevice& device = AudioDevice::Current();
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return !device.IsActive(s.voice); }),
                  oneShots_.end());
}

}  // namespace Engine
