#pragma once
// The fight alone: a scene that plays one chapter's battles with the wave fight and nothing of
// the run around it (no claw board, no buff choices), for looking at the fight in the window or
// headless (clawrun --fight). It places the managers the fight reads (tables, record, heroes,
// equipment, talents, blessings, sounds), the battle stage with its RpgManager, and the driver
// StandAloneFight, which starts on the scene's first frame.
#include <cstdint>

class StandAloneFight;

namespace FightScene {

inline constexpr const char* SceneName = "Fight";

// Registers the scene for that chapter and hero; load it by SceneName.
void Register(std::int64_t chapterId, std::int64_t heroId);
// The scene's driver while it is up, else null.
StandAloneFight* Driver();

}  // namespace FightScene
