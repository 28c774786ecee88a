#include "UI/CanvasBatcher.h"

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
};

struct State {
  bool installed = false;
  std::vector<Item> items;
  std::vector<Batch> batches;
  std::size_t used = 0;
  Mesh shaded;  // the output of the graphic being batched, when it has a material
};

State& S() {
  static State s;
  return s;
}

void Collect(GameObject* go, const Camera* camera, std::optional<Rect> clip, float alpha, std::vector<Item>& items) {
  if (!go->activeSelf()) return;
  for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
    if (group->enabled()) alpha *= group->alpha();
  }
  clip = RectMask::IntersectMasksOn(*go, clip);
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (g->isActiveAndEnabled()) items.push_back(Item{g, camera, clip, alpha});
  }
  for (std::size_t i = 0; i < go->childCount(); ++i) Collect(go->GetChild(i), camera, clip, alpha, items);
}

std::optional<Rect> FlipY(const std::optional<Rect>& r, float height) {
  if (!r) return std::nullopt;
  return Rect{r->x, height - r->y - r->height, r->width, r->height};
}

Batch& NextBatch(Texture texture, const std::optional<Rect>& clip) {
  State& s = S();
  if (s.used > 0) {
    Batch& last = s.batches[s.used - 1];
    if (last.texture == texture && last.clip == clip) return last;
  }
  if (s.used == s.batches.size()) s.batches.emplace_back();
  Batch& b = s.batches[s.used++];
  b.vertices.clear();
  b.indices.clear();
  b.texture = texture;
  b.clip = clip;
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
  if (item.clip && !Rect::MinMax(lo, hi).Overlaps(*item.clip)) return;
  Batch& batch = NextBatch(item.graphic->mainTexture(), FlipY(item.clip, screenHeight));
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
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  // Fitted before the layouts run, so a new canvas (or one after a resize) is laid out at the
  // screen's size in the frame it is first drawn, not at its old size.
  for (Canvas* c : canvases) c->FitToScreen();
  RectTransform::RebuildMarkedLayouts();
  s.items.clear();
  for (Canvas* c : canvases) {
    // Below the canvas only the objects' own flags are read: the canvas's must hold up to the root.
    if (!c->gameObject()->activeInHierarchy()) continue;
    // Groups above the canvas count too (a canvas under a faded panel).
    const GameObject* above = c->gameObject()->parent();
    Collect(c->gameObject(), c->camera(), std::nullopt, above != nullptr ? CanvasGroup::AlphaOf(above) : 1.0f, s.items);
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
