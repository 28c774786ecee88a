#pragma once
// Where the made content lies under the build's content folder, shared by the maker that writes
// it, the checker that proves it and the game that loads it (content paths, '/'-separated).
#include <string>

namespace Maker {

inline const std::string kAtlasFolder = "atlases";
inline std::string SkeletonPath(const std::string& id) { return "skeletons/" + id + ".json"; }
inline std::string SoundPath(const std::string& name) { return "sounds/" + name + ".wav"; }
inline std::string BackgroundPath(const std::string& id) { return "backgrounds/battle_" + id + ".png"; }

}  // namespace Maker
