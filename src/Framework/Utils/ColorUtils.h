#pragma once
// Colours for screens: another alpha, and HTML colour texts ("#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA" or a basic colour name). FromHex never fails: a text that does not parse gives
// opaque white.
#include <string>

#include "Math/Color.h"

class ColorUtils {
 public:
  static Engine::Color WithAlpha(Engine::Color color, float alpha) { return Engine::WithAlpha(color, alpha); }
  static Engine::Color FromHex(const std::string& text);
};
