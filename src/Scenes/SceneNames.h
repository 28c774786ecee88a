#pragma once

// The names of the game's scenes, as the scene loads and the builders know them.
namespace SceneNames {
inline constexpr const char* Start = "Start";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Battle = "Battle";
}  // namespace SceneNames
