#include "UI/GraphicRaycaster.h"

#include <algorithm>
#include <optional>

#include "Core/GameObject.h"
#include "UI/Canvas.h"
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

// In draw order, as the canvas batcher walks the tree.
void Collect(GameObject* go, std::optional<Rect> clip, std::vector<Candidate>& out) {
  if (!go->activeSelf()) return;
  for (const RectMask* mask : go->GetComponents<RectMask>()) {
    if (!mask->enabled()) continue;
    const Rect r = mask->screenRect();
    clip = clip ? clip->Intersect(r) : r;
  }
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (g->raycastTarget() && g->isActiveAndEnabled()) out.push_back(Candidate{g, clip});
  }
  for (std::size_t i = 0; i < go->childCount(); ++i) Collect(go->GetChild(i), clip, out);
}

bool Hits(const Candidate& c, const Vector2& screen, const Camera* camera) {
  if (c.clip && !c.clip->Contains(screen)) return false;
  if (!RectTransformUtility::RectangleContainsScreenPoint(*c.graphic->rectTransform(), screen, camera)) return false;
  for (std::size_t i = 0; i < c.graphic->gameObject()->componentCount(); ++i) {
    const auto* filter = dynamic_cast<const RaycastFilter*>(c.graphic->gameObject()->GetComponentAt(i));
    if (filter != nullptr && !filter->IsRaycastLocationValid(screen, camera)) return false;
  }
  return true;
}

// Stops at the first hit when `all` is false.
std::vector<Graphic*> Cast(const Vector2& screen, bool all) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Object::FindObjectsOfType<Canvas>()) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<Graphic*> hits;
  std::vector<Candidate> candidates;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    candidates.clear();
    Collect((*it)->gameObject(), std::nullopt, candidates);
    const Camera* camera = (*it)->camera();
    for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
      if (!Hits(*c, screen, camera)) continue;
      hits.push_back(c->graphic);
      if (!all) return hits;
    }
  }
  return hits;
}

}  // namespace

Graphic* GraphicRaycaster::Raycast(const Vector2& screen) {
  const std::vector<Graphic*> hits = Cast(screen, false);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Graphic*> GraphicRaycaster::RaycastAll(const Vector2& screen) { return Cast(screen, true); }

}  // namespace Engine
