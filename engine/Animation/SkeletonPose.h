#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "Animation/SkeletonData.h"
#include "Math/Color.h"
#include "Math/Vector.h"

namespace Engine {

// One sprite to draw for a slot: the attachment's sprite name (looked up in the skeleton's
// atlas by the view layer), its four corners in skeleton space (bottom-left, bottom-right,
// top-right, top-left) and its colour. In slot order, which is draw order.
struct SlotQuad {
  int slot = 0;
  std::string sprite;
  std::array<Vector2, 4> corners{};
  Color color{1.0f};
};

// The pose of one skeleton instance: each bone's local values and world matrix, each slot's
// colour and shown attachment, and the chosen skin. SetToSetupPose, then Apply an animation
// at a time, then UpdateWorldTransforms: the world matrices are valid until the next change.
class SkeletonPose {
 public:
  struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    glm::mat3 world{1.0f};  // skeleton space; column 2 is the position

    Vector2 worldPosition() const { return {world[2][0], world[2][1]}; }
    // Degrees, counter-clockwise, of the bone's x axis.
    float worldRotation() const;
  };
  struct Slot {
    Color color{1.0f};
    std::string attachment;  // empty: nothing shown
  };

  explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

  const std::shared_ptr<const SkeletonData>& data() const { return data_; }
  const std::vector<Bone>& bones() const { return bones_; }
  const std::vector<Slot>& slots() const { return slots_; }
  // Null for a name the skeleton lacks.
  const Bone* FindBone(const std::string& name) const;
  const Slot* FindSlot(const std::string& name) const;

  void SetToSetupPose();
  // The animation's keys at `time` seconds (clamped to its keys) over the current pose.
  void Apply(const AnimationData& animation, float time);
  void UpdateWorldTransforms();

  // False, with nothing changed, for a skin the skeleton lacks.
  bool SetSkin(const std::string& name);
  const SkinData* skin() const { return skin_; }
  // The attachment a slot shows now: the skin's, else the default skin's; null for none.
  const AttachmentData* AttachmentOf(int slot) const;

  // What to draw, each colour multiplied by `tint`; slots showing nothing are left out.
  std::vector<SlotQuad> SlotQuads(const Color& tint = Colors::White) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const SkinData* skin_ = nullptr;
};

}  // namespace Engine
