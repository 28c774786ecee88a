/*
 * Voices are map entries that nothing ticks: whether one still sounds, and where it stands, is
 * worked out from the clock when asked. The read-only queries go through Find, which hides a voice
 * that has played out, though its entry stays in the map until Stop erases it.
 */
#include "Audio/NullAudioDevice.h"

#include <cmath>

#include "Audio/AudioClip.h"
#include "Runtime/Time.h"

namespace Engine {

AudioDevice::VoiceId NullAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  const double now = Time::realtimeSinceStartup();
  played_.push_back({clip->name(), volume, loop, now});
  // Ids are incremented before use, so the first is 1 and 0 can mean no voice.
  voices_[++lastId_] = Voice{clip, volume, loop, false, 0, now};
  return lastId_;
}

void NullAudioDevice::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !IsActive(voice) || it->second.paused == paused) return;
  Voice& v = it->second;
  const double now = Time::realtimeSinceStartup();
  // Banks the stretch since the last start or resume: started at 10, paused at 12, resumed at 15,
  // a voice has 2 + 1 = 3 seconds at 16.
  if (paused) v.played += now - v.resumedAt;
  v.resumedAt = now;
  v.paused = paused;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = volume;
}

double NullAudioDevice::Elapsed(const Voice& v) const {
  return v.played + (v.paused ? 0.0 : Time::realtimeSinceStartup() - v.resumedAt);
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return nullptr;
  const Voice& v = it->second;
  if (!v.loop && Elapsed(v) + Time::Epsilon >= v.clip->length()) return nullptr;
  return &v;
}

bool NullAudioDevice::IsActive(VoiceId voice) const { return Find(voice) != nullptr; }

std::size_t NullAudioDevice::ActiveCount() const {
  std::size_t n = 0;
  for (const auto& [id, v] : voices_) n += IsActive(id) ? 1 : 0;
  return n;
}

float NullAudioDevice::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0.0f;
  const double length = v->clip->length();
  const double t = Elapsed(*v);
  // A looped 2.5 second clip at 6 seconds stands at 1. Zero length is kept from fmod, which would
  // give NaN.
  return static_cast<float>(v->loop && length > 0 ? std::fmod(t, length) : t);
}

float NullAudioDevice::Volume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

bool NullAudioDevice::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->paused;
}

}  // namespace Engine
