/*
 * Turns keyframes into posed bones and slots, then into quads to draw. Apply samples timelines
 * into the local values, UpdateWorldTransforms chains those into world matrices, and SlotQuads
 * reads only the world matrices, so a changed bone shows no effect until the transforms are
 * updated. Bones and slots are matched by index with the shared skeleton data; without data both
 * lists stay empty and the methods do nothing or find nothing.
 */
#include "Animation/SkeletonPose.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace Engine {

namespace {

// Translate, then rotate, then scale: the local matrix of a bone or an attachment.
glm::mat3 Local(float x, float y, float rotation, float scaleX, float scaleY) {
  // glm fills matrices by column: the scaled x axis, the scaled y axis, then the position. A
  // rotation of 90 with scaleX 2 gives a first column of about (0, 2, 0).
  const float r = glm::radians(rotation);
  const float c = std::cos(r), s = std::sin(r);
  return glm::mat3(c * scaleX, s * scaleX, 0.0f, -s * scaleY, c * scaleY, 0.0f, x, y, 1.0f);
}

// The keys' value at `time`: held before the first and after the last key, eased linearly
// between two keys unless the earlier one is stepped.
template <class V>
const Keyframe<V>* Segment(const std::vector<Keyframe<V>>& keys, float time, float& t) {
  // Returns the key that starts the segment and sets t to the fraction towards the next one: keys
  // at 1 and 3 sampled at 2.5 give the first key and t = 0.75. A time equal to a later key's
  // selects that later key.
  if (keys.empty()) return nullptr;
  t = 0;
  if (time <= keys.front().time) return &keys.front();
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Keyframe<V>& a = keys[i];
    const Keyframe<V>& b = keys[i + 1];
    if (time < b.time) {
      if (!a.stepped && b.time > a.time) t = (time - a.time) / (b.time - a.time);
      return &a;
    }
  }
  return &keys.back();
}

// Without keys it returns false and leaves `out` untouched. Reading a + 1 is valid because t is
// above 0 only when a following key exists.
template <class V>
bool Sample(const std::vector<Keyframe<V>>& keys, float time, V& out) {
  float t = 0;
  const Keyframe<V>* a = Segment(keys, time, t);
  if (!a) return false;
  out = t > 0 ? glm::mix(a->value, (a + 1)->value, t) : a->value;
  return true;
}

}  // namespace

// Reads the angle from the transformed x axis, so it includes the parents' rotation and lies
// within -180 to 180.
float SkeletonPose::Bone::worldRotation() const { return glm::degrees(std::atan2(world[0][1], world[0][0])); }

SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) return;
  bones_.resize(data_->bones().size());
  slots_.resize(data_->slots().size());
  skin_ = data_->defaultSkin();
  SetToSetupPose();
  UpdateWorldTransforms();
}

const SkeletonPose::Bone* SkeletonPose::FindBone(const std::string& name) const {
  const int i = data_ ? data_->FindBone(name) : -1;
  return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

const SkeletonPose::Slot* SkeletonPose::FindSlot(const std::string& name) const {
  const int i = data_ ? data_->FindSlot(name) : -1;
  return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

void SkeletonPose::SetToSetupPose() {
  if (!data_) return;
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_->bones()[i];
    // The world matrix is carried over unchanged until UpdateWorldTransforms recomputes it.
    bones_[i] = Bone{b.x, b.y, b.rotation, b.scaleX, b.scaleY, bones_[i].world};
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i] = Slot{data_->slots()[i].color, data_->slots()[i].attachment};
  }
}

// Bone keys are relative to the setup pose, not the current one, so applying twice does not
// accumulate: setup rotation 30 with a key of 15 gives 45 each time. Channels without keys keep
// their present value. Slot colours are replaced outright.
void SkeletonPose::Apply(const AnimationData& animation, float time) {
  if (!data_) return;
  for (const BoneTimeline& timeline : animation.bones) {
    Bone& bone = bones_[static_cast<std::size_t>(timeline.bone)];
    const BoneData& setup = data_->bones()[static_cast<std::size_t>(timeline.bone)];
    Vector2 v;
    float angle;
    if (Sample(timeline.translate, time, v)) bone.x = setup.x + v.x, bone.y = setup.y + v.y;
    if (Sample(timeline.rotate, time, angle)) bone.rotation = setup.rotation + angle;
    if (Sample(timeline.scale, time, v)) bone.scaleX = setup.scaleX * v.x, bone.scaleY = setup.scaleY * v.y;
  }
  for (const SlotTimeline& timeline : animation.slots) {
    Slot& slot = slots_[static_cast<std::size_t>(timeline.slot)];
    Sample(timeline.color, time, slot.color);
    // Names cannot be blended, so the segment's earlier key is used and t is ignored.
    float t = 0;
    if (const Keyframe<std::string>* key = Segment(timeline.attachment, time, t)) {
      // Before its first key a slot keeps the setup attachment.
      if (time >= key->time) slot.attachment = key->value;
    }
  }
}

void SkeletonPose::UpdateWorldTransforms() {
  if (!data_) return;
  // One pass is enough only while a parent comes before its children in the bone list; a child
  // reached first would use its parent's previous matrix.
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    const glm::mat3 local = Local(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
    const int parent = data_->bones()[i].parent;
    b.world = parent < 0 ? local : bones_[static_cast<std::size_t>(parent)].world * local;
  }
}

bool SkeletonPose::SetSkin(const std::string& name) {
  const SkinData* skin = data_ ? data_->FindSkin(name) : nullptr;
  if (!skin) return false;
  // Slots keep their attachment names, which AttachmentOf resolves against the new skin at its
  // next call.
  skin_ = skin;
  return true;
}

const AttachmentData* SkeletonPose::AttachmentOf(int slot) const {
  if (!data_ || slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
  const std::string& name = slots_[static_cast<std::size_t>(slot)].attachment;
  if (name.empty()) return nullptr;
  const AttachmentData* found = skin_ ? skin_->Find(slot, name) : nullptr;
  if (!found && data_->defaultSkin()) found = data_->defaultSkin()->Find(slot, name);
  return found;
}

std::vector<SlotQuad> SkeletonPose::SlotQuads(const Color& tint) const {
  std::vector<SlotQuad> quads;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const AttachmentData* a = AttachmentOf(static_cast<int>(i));
    if (!a) continue;
    // The attachment's offset applies first, then the bone's world matrix, so the sprite moves
    // with its bone.
    const glm::mat3 m = bones_[static_cast<std::size_t>(data_->slots()[i].bone)].world *
                        Local(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
    const float w = a->width / 2, h = a->height / 2;
    SlotQuad quad{static_cast<int>(i), a->sprite, {}, slots_[i].color * tint};
    // Corners are centred on the attachment's origin: a width of 40 and height of 20 span -20 to
    // 20 and -10 to 10.
    const Vector2 corners[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    for (int c = 0; c < 4; ++c) quad.corners[static_cast<std::size_t>(c)] = Vector2(m * glm::vec3(corners[c], 1.0f));
    quads.push_back(std::move(quad));
  }
  return quads;
}

}  // namespace Engine
