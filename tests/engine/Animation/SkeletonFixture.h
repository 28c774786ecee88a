#pragma once
// A small skeleton for the animation tests: an arm 10 units right of the root with a hand 5
// units along it, one slot on each, two skins, and three animations:
//   wave  1 s: the arm turns 0 -> 90 degrees, moves up 10 in one step at 1 s, its slot goes
//              red -> blue and hides at 0.5 s; events "start" at 0, "mid" at 0.25, "end" at 1
//   blink 0.5 s: only events, "tick" at 0.2
//   pose  no keys and no length
#include <string>

namespace EngineTests {

inline const std::string kSkeletonJson = R"({
  "atlas": "atlases/hero.json",
  "bones": [ {"name": "root"},
             {"name": "arm", "parent": "root", "x": 10},
             {"name": "hand", "parent": "arm", "x": 5, "scaleX": 2} ],
  "slots": [ {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffff80"},
             {"name": "hand", "bone": "hand", "attachment": "hand"} ],
  "skins": {
    "default": { "arm": { "arm": {"sprite": "arm_plain", "width": 4, "height": 2} },
                 "hand": { "hand": {"sprite": "hand_plain", "width": 2, "height": 2} } },
    "gold": { "arm": { "arm": {"sprite": "arm_gold", "width": 4, "height": 2} } } },
  "animations": {
    "wave": {
      "bones": { "arm": { "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
                          "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 0, "y": 10}] } },
      "slots": { "arm": { "color": [{"time": 0, "color": "ff0000ff"}, {"time": 1, "color": "0000ffff"}],
                          "attachment": [{"time": 0.5, "name": null}] } },
      "events": [ {"time": 1, "name": "end"}, {"time": 0, "name": "start"}, {"time": 0.25, "name": "mid", "int": 3} ] },
    "blink": { "duration": 0.5, "events": [ {"time": 0.2, "name": "tick"} ] },
    "pose": {} } })";

}  // namespace EngineTests
