#include "UI/CanvasBatcher.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Render/Material.h"
#include "Render/Renderer.h"
#include "Render/Screen.h"
#include "Render/Shader.h"
#include "Runtime/Log.h"
#include "UI/Canvas.h"
#include "UI/CanvasGroup.h"
#include "UI/Graphic.h"
#include "UI/RectMask.h"

namespace Engine {

namespace {

// How many batches back a graphic may join one of its texture and clip. Bounds the search
// (each step tests the graphic against what a batch covers) on frames of many batches.
constexpr std::size_t kMergeLookBack = 32;

struct Item {
  Graphic* graphic;
  const Camera* camera;  // of the root canvas; null for screen space
  std::optional<Rect> clip;  // screen pixels, y up
  float alpha;               // of the canvas groups above
};

struct Batch {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  Texture texture;
  std::optional<Rect> clip;  // screen pixels, y down
  // What its graphics cover on screen (y down, each cut to its clip), and their union.
  std::vector<Rect> areas;
  Rect bounds;

  bool Overlaps(const Rect& area) const {
    if (!bounds.Overlaps(area)) return false;
    for (const Rect& a : areas) {
      if (a.Overlaps(area)) return true;
    }
    return false;
  }
};

struct State {
  bool installed = false;
  std::vector<Item> items;
  std::vector<Batch> batches;
  std::size_t used = 0;
  Mesh shaded;  // the output of the graphic being batched, when it has a material
  std::vector<const GameObject*> ownOrder;  // canvases drawn in their own place, not as a part
};

State& S() {
  static State s;
  return s;
}

// The tree of `go` in draw order; the trees of nested canvases with their own sort order are
// left to their own place in the order.
void Collect(GameObject* go, const Camera* camera, std::optional<Rect> clip, float alpha, std::vector<Item>& items,
             bool start = true) {
  if (!go->activeSelf()) return;
  if (!start && !S().ownOrder.empty() && std::find(S().ownOrder.begin(), S().ownOrder.end(), go) != S().ownOrder.end()) {
    return;
  }
  for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
    if (group->enabled()) alpha *= group->alpha();
  }
  clip = RectMask::IntersectMasksOn(*go, clip);
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (g->isActiveAndEnabled()) items.push_back(Item{g, camera, clip, alpha});
  }
  for (std::size_t i = 0; i < go->childCount(); ++i) Collect(go->GetChild(i), camera, clip, alpha, items, false);
}

std::optional<Rect> FlipY(const std::optional<Rect>& r, float height) {
  if (!r) return std::nullopt;
  return Rect{r->x, height - r->y - r->height, r->width, r->height};
}

// The batch a graphic covering `area` joins: the latest of its texture and clip that nothing
// drawn after it overlaps (so it draws as if in its own place), else a new one at the end.
Batch& BatchFor(Texture texture, const std::optional<Rect>& clip, const Rect& area) {
  State& s = S();
  for (std::size_t i = s.used; i-- > 0 && s.used - i <= kMergeLookBack;) {
    Batch& b = s.batches[i];
    if (b.texture == texture && b.clip == clip) {
      b.areas.push_back(area);
      b.bounds = Rect::MinMax(glm::min(b.bounds.min(), area.min()), glm::max(b.bounds.max(), area.max()));
      return b;
    }
    if (b.Overlaps(area)) break;
  }
  if (s.used == s.batches.size()) s.batches.emplace_back();
  Batch& b = s.batches[s.used++];
  b.vertices.clear();
  b.indices.clear();
  b.texture = texture;
  b.clip = clip;
  b.areas.assign(1, area);
  b.bounds = area;
  return b;
}

// What the material's shader makes of the graphic's mesh, with the channels its nearest canvas
// passes. A program that throws is reported and the mesh is drawn as it is.
const Mesh& Shade(Graphic& graphic, const Material& material, const Mesh& mesh) {
  Mesh& out = S().shaded;
  out.Clear();
  const Canvas* canvas = graphic.canvas();
  const ShaderInput input{mesh, material,
                          canvas != nullptr ? canvas->additionalShaderChannels() : ShaderChannels::None};
  if (!Guarded("shader program", [&] { material.shader().Run(input, out); })) return mesh;
  return out;
}

