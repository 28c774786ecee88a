// The audio source, as layouts name it.
#include "Audio/AudioSource.h"
#include "Layout/EngineDeclarations.h"

void Engine::Declarations::DeclareAudioComponentTypes() {
  using R = ComponentRegistry;
  // The clip is declared first, so it is applied before loop and volume even when a layout lists
  // it last.
  R::Declare<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Field("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Field("volume", &AudioSource::volume, &AudioSource::SetVolume);
}
