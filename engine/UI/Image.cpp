/*
 * Builds the mesh of a sprite graphic from its current settings. The setters store a value and
 * mark the vertices dirty; OnPopulateMesh later reads the stored values and picks one builder by
 * type. Linear fills trim the rect and its texture coordinates and then reuse the simple quad,
 * while radial fills build their own triangle fan. Without a sprite the coordinates run from 0 to
 * 1, and a sliced image falls back to the simple quad.
 */
#include "UI/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Render/ViewSettings.h"

namespace Engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}
void Image::SetType(ImageType type) {
  type_ = type;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}
void Image::SetFillOrigin(FillOrigin origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  const float clamped = std::clamp(amount, 0.0f, 1.0f);
  // Compared after clamping, so raising 1.0 to 1.5 is no change and causes no rebuild.
  if (clamped == fillAmount_) return;
  fillAmount_ = clamped;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || rt == nullptr) return;
  // The lower bound keeps a sprite with zero pixels per unit from dividing by zero.
  const float scale = ViewSettings::ReferencePixelsPerUnit / std::max(sprite_->pixelsPerUnit, 1e-4f);
  rt->SetSizeWithCurrentAnchors(0, sprite_->rect.width * scale);
  rt->SetSizeWithCurrentAnchors(1, sprite_->rect.height * scale);
}

void Image::OnPopulateMesh(Mesh& mesh) {
  const RectTransform* rt = rectTransform();
  const Rect r = rt != nullptr ? rt->rect() : Rect{};
  const Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2(0.0f);
  const Vector2 uv1 = sprite_ ? sprite_->uvMax() : Vector2(1.0f);
  switch (type_) {
    case ImageType::Simple:
      AddSimple(mesh, r, uv0, uv1);
      break;
    case ImageType::Sliced:
      if (sprite_ && sprite_->hasBorder()) {
        AddSliced(mesh, r);
      } else {
        AddSimple(mesh, r, uv0, uv1);
      }
      break;
    case ImageType::Filled:
      AddFilled(mesh, r);
      break;
  }
}

void Image::AddSimple(Mesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1) const {
  // An empty rect adds no vertices, which also covers a missing rect transform if Rect{} is empty.
  if (r.width == 0.0f || r.height == 0.0f) return;
  const Color c = color();
  mesh.AddQuad({r.min(), c, uv0}, {{r.x, r.y + r.height}, c, {uv0.x, uv1.y}}, {r.max(), c, uv1},
               {{r.x + r.width, r.y}, c, {uv1.x, uv0.y}});
}

// Needs a sprite, since it dereferences sprite_ unchecked; OnPopulateMesh calls it only after
// testing for one with a border.
void Image::AddSliced(Mesh& mesh, const Rect& r) const {
  const Sprite& s = *sprite_;
  const float scale = ViewSettings::ReferencePixelsPerUnit / std::max(s.pixelsPerUnit, 1e-4f);
  // Border in rect units (left, bottom, right, top), shrunk when the rect is too small for it.
  Vector4 b = s.border * scale;
  // With left 30 and right 10 in a rect 20 wide, fx is 0.5, so the borders become 15 and 5 and the
  // middle column vanishes. The test for a positive sum avoids dividing by zero.
  const float fx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
  const float fy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
  b.x *= fx;
  b.z *= fx;
  b.y *= fy;
  b.w *= fy;
  const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
  const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
  const Vector2 size(std::max(s.texture.width, 1), std::max(s.texture.height, 1));
  // Texture cuts use the unscaled border in texture pixels, so a shrunken border still shows its
  // whole artwork, squeezed.
  const float us[4] = {s.rect.x / size.x, (s.rect.x + s.border.x) / size.x,
                       (s.rect.x + s.rect.width - s.border.z) / size.x, (s.rect.x + s.rect.width) / size.x};
  const float vs[4] = {s.rect.y / size.y, (s.rect.y + s.border.y) / size.y,
                       (s.rect.y + s.rect.height - s.border.w) / size.y, (s.rect.y + s.rect.height) / size.y};
  const Color c = color();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Drops cells without area, such as the left column when the left border is 0.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({{xs[i], ys[j]}, c, {us[i], vs[j]}}, {{xs[i], ys[j + 1]}, c, {us[i], vs[j + 1]}},
                   {{xs[i + 1], ys[j + 1]}, c, {us[i + 1], vs[j + 1]}}, {{xs[i + 1], ys[j]}, c, {us[i + 1], vs[j]}});
    }
  }
}

