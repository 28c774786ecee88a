#pragma once
// Where the made content lies under the build's content folder (content paths, '/'-separated):
// the game loads through these, the content maker writes to them and the checker proves them,
// so the three cannot drift apart.
#include <string>

namespace ContentPaths {

inline const std::string AtlasFolder = "atlases";
inline std::string AtlasPath(const std::string& name) { return AtlasFolder + "/" + name + ".json"; }
inline std::string SkeletonPath(const std::string& id) { return "skeletons/" + id + ".json"; }
inline std::string SoundPath(const std::string& name) { return "sounds/" + name + ".wav"; }
inline std::string BackgroundPath(const std::string& id) { return "backgrounds/battle_" + id + ".png"; }

}  // namespace ContentPaths
