#pragma once
// A scene of the claw board alone, to play rounds in the window (clawrun --claw) until the run
// of a chapter brings the board into the battle scene: the run driver's managers, the input
// system, a main camera and the ClawBoard layout on a fresh run snapshot. Hold to charge, drag to aim,
// release to drop; each finished round starts the next wave's. Main thread.
#include <cstdint>
#include <string>

class PuzzleManager;

namespace ClawPlayScene {

inline constexpr const char* SceneName = "ClawPlay";
// The chapter of the run it plays: one with special items.
inline constexpr std::int64_t ChapterId = 2;

// Declares the game's components, registers the scene and loads it.
void Show();
// The board once the scene is up, else null.
PuzzleManager* board();
// The loader's line when the board could not be made, else empty.
const std::string& failure();

}  // namespace ClawPlayScene
