#pragma once

// The screen of the simulated device as the ad networks measure it: size in pixels and density
// (pixels per density-independent unit). Tests set it; the defaults are a common tall phone.
namespace Sdk {

struct DeviceScreen {
  static inline int WidthPixels = 1080;
  static inline int HeightPixels = 2400;
  static inline float Density = 2.75f;

  static void Reset() {
    WidthPixels = 1080;
    HeightPixels = 2400;
    Density = 2.75f;
  }
};

}  // namespace Sdk
