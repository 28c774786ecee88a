#include "Sdl/SdlRunLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "Assets/AssetStore.h"
#include "Core/Application.h"
#include "Render/Screen.h"
#include "Sdl/SdlInputSource.h"

namespace Engine {

namespace {

bool stopRequested = false;

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// The frame's wait at `framesPerSecond` (<= 0: none) after `spentSeconds` of work.
double WaitSeconds(int framesPerSecond, double spentSeconds) {
  if (framesPerSecond <= 0) return 0.0;
  return std::max(0.0, 1.0 / framesPerSecond - spentSeconds);
}

}  // namespace

void SdlRunLoop::Stop() { stopRequested = true; }

int SdlRunLoop::Run(const RunLoopSettings& settings) {
  stopRequested = false;
  // Real frames must not wait for a load's worker; the simulated clock's default waits.
  const AssetDelivery delivery = AssetStore::delivery();
  AssetStore::SetDelivery(AssetDelivery::WhenReady);
  int frames = 0;
  const int firstRate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : settings.defaultFrameRate;
  double last = Now() - 1.0 / std::max(1, firstRate);
  while (!stopRequested && (settings.maxFrames <= 0 || frames < settings.maxFrames)) {
    const double start = Now();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) stopRequested = true;
      // Picked up before the events after it are mapped and before the frame is laid out.
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Screen::SetSize(event.window.data1, event.window.data2);
      }
      if (settings.input != nullptr) settings.input->Feed(event, Screen::height());
    }
    if (stopRequested) break;
    Application::Step(static_cast<float>(start - last));
    last = start;
    ++frames;
    if (settings.afterFrame) settings.afterFrame(frames);
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : settings.defaultFrameRate;
    const double wait = WaitSeconds(rate, Now() - start);
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000.0)));
  }
  AssetStore::SetDelivery(delivery);
  return frames;
}

}  // namespace Engine
