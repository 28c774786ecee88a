#pragma once
// Writes the skeleton of a simple figure in the engine's skeleton JSON: a body, a head, two arms
// and two legs on bones under "root", all drawn with the white part sprites of one atlas and
// tinted per actor through the slot colours. Every animation of ActorAnimations.h is written,
// each keyed at fractions of its duration so a changed duration keeps the motion's shape.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Palette.h"

namespace Maker {

// One animation of a battle effect: its name, how the sprite moves, and its duration.
//   burst:   swells and fades out (a hit, blood, a buff: played once and gone)
//   appear:  swells in and stays shown (a status that stands on the fighter until it ends)
//   vanish:  grows from its full size and fades out (a status ending)
//   drift:   streams from right to left, fading in and out (the wind, looped)
//   stretch: grows along x from its start and fades at the end (a beam between two points)
struct EffectMotion {
  std::string name;
  std::string motion;
  double duration = 0;
};

struct EffectLook {
  std::string sprite;
  Rgba color;
  double width = 96;
  double height = 96;
};

struct ActorLook {
  Rgba body;
  Rgba head;
  Rgba limbs;
  double scale = 1.0;
};

class SkeletonWriter {
 public:
  // The part sprites the skeleton's attachments name; the actors' atlas must draw them.
  static constexpr const char* kBodySprite = "actor_body";
  static constexpr const char* kHeadSprite = "actor_head";
  static constexpr const char* kLimbSprite = "actor_limb";

  // `durations` holds a duration in seconds for every animation name; throws when one lacks.
  static nlohmann::json Build(const ActorLook& look, const std::string& atlas,
                              const std::map<std::string, double>& durations);
  // A battle effect: one sprite of `size` pixels in a colour that swells and fades over the
  // effect animation's duration; throws when the duration is not positive.
  static nlohmann::json BuildEffect(const std::string& sprite, const Rgba& color, double size,
                                    const std::string& atlas, double duration);
  // A battle effect with named animations; throws on an unknown motion, a duration that is not
  // positive, or no animation.
  static nlohmann::json BuildEffect(const EffectLook& look, const std::string& atlas,
                                    const std::vector<EffectMotion>& animations);
  static bool IsEffectMotion(const std::string& motion);
};

}  // namespace Maker
