#pragma once
// Makes all the drawn and synthesised content of the game from content/art/ and the
// manifests: the sprite atlases, the battle backgrounds, the actor skeletons and the sounds, all
// written under one output folder (the build's content folder):
//   atlases/<atlas>.json + .png, backgrounds/battle_<id>.png, skeletons/<id or effect>.json,
//   sounds/<name>.wav
// A name a manifest lists that no description makes stops the run with that name.
#include <string>

namespace Maker {

class ContentMaker {
 public:
  // `source` is the content folder (holding art/ and manifests/). Throws with the first fault.
  static void MakeAll(const std::string& source, const std::string& out);
};

}  // namespace Maker
