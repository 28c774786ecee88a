#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Assets/AssetLoader.h"
#include "Math/Color.h"
#include "Math/Vector.h"

namespace Engine {

// A skeleton as read from the project's JSON format: bones (each after its parent) with their
// setup pose, slots (a bone, a colour, the attachment shown at setup) drawn in file order,
// skins naming each slot's sprite attachments, and animations of keyframes with a duration and
// timed events. Immutable once read and shared by every view of it. Angles are degrees,
// counter-clockwise; y points up. The format, with every member that may be left out marked:
//   { "atlas": "atlases/hero.json",                               (optional)
//     "bones": [ {"name": "root"},
//                {"name": "arm", "parent": "root", "x": 0, "y": 10, "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffffff"} ],
//     "skins": { "default": { "arm": { "arm": {"sprite": "hero_arm", "x": 0, "y": 0, "rotation": 0,
//                                               "scaleX": 1, "scaleY": 1, "width": 32, "height": 8} } } },
//     "animations": { "attack": {
//         "duration": 0.5,                                        (optional: the last key's time)
//         "bones": { "arm": { "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}],
//                             "rotate": [{"time": 0, "angle": 0}], "scale": [{"time": 0, "x": 1, "y": 1}] } },
//         "slots": { "arm": { "color": [{"time": 0, "color": "ff0000ff"}],
//                             "attachment": [{"time": 0.25, "name": null}] } },
//         "events": [ {"time": 0.25, "name": "hit", "int": 0, "float": 0, "string": ""} ] } } }
// Keys are in time order; a key's "curve" ("linear" by default, or "stepped") shapes the way
// to the next key. Translation adds to the setup pose, rotation adds, scale multiplies, colour
// and attachment replace. A skin falls back to "default" for attachments it lacks.
struct BoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color{1.0f};
  std::string attachment;  // empty: nothing shown
};

// A sprite placed on a slot's bone, centred on its offset.
struct AttachmentData {
  std::string name;
  std::string sprite;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct SkinData {
  std::string name;
  std::map<std::pair<int, std::string>, AttachmentData> attachments;  // by slot and attachment name

  const AttachmentData* Find(int slot, const std::string& attachment) const;
};

template <class V>
struct Keyframe {
  float time = 0;
  V value{};
  bool stepped = false;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<Keyframe<Vector2>> translate;
  std::vector<Keyframe<float>> rotate;
  std::vector<Keyframe<Vector2>> scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<Keyframe<Color>> color;
  std::vector<Keyframe<std::string>> attachment;  // always stepped; empty name hides
};

struct EventData {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventData> events;  // in time order
};

class SkeletonData {
 public:
  // Reads the format above; throws with the first fault (unknown bone, keys out of order...).
  static std::shared_ptr<const SkeletonData> Parse(const std::string& json);
  // The asset kind: the address is the JSON file's content path.
  static AssetLoader<SkeletonData> DefaultLoader();

  const std::string& atlas() const { return atlas_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<SkinData>& skins() const { return skins_; }
  // In file order, so "the first animation" means the first one written.
  const std::vector<AnimationData>& animations() const { return animations_; }

  int FindBone(const std::string& name) const;  // -1 when absent
  int FindSlot(const std::string& name) const;
  const SkinData* FindSkin(const std::string& name) const;
  const SkinData* defaultSkin() const { return FindSkin("default"); }
  const AnimationData* FindAnimation(const std::string& name) const;

 private:
  std::string atlas_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<SkinData> skins_;
  std::vector<AnimationData> animations_;
};

}  // namespace Engine
