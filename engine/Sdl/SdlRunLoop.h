#pragma once
// The real-time frame loop of the desktop build: each frame polls SDL's events (the input
// source gets them, mapped at the Screen's height; a new window size becomes the Screen's size
// at once; closing the window ends the loop), steps the engine with the real time
// since the last frame (the Render phase draws and presents), then waits out the rest of the
// frame at the target rate (Application::targetFrameRate, else the default here). While it
// runs, asset loads are delivered when ready (AssetDelivery::WhenReady), so no frame waits for
// a loader. Run returns the number of frames stepped. Main thread only.
#include <functional>

namespace Engine {

class SdlInputSource;

struct RunLoopSettings {
  SdlInputSource* input = nullptr;  // null: events other than quit and resizes are dropped
  int maxFrames = 0;                // 0: until the window closes or Stop
  int defaultFrameRate = 60;
  // Called after each frame with its number (from 1); may call Stop.
  std::function<void(int frame)> afterFrame;
};

class SdlRunLoop {
 public:
  static int Run(const RunLoopSettings& settings);
  // Ends the loop after the current frame.
  static void Stop();
};

}  // namespace Engine
