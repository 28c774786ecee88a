#include "UI/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "UI/Canvas.h"
#include "UI/CanvasGroup.h"
#include "UI/Graphic.h"
#include "UI/RaycastFilter.h"
#include "UI/RectMask.h"
#include "UI/RectTransformUtility.h"

namespace Engine {

namespace {

struct Candidate {
  Graphic* graphic;
  std::optional<Rect> clip;
};

// Whether every enabled canvas group on the object lets raycasts hit what lies below it.
bool GroupsBlock(const GameObject* go) {
  for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
    if (group->isActiveAndEnabled() && !group->blocksRaycasts()) return false;
  }
  return true;
}

// In draw order, as the canvas batcher walks the tree. A group that does not block raycasts
// takes its whole subtree out, as groups combine: one no above a graphic is enough.
// Component 0 is always the transform, so the searches start at 1.
// The trees of nested canvases in `skip` (those with their own sort order) are hit in their own
// place.
void Collect(GameObject* go, std::optional<Rect> clip, const std::vector<const GameObject*>& skip,
             std::vector<Candidate>& out, bool start = true) {
  if (!go->activeSelf() || !GroupsBlock(go)) return;
  if (!start && !skip.empty() && std::find(skip.begin(), skip.end(), go) != skip.end()) return;
  clip = RectMask::IntersectMasksOn(*go, clip);
  for (std::size_t i = 1; i < go->componentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(go->GetComponentAt(i));
    if (g != nullptr && g->raycastTarget() && g->isActiveAndEnabled()) out.push_back(Candidate{g, clip});
  }
  for (std::size_t i = 0; i < go->childCount(); ++i) Collect(go->GetChild(i), clip, skip, out, false);
}

// The point in the rect's local space. A screen-space rect that stays in the screen's plane
// (the usual case) is solved in 2D from its cached world matrix; anything else goes through
// RectTransformUtility.
bool LocalPoint(const RectTransform& rt, const Vector2& screen, const Camera* camera, Vector2& local) {
  const Matrix4x4& m = rt.localToWorldMatrix();
  const bool planar = std::abs(m[0][2]) < 1e-6f && std::abs(m[1][2]) < 1e-6f;
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  if (camera != nullptr || !planar || std::abs(det) < 1e-12f) {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, camera, local);
  }
  const Vector2 d = screen - Vector2(m[3][0], m[3][1]);
  local = Vector2(m[1][1] * d.x - m[1][0] * d.y, -m[0][1] * d.x + m[0][0] * d.y) / det;
  return true;
}

bool Hits(const Candidate& c, const Vector2& screen, const Camera* camera) {
  if (c.clip && !c.clip->Contains(screen)) return false;
  const RectTransform* rt = c.graphic->rectTransform();
  Vector2 local;
  if (!LocalPoint(*rt, screen, camera, local) || !rt->rect().Contains(local)) return false;
  for (std::size_t i = 0; i < c.graphic->gameObject()->componentCount(); ++i) {
    const auto* filter = dynamic_cast<const RaycastFilter*>(c.graphic->gameObject()->GetComponentAt(i));
    if (filter != nullptr && !filter->IsRaycastLocationValid(screen, camera)) return false;
  }
  return true;
}

}  // namespace

Graphic* GraphicRaycaster::Raycast(const Vector2& screen) {
  const std::vector<Canvas*> canvases = Canvas::CanvasesInDrawOrder();
  std::vector<const GameObject*> nested;
  for (const Canvas* c : canvases) {
    if (!c->isRootCanvas()) nested.push_back(c->gameObject());
  }
  std::vector<Candidate> candidates;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    candidates.clear();
    // Groups above the canvas's own object count too, and so do the masks above a nested one.
    const Transform* above = (*it)->transform()->parent();
    if (above != nullptr && !CanvasGroup::BlocksRaycastsOf(above->gameObject())) continue;
    const std::optional<Rect> clip = (*it)->isRootCanvas() ? std::nullopt : RectMask::ClipRectFor(above);
    Collect((*it)->gameObject(), clip, nested, candidates);
    const Camera* camera = (*it)->camera();
    for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
      if (Hits(*c, screen, camera)) return c->graphic;
    }
  }
  return nullptr;
}

}  // namespace Engine
