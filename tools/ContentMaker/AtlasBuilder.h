#pragma once
// Packs drawn sprites into one atlas image and writes it as `<name>.png` beside `<name>.json`, the
// atlas description the engine reads (regions in pixels, pivot at the centre). The image is the
// smallest power-of-two square, up to kMaxSize, that holds every sprite with kPadding between.
#include <string>
#include <vector>

#include "SpriteDesign.h"

namespace Maker {

class AtlasBuilder {
 public:
  static constexpr int kPadding = 2;
  static constexpr int kMaxSize = 4096;

  // Throws when the sprites do not fit, a name repeats, or a file cannot be written.
  static void Write(const std::vector<SpriteDesign>& sprites, const std::string& folder, const std::string& name);
};

}  // namespace Maker
