/*
 * Combines the settings of nested groups on request and stores no combined value: the Of* queries
 * walk from the object to its root and fold in the groups in effect. A change of interactable goes
 * the other way, down the subtree to its controls. Changes of alpha and blocksRaycasts tell nobody
 * and are read at the next query.
 */
#include "UI/CanvasGroup.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "UI/Selectable.h"

namespace Engine {

namespace {

// Calls `visit` for every group in effect from `go` up to its root.
template <class Visit>
void ForEachGroupAbove(const GameObject* go, Visit visit) {
  for (const GameObject* g = go; g != nullptr; g = g->parent()) {
    for (const CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
      if (group->isActiveAndEnabled()) visit(*group);
    }
  }
}

// Visits inactive children too, and a nested group doesn't stop the walk.
void NotifyBelow(GameObject* go) {
  for (Selectable* s : go->GetComponents<Selectable>()) s->OnCanvasGroupChanged();
  for (std::size_t i = 0; i < go->childCount(); ++i) NotifyBelow(go->GetChild(i));
}

}  // namespace

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  NotifyControls();
}

void CanvasGroup::NotifyControls() const {
  if (gameObject() != nullptr) NotifyBelow(gameObject());
}

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaOf(const GameObject* go) {
  float alpha = 1.0f;
  // Groups of 0.5 and 0.4 on the way up give 0.2.
  ForEachGroupAbove(go, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject* go) {
  bool yes = true;
  ForEachGroupAbove(go, [&](const CanvasGroup& g) { yes = yes && g.interactable(); });
  return yes;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* go) {
  bool yes = true;
  ForEachGroupAbove(go, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts(); });
  return yes;
}

}  // namespace Engine
