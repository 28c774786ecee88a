#pragma once
// Paints a battle background by id: a sky gradient, two rows of rounded hills and a ground band,
// their colours taken from the palette's lists by id so each chapter looks its own.
#include <string>

#include "Palette.h"

namespace Maker {

class BackgroundPainter {
 public:
  // Writes a width x height PNG; throws when it cannot be written.
  static void Write(const std::string& path, long long id, int width, int height, const Palette& palette);
};

}  // namespace Maker
