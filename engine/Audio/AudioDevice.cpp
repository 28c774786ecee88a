/*
 * Owns the engine's single audio device, a silent default created on first use, so Current has one
 * to return even before Install.
 */
#include "Audio/AudioDevice.h"

#include "Audio/NullAudioDevice.h"

namespace Engine {

namespace {

std::unique_ptr<AudioDevice>& Slot() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
  return device;
}

}  // namespace

AudioDevice& AudioDevice::Current() { return *Slot(); }

AudioDevice& AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
  Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  return *Slot();
}

}  // namespace Engine
