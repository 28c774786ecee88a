/*
 * Draws one quad showing the uvRect part of a texture. Setters skip equal values and otherwise
 * mark the vertices dirty for OnPopulateMesh.
 */
#include "UI/RawImage.h"

#include <cmath>
#include <utility>

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<const TextureAsset> texture) {
  // Compares pointers, so changed contents in the same asset don't mark the graphic.
  if (texture == texture_) return;
  texture_ = std::move(texture);
  SetVerticesDirty();
}

void RawImage::SetUVRect(const Rect& uvRect) {
  if (uvRect == uvRect_) return;
  uvRect_ = uvRect;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture_ || rt == nullptr) return;
  // A texture 256 wide with a UV width of 0.5 gives 128; abs keeps the size positive when a
  // negative UV width mirrors the picture.
  rt->SetSizeWithCurrentAnchors(0, std::round(static_cast<float>(texture_->width()) * std::abs(uvRect_.width)));
  rt->SetSizeWithCurrentAnchors(1, std::round(static_cast<float>(texture_->height()) * std::abs(uvRect_.height)));
}

Texture RawImage::mainTexture() const { return texture_ && texture_->valid() ? texture_->texture() : Texture{}; }

void RawImage::OnPopulateMesh(Mesh& mesh) {
  const RectTransform* rt = rectTransform();
  const Rect r = rt != nullptr ? rt->rect() : Rect{};
  if (r.width == 0.0f || r.height == 0.0f) return;
  const Color c = color();
  const Vector2 uv0(uvRect_.x, uvRect_.y);
  const Vector2 uv1(uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height);
  mesh.AddQuad({r.min(), c, uv0}, {{r.x, r.y + r.height}, c, {uv0.x, uv1.y}}, {r.max(), c, uv1},
               {{r.x + r.width, r.y}, c, {uv1.x, uv0.y}});
}

}  // namespace Engine
