#pragma once
// Builds the loading overlay: a screen canvas above every other (SortingOrder) kept across
// scene loads, holding a full-screen backdrop, the battle art, and a card with the game's
// title, the progress track and its fill, and the localized loading text. Its sprites come from
// the build's atlases through the resource manager, so they appear a frame or two after the
// build; until then the overlay shows its backdrop. The overlay starts hidden.
#include <string>

#include "Framework/Common/ContentPaths.h"

class SplashCanvas;

namespace SplashOverlay {

// Above every screen and popup canvas of the menus and the battle, and above the tutorial's
// overlay: nothing shows through while a scene loads.
inline constexpr int SortingOrder = 2000;

// Where its sprites live (content paths of the build's atlases) and their names.
inline const std::string UiAtlas = ContentPaths::AtlasPath("ui");
inline const std::string BattleAtlas = ContentPaths::AtlasPath("battle");
inline constexpr const char* CardSprite = "ui_loading_card";
inline constexpr const char* TrackSprite = "ui_loading_track";
inline constexpr const char* FillSprite = "ui_loading_fill";
inline constexpr const char* BattleArtSprite = "hero_full_1";

// The text tags of the title and the loading line.
inline constexpr const char* TitleTag = "game_title";
inline constexpr const char* LoadingTag = "loading";

SplashCanvas* Build();

}  // namespace SplashOverlay