void AddToBatches(const Item& item, float screenHeight, std::vector<Vertex>& scratch) {
  const Material* material = item.graphic->material();
  const Mesh& mesh = material == nullptr ? item.graphic->mesh() : Shade(*item.graphic, *material, item.graphic->mesh());
  if (mesh.indices.empty()) return;
  const Matrix4x4& toWorld = item.graphic->transform()->localToWorldMatrix();
  Vector2 lo(std::numeric_limits<float>::max());
  Vector2 hi(std::numeric_limits<float>::lowest());
  scratch.clear();
  const Color tint = item.graphic->tint();
  for (const Vertex& v : mesh.vertices) {
    const Vector3 world(toWorld * Vector4(v.position, 0.0f, 1.0f));
    const Vector2 screen = item.camera != nullptr ? Vector2(item.camera->WorldToScreenPoint(world)) : Vector2(world);
    lo = glm::min(lo, screen);
    hi = glm::max(hi, screen);
    const Color c = v.color * tint;
    scratch.push_back(Vertex{Vector2(screen.x, screenHeight - screen.y), WithAlpha(c, c.a * item.alpha), v.uv});
  }
  // Wholly outside its clip: cut.
  Rect area = Rect::MinMax(lo, hi);
  if (item.clip && !area.Overlaps(*item.clip)) return;
  if (item.clip) area = area.Intersect(*item.clip);
  Batch& batch = BatchFor(item.graphic->mainTexture(), FlipY(item.clip, screenHeight), *FlipY(area, screenHeight));
  const int first = static_cast<int>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), scratch.begin(), scratch.end());
  for (int index : mesh.indices) batch.indices.push_back(first + index);
}

}  // namespace

void CanvasBatcher::Install() {
  State& s = S();
  if (s.installed) return;
  s.installed = true;
  Application::Phase(FramePhase::Layout).Add(&CanvasBatcher::Rebuild);
  Application::Phase(FramePhase::Render).Add(&CanvasBatcher::Render);
  Application::ShutdownPhase().Add([] {
    S().items.clear();
    S().used = 0;
    RectTransform::ClearMarkedLayouts();
  });
}

void CanvasBatcher::RunFrame() {
  Rebuild();
  Render();
}

void CanvasBatcher::Rebuild() {
  State& s = S();
  const std::vector<Canvas*> canvases = Canvas::CanvasesInDrawOrder();
  // Fitted before the layouts run, so a new canvas (or one after a resize) is laid out at the
  // screen's size in the frame it is first drawn, not at its old size.
  for (Canvas* c : canvases) c->FitToScreen();
  RectTransform::RebuildMarkedLayouts();
  s.items.clear();
  s.ownOrder.clear();
  for (Canvas* c : canvases) {
    if (!c->isRootCanvas()) s.ownOrder.push_back(c->gameObject());
  }
  for (Canvas* c : canvases) {
    // Groups above the canvas count too (a canvas under a faded panel), and so do the masks
    // above a nested one.
    const GameObject* above = c->gameObject()->parent();
    const std::optional<Rect> clip = c->isRootCanvas() ? std::nullopt : RectMask::ClipRectFor(above->transform());
    Collect(c->gameObject(), c->camera(), clip, above != nullptr ? CanvasGroup::AlphaOf(above) : 1.0f, s.items);
  }
  // Every mesh first: building text can grow a glyph atlas, whose texture is asked for after.
  for (const Item& item : s.items) item.graphic->mesh();
  s.used = 0;
  std::vector<Vertex> scratch;
  const float height = static_cast<float>(Screen::height());
  for (const Item& item : s.items) AddToBatches(item, height, scratch);
}

void CanvasBatcher::Render() {
  Renderer* r = Screen::renderer();
  if (r == nullptr) return;
  State& s = S();
  r->BeginFrame(Screen::width(), Screen::height(), Screen::clearColor());
  for (std::size_t i = 0; i < s.used; ++i) {
    const Batch& b = s.batches[i];
    r->DrawBatch(DrawBatch{b.vertices, b.indices, b.texture, b.clip});
  }
  r->EndFrame();
}

}  // namespace Engine
