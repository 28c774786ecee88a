#pragma once
// Builds the loading overlay from its layout (content/layouts/SplashOverlay.json): a screen
// canvas above every other, kept across scene loads, holding a full-screen backdrop, the battle
// art, and a card with the game's title, the progress track and its fill, and the localized
// loading text. The layout is read at once; its sprites come from the build's atlases a frame
// or two later, and until then the overlay shows its backdrop. The overlay starts hidden.

class SplashCanvas;

namespace SplashOverlay {

inline constexpr const char* LayoutName = "SplashOverlay";

// The order its layout gives its canvas: above every screen and popup canvas of the menus and
// the battle, and above the tutorial's overlay, so nothing shows through while a scene loads.
inline constexpr int SortingOrder = 2000;

// The overlay's view; null (with the loader's line in the log) when its layout cannot be built.
SplashCanvas* Build();

}  // namespace SplashOverlay