void Image::AddFilled(Mesh& mesh, const Rect& r) const {
  if (fillAmount_ <= 0.0f) return;
  if (fillMethod_ == FillMethod::Radial360) {
    AddRadial(mesh, r);
    return;
  }
  Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2(0.0f);
  Vector2 uv1 = sprite_ ? sprite_->uvMax() : Vector2(1.0f);
  Vector2 lo = r.min();
  Vector2 hi = r.max();
  const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
  // An origin that doesn't belong to the axis counts as the near end: a vertical fill with origin
  // Left grows from the bottom.
  const bool fromEnd = axis == 0 ? fillOrigin_ == FillOrigin::Right : fillOrigin_ == FillOrigin::Top;
  if (fromEnd) {
    // Position and texture are cut by the same fraction, so the picture is uncovered rather than
    // squeezed. For x from 0 to 200 and an amount of 0.25 from the right, lo becomes 150 and a
    // 0..1 texture range starts at 0.75.
    lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * fillAmount_;
    uv0[axis] = uv1[axis] - (uv1[axis] - uv0[axis]) * fillAmount_;
  } else {
    hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * fillAmount_;
    uv1[axis] = uv0[axis] + (uv1[axis] - uv0[axis]) * fillAmount_;
  }
  AddSimple(mesh, Rect::MinMax(lo, hi), uv0, uv1);
}

// Draws a fan from the centre to points on the rect's outline. Corners inside the sweep need their
// own points, or a triangle would cut straight across them.
void Image::AddRadial(Mesh& mesh, const Rect& r) const {
  const Vector2 uv0 = sprite_ ? sprite_->uvMin() : Vector2(0.0f);
  const Vector2 uv1 = sprite_ ? sprite_->uvMax() : Vector2(1.0f);
  const Vector2 centre = r.center();
  const Vector2 half = r.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  const Color c = color();
  // Angles in degrees, anticlockwise from +x.
  const float start = fillOrigin_ == FillOrigin::Right ? 0.0f
                      : fillOrigin_ == FillOrigin::Top ? 90.0f
                      : fillOrigin_ == FillOrigin::Left ? 180.0f
                                                        : 270.0f;
  const float sweep = fillAmount_ * 360.0f;
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  // The sweep's turns: its start, the corners it passes, its end.
  std::vector<float> turns{0.0f};
  const float cornerAngles[4] = {glm::degrees(std::atan2(half.y, half.x)), glm::degrees(std::atan2(half.y, -half.x)),
                                 glm::degrees(std::atan2(-half.y, -half.x)), glm::degrees(std::atan2(-half.y, half.x))};
  for (float a : cornerAngles) {
    // Turns a corner's angle into degrees travelled from the start; adding 720 keeps fmod's input
    // positive. On a square, starting at the top and going clockwise, the upper right corner gives
    // -(45 - 90) + 720 = 765, hence 45. An amount of 0.25 then yields the turns 0, 45 and 90.
    float rel = std::fmod(dir * (a - start) + 720.0f, 360.0f);
    if (rel > 0.0f && rel < sweep) turns.push_back(rel);
  }
  turns.push_back(sweep);
  // Corners were collected in a fixed order, but the fan needs them in sweep order.
  std::sort(turns.begin(), turns.end());
  auto pointAt = [&](float rel) {
    const float a = glm::radians(start + dir * rel);
    const Vector2 d(std::cos(a), std::sin(a));
    // The nearer of the vertical and horizontal edges stops the ray; 1e30 rules out an edge
    // parallel to it. With half sizes 100 and 50 at 45 degrees, t is about 70.7 and the point lies
    // (50, 50) from the centre.
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
    return centre + d * t;
  };
  auto vertexAt = [&](Vector2 p) {
    const Vector2 f = (p - r.min()) / r.size();
    return Vertex{p, c, glm::mix(uv0, uv1, f)};
  };
  // Taken before the centre is added, so the indices stay right when the mesh already holds
  // vertices.
  const int hub = mesh.vertexCount();
  mesh.vertices.push_back(vertexAt(centre));
  for (float rel : turns) mesh.vertices.push_back(vertexAt(pointAt(rel)));
  for (std::size_t i = 1; i < turns.size(); ++i) {
    // The rim point of turns[i - 1] sits at hub + i, because the hub itself takes the first place.
    const int a = hub + static_cast<int>(i);
    mesh.AddTriangle(hub, a, a + 1);
  }
}

}  // namespace Engine
