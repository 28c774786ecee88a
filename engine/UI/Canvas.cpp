#include "UI/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Core/GameObject.h"
#include "Core/SceneManager.h"
#include "Render/Screen.h"
#include "UI/CanvasBatcher.h"
#include "UI/RectTransformUtility.h"

namespace Engine {

namespace {

// The enabled canvases, and the draw order last worked out from them.
struct Registry {
  std::vector<Ref<Canvas>> enabled;  // in the order they were enabled
  bool changed = true;
  // What the order was worked out from: per enabled canvas, in `enabled` order, whether it
  // draws as a root, its sort order and its place in the hierarchy (see Place).
  std::vector<std::size_t> seen;
  std::vector<std::size_t> scratch;
  std::vector<Canvas*> order;
};

Registry& R() {
  static Registry r;
  return r;
}

// Appends to `out` whether the canvas draws in its own place now (active, enabled, a root or
// overriding sorting, neither it nor an object above pending destroy), then, for one that
// does, its sort order, its depth and the sibling indices from its scene's root down, after
// the scene (the active one before the kept objects), so that paths compare as the hierarchy
// is walked (a canvas before those below it).
void Place(const Canvas& canvas, std::vector<std::size_t>& out) {
  const std::size_t flag = out.size();
  out.push_back(0);
  if (canvas.IsDestroyPending() || !canvas.isActiveAndEnabled() || !canvas.hasOwnSortOrder()) return;
  const std::size_t start = out.size();
  out.push_back(static_cast<std::size_t>(static_cast<std::int64_t>(canvas.sortingOrder())));
  out.push_back(0);  // depth, below
  const GameObject* top = nullptr;
  for (const GameObject* o = canvas.gameObject(); o != nullptr; o = o->parent()) {
    if (o->IsDestroyPending()) {
      out.resize(start);
      return;
    }
    out.push_back(o->transform()->GetSiblingIndex());
    top = o;
  }
  out.push_back(top->scene() == &SceneManager::PersistentScene() ? 1 : 0);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start) + 2, out.end());
  out[start + 1] = out.size() - start - 2;
  out[flag] = 1;
}

}  // namespace

void Canvas::Awake() {
  rectTransform();
  CanvasBatcher::Install();
}

void Canvas::OnEnable() {
  R().enabled.emplace_back(this);
  R().changed = true;
}

void Canvas::OnDisable() {
  std::erase(R().enabled, Ref<Canvas>(this));
  R().changed = true;
}

std::vector<Canvas*> Canvas::CanvasesInDrawOrder() {
  Registry& r = R();
  if (std::erase_if(r.enabled, [](const Ref<Canvas>& c) { return !c; }) > 0) r.changed = true;
  r.scratch.clear();
  for (const Ref<Canvas>& c : r.enabled) Place(*c, r.scratch);
  if (!r.changed && r.scratch == r.seen) return r.order;
  r.changed = false;
  std::swap(r.seen, r.scratch);
  struct Entry {
    Canvas* canvas;
    std::size_t at;  // of its sort order in `seen`
  };
  std::vector<Entry> entries;
  std::size_t at = 0;
  for (const Ref<Canvas>& c : r.enabled) {
    if (r.seen[at++] == 0) continue;
    entries.push_back(Entry{c.Get(), at});
    at += 2 + r.seen[at + 1];
  }
  const std::vector<std::size_t>& seen = r.seen;
  std::sort(entries.begin(), entries.end(), [&seen](const Entry& a, const Entry& b) {
    const auto orderA = static_cast<std::int64_t>(seen[a.at]);
    const auto orderB = static_cast<std::int64_t>(seen[b.at]);
    if (orderA != orderB) return orderA < orderB;
    const auto pathA = seen.begin() + static_cast<std::ptrdiff_t>(a.at + 2);
    const auto pathB = seen.begin() + static_cast<std::ptrdiff_t>(b.at + 2);
    return std::lexicographical_compare(pathA, pathA + static_cast<std::ptrdiff_t>(seen[a.at + 1]), pathB,
                                        pathB + static_cast<std::ptrdiff_t>(seen[b.at + 1]));
  });
  r.order.clear();
  for (const Entry& e : entries) r.order.push_back(e.canvas);
  return r.order;
}

RectTransform* Canvas::rectTransform() const {
  return gameObject() != nullptr ? RectTransform::Ensure(*gameObject()) : nullptr;
}

const Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  while (const GameObject* p = root->gameObject()->parent()) {
    const Canvas* above = p->GetComponentInParent<Canvas>(true);
    if (above == nullptr) break;
    root = above;
  }
  return root;
}

Camera* Canvas::camera() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->camera();
  if (settings_.renderMode == CanvasRenderMode::ScreenSpace) return nullptr;
  return worldCamera_ ? worldCamera_.Get() : Camera::main();
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  if (settings_.scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(settings_.constantScaleFactor, 1e-4f);
  const Vector2 ref = glm::max(settings_.referenceResolution, Vector2(1.0f));
  const Vector2 ratio = Screen::size() / ref;
  return std::min(ratio.x, ratio.y);
}

bool Canvas::isRootCanvas() const {
  const GameObject* p = gameObject()->parent();
  return p == nullptr || p->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || settings_.renderMode == CanvasRenderMode::WorldSpace || !isRootCanvas()) return;
  const float s = scaleFactor();
  const Vector2 size = Screen::size() / s;
  // In camera space a canvas unit spans s pixels of the camera's view, so it is s times the
  // camera's world units per pixel; it sits on the camera's axis, in front of it.
  const Camera* cam = camera();
  const float scale = cam != nullptr ? s * cam->unitsPerPixel() : s;
  Vector3 centre(Screen::size() * 0.5f, 0.0f);
  if (cam != nullptr) {
    const Vector3 eye = cam->transform()->position();
    centre = Vector3(eye.x, eye.y, eye.z + settings_.planeDistance);
  }
  // Set only what differs: a change re-lays the whole tree out.
  if (rt->localScale() != Vector3(scale, scale, 1.0f)) rt->SetLocalScale(Vector3(scale, scale, 1.0f));
  if (rt->localRotation() != glm::identity<Quaternion>()) rt->SetLocalRotation(glm::identity<Quaternion>());
  if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchorMax(rt->anchorMin());
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  if (rt->pivot() != Vector2(0.5f)) rt->SetPivot(Vector2(0.5f));
  if (glm::any(glm::notEqual(rt->position(), centre))) rt->SetPosition(centre);
}

Vector2 Canvas::ScreenToCanvasPoint(const Vector2& screen) const {
  Vector2 local(0.0f);
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), screen, camera(), local);
  return local;
}

Vector2 Canvas::WorldToScreenPoint(const Vector3& world) const {
  const Camera* cam = camera();
  if (cam == nullptr) return Vector2(world);
  return Vector2(cam->WorldToScreenPoint(world));
}

}  // namespace Engine
