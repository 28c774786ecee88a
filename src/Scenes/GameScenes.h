#pragma once

// Registers the builders of every scene of the game with the engine's scene manager.
namespace GameScenes {
void RegisterAll();
}  // namespace GameScenes
