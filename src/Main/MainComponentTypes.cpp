/*
 * Registers SplashCanvas with the layout registry once, pairing each field name a layout may use
 * with the member it fills.
 */
#include "Main/MainComponentTypes.h"

#include "Layout/ComponentRegistry.h"
#include "Main/SplashCanvas.h"

void MainComponentTypes::Declare() {
  static bool declared = false;
  if (declared) return;
  declared = true;
  Engine::ComponentRegistry::Declare<SplashCanvas>("SplashCanvas")
      .Member("SplashGame", &SplashCanvas::SplashGame)
      .Member("splashImage", &SplashCanvas::splashImage)
      .Member("overlay", &SplashCanvas::overlay);
}
