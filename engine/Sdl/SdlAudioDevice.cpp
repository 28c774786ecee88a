#include "Sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Audio/AudioClip.h"

namespace Engine {

namespace {

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!HasOutput(SDL_GetNumAudioDevices(0))) {
    const char* driver = SDL_GetCurrentAudioDriver();
    error = std::string("no sound output found (audio driver ") + (driver ? driver : "none") + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(SampleRate, AUDIO_F32SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(ChannelCount);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), channelVoice_(ChannelCount, 0) {}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  for (auto& [clip, sound] : sounds_) Mix_FreeChunk(sound.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = sounds_.find(clip.get());
  if (it != sounds_.end()) return it->second.chunk;
  if (clip->samples().empty() || clip->channels() < 1 || clip->channels() > 2) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    return nullptr;
  }
  const std::size_t bytes = clip->samples().size() * sizeof(float);
  Sound sound;
  sound.clip = clip;
  sound.data.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(sound.data.data(), clip->samples().data(), bytes);
  cvt.len = static_cast<int>(bytes);
  cvt.buf = sound.data.data();
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  sound.data.resize(static_cast<std::size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len));
  sound.chunk = Mix_QuickLoad_RAW(sound.data.data(), static_cast<Uint32>(sound.data.size()));
  if (sound.chunk == nullptr) return nullptr;
  // The chunk points into `data`, whose buffer stays put when the Sound is moved into the map.
  return sounds_.emplace(clip.get(), std::move(sound)).first->second.chunk;
}

AudioDevice::VoiceId SdlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= ChannelCount) return 0;
  Mix_Volume(channel, MixerVolume(volume));
  channelVoice_[static_cast<std::size_t>(channel)] = ++lastId_;
  return lastId_;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (int c = 0; c < ChannelCount; ++c) {
    if (channelVoice_[static_cast<std::size_t>(c)] == voice) return Mix_Playing(c) != 0 ? c : -1;
  }
  return -1;
}

void SdlAudioDevice::Stop(VoiceId voice) {
  const int c = ChannelOf(voice);
  if (c < 0) return;
  Mix_HaltChannel(c);
  channelVoice_[static_cast<std::size_t>(c)] = 0;
}

void SdlAudioDevice::SetPaused(VoiceId voice, bool paused) {
  const int c = ChannelOf(voice);
  if (c < 0) return;
  if (paused) {
    Mix_Pause(c);
  } else {
    Mix_Resume(c);
  }
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int c = ChannelOf(voice);
  if (c >= 0) Mix_Volume(c, MixerVolume(volume));
}

bool SdlAudioDevice::IsActive(VoiceId voice) const { return ChannelOf(voice) >= 0; }

}  // namespace Engine
