/*
 * Each LateUpdate settles which atlas to use, then compares the view's pose version with the last
 * one noted and marks the vertices dirty when they differ. OnPopulateMesh turns the view's slot
 * quads and the atlas sprites into the mesh. A set atlas and a loaded one share atlas_, and
 * atlasSet_ tells them apart and holds off loading.
 */
#include "Animation/SkeletonGraphic.h"

#include "Animation/SkeletonAnimation.h"
#include "Assets/AssetStore.h"
#include "Core/GameObject.h"

namespace Engine {

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Script(other), scale_(other.scale_), atlas_(other.atlas_), atlasSet_(other.atlasSet_) {}

void SkeletonGraphic::SetScale(float scale) {
  scale_ = scale;
  SetVerticesDirty();
}

void SkeletonGraphic::SetAtlas(std::shared_ptr<const SpriteAtlas> atlas) {
  // Released first, so that a load still running cannot call back and overwrite the atlas set
  // here.
  atlasHandle_.Release();
  atlasHandle_ = {};
  atlasSet_ = atlas != nullptr;
  atlas_ = std::move(atlas);
  SetVerticesDirty();
}

SkeletonAnimation* SkeletonGraphic::skeleton() const {
  if (SkeletonAnimation* view = skeleton_.Get()) return view;
  SkeletonAnimation* found = GetComponent<SkeletonAnimation>();
  if (found != nullptr) {
    skeleton_ = found;
    drawnVersion_ = NotDrawn;  // another view: its version says nothing of the mesh
  }
  return found;
}

void SkeletonGraphic::LateUpdate() {
  RequestAtlas();
  // Looked up before the comparison, since finding another view resets drawnVersion_ and so forces
  // a redraw.
  const SkeletonAnimation* view = skeleton();
  const std::uint64_t version = view != nullptr ? view->poseVersion() : 0;
  if (version == drawnVersion_) return;
  drawnVersion_ = version;
  SetVerticesDirty();
}

void SkeletonGraphic::OnDestroy() { atlasHandle_.Release(); }

void SkeletonGraphic::RequestAtlas() {
  if (atlasSet_) return;
  const SkeletonAnimation* view = skeleton();
  const std::string address = view != nullptr && view->skeletonData() ? view->skeletonData()->atlas() : std::string();
  // A failed load keeps its handle too, so the same address is not requested again every frame.
  if (atlasHandle_.IsValid() && atlasHandle_.Address() == address) return;
  // New data with another atlas: the old claim goes.
  atlasHandle_.Release();
  atlasHandle_ = {};
  // Cleared before the load, because a cached atlas can reach the callback before Load returns.
  atlas_ = nullptr;
  if (address.empty()) return;
  Ref<SkeletonGraphic> self(this);
  atlasHandle_ = AssetStore::Load<SpriteAtlas>(address, [self](std::shared_ptr<const SpriteAtlas> atlas) {
    if (SkeletonGraphic* g = self.Get()) {
      g->atlas_ = std::move(atlas);
      g->SetVerticesDirty();
    }
  });
}

void SkeletonGraphic::OnPopulateMesh(Mesh& mesh) {
  const SkeletonAnimation* view = skeleton();
  if (view == nullptr || !atlas_) return;
  for (const SlotQuad& quad : view->SlotQuads()) {
    const std::shared_ptr<const Sprite> sprite = atlas_->GetSprite(quad.sprite);
    if (!sprite) continue;
    const Color c = quad.color * color();
    const Vector2 lo = sprite->uvMin();
    const Vector2 hi = sprite->uvMax();
    // Quad corners run bottom-left, bottom-right, top-right, top-left.
    auto at = [&](int i, Vector2 uv) { return Vertex{quad.corners[i] * scale_, c, uv}; };
    // Corner 3 is top-left, so it pairs with lo.x and hi.y.
    mesh.AddQuad(at(0, lo), at(3, {lo.x, hi.y}), at(2, hi), at(1, {hi.x, lo.y}));
  }
}

}  // namespace Engine
