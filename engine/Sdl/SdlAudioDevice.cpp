/*
 * Plays clips through SDL_mixer, whose functions are looked up at run time. Open starts the audio
 * subsystem and the mixer and passes the mixer's real format to the device; ChunkFor converts each
 * clip to that format and caches the result. Play starts a chunk on a channel and notes the new
 * voice id in channelVoice_, and the other voice calls find their channel again through ChannelOf.
 */
#include "Sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Audio/AudioClip.h"

namespace Engine {

namespace {

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: Mix_Volume
// takes a negative volume as a query and changes nothing.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// SDL_mixer (and the decoders and synthesiser it pulls in) is opened when a device is, not at
// every start of a program that links the back ends: headless runs never open one.
#define MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudio)         \
  X(Mix_QuerySpec)         \
  X(Mix_AllocateChannels)  \
  X(Mix_HaltChannel)       \
  X(Mix_FreeChunk)         \
  X(Mix_CloseAudio)        \
  X(Mix_QuickLoad_RAW)     \
  X(Mix_PlayChannel)       \
  X(Mix_Playing)           \
  X(Mix_Volume)            \
  X(Mix_Pause)             \
  X(Mix_Resume)

struct Mixer {
// decltype takes each pointer's type from the SDL_mixer header without using the function, so no
// link to the library is needed.
#define MIXER_POINTER(name) decltype(&::name) name = nullptr;
  MIXER_FUNCTIONS(MIXER_POINTER)
#undef MIXER_POINTER
  std::string error;  // why the library is not there; empty when it is
};

// Loaded once, kept for the life of the process.
const Mixer& Mix() {
  // The result is kept even when loading fails, so a later Open reports the same error without
  // trying again.
  static const Mixer mixer = [] {
    Mixer m;
    void* library = dlopen(CLAWRUN_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      m.error = std::string("cannot load ") + CLAWRUN_MIXER_LIBRARY + ": " + (why ? why : "unknown error");
      return m;
    }
#define MIXER_BIND(name)                                                  \
  m.name = reinterpret_cast<decltype(m.name)>(dlsym(library, #name));     \
  if (!m.name && m.error.empty()) m.error = CLAWRUN_MIXER_LIBRARY " lacks " #name;
    // The error names the first function that is missing. One missing function then clears
    // Mix_OpenAudio, the only pointer Open tests, so a partly bound library counts as no library.
    MIXER_FUNCTIONS(MIXER_BIND)
#undef MIXER_BIND
    if (!m.error.empty()) m.Mix_OpenAudio = nullptr;
    return m;
  }();
  return mixer;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  const Mixer& mix = Mix();
  if (!mix.Mix_OpenAudio) {
    error = mix.error;
    return nullptr;
  }
  // From here on, each failure has to give the subsystem back with SDL_QuitSubSystem; on success
  // the destructor does it.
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
  // Asks for stereo float samples in buffers of 1024 frames, about 23 ms at 44100 Hz.
  if (Mix().Mix_OpenAudio(SampleRate, AUDIO_F32SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The mixer may have opened with another rate or channel count than was asked for, so clips are
  // converted to what it reports here.
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix().Mix_QuerySpec(&frequency, &format, &channels);
  Mix().Mix_AllocateChannels(ChannelCount);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), channelVoice_(ChannelCount, 0) {}

SdlAudioDevice::~SdlAudioDevice() {
  // The order matters: channels stop before their chunks are freed, and chunks go before the mixer
  // closes. Freeing a quick-loaded chunk leaves its samples alone; they belong to Sound::data and
  // go with the map.
  Mix().Mix_HaltChannel(-1);
  for (auto& [clip, sound] : sounds_) Mix().Mix_FreeChunk(sound.chunk);
  Mix().Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  // The key is the clip's address. It stays unique because the cached Sound holds the clip alive,
  // so no other clip can take that address. Failures are not cached, and a rejected clip is tried
  // again at the next Play.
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
  // SDL_ConvertAudio works in place and may grow the data on the way, so the buffer needs len_mult
  // times the source size, not just room for the final result.
  sound.data.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(sound.data.data(), clip->samples().data(), bytes);
  cvt.len = static_cast<int>(bytes);
  cvt.buf = sound.data.data();
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // Trims the buffer to the converted length before the chunk takes its pointer and size.
  // Shrinking a vector does not move its storage.
  sound.data.resize(static_cast<std::size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len));
  sound.chunk = Mix().Mix_QuickLoad_RAW(sound.data.data(), static_cast<Uint32>(sound.data.size()));
  if (sound.chunk == nullptr) return nullptr;
  // The chunk points into `data`, whose buffer stays put when the Sound is moved into the map.
  return sounds_.emplace(clip.get(), std::move(sound)).first->second.chunk;
}

AudioDevice::VoiceId SdlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return 0;
  // Channel -1 asks for any free channel, and the call returns -1 when there is none. A loop count
  // of -1 repeats without end, and 0 plays once.
  const int channel = Mix().Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= ChannelCount) return 0;
  // A channel keeps its volume from the voice before, so each Play has to set it.
  Mix().Mix_Volume(channel, MixerVolume(volume));
  // Overwriting the slot retires the id of the voice that had this channel. Ids start at 1, which
  // leaves 0 to mean no voice.
  channelVoice_[static_cast<std::size_t>(channel)] = ++lastId_;
  return lastId_;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (int c = 0; c < ChannelCount; ++c) {
    // A slot keeps its id after a sound ends by itself, so only Mix_Playing tells whether the
    // voice is over. It also counts a paused channel as playing, so a paused voice stays active
    // and can be resumed.
    if (channelVoice_[static_cast<std::size_t>(c)] == voice) return Mix().Mix_Playing(c) != 0 ? c : -1;
  }
  return -1;
}

void SdlAudioDevice::Stop(VoiceId voice) {
  const int c = ChannelOf(voice);
  if (c < 0) return;
  Mix().Mix_HaltChannel(c);
  channelVoice_[static_cast<std::size_t>(c)] = 0;
}

void SdlAudioDevice::SetPaused(VoiceId voice, bool paused) {
  const int c = ChannelOf(voice);
  if (c < 0) return;
  if (paused) {
    Mix().Mix_Pause(c);
  } else {
    Mix().Mix_Resume(c);
  }
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int c = ChannelOf(voice);
  if (c >= 0) Mix().Mix_Volume(c, MixerVolume(volume));
}

bool SdlAudioDevice::IsActive(VoiceId voice) const { return ChannelOf(voice) >= 0; }

}  // namespace Engine
