// The interactive view layer under load: hiding and showing a popup of 2,000 widgets, a
// raycast over 2,000 widgets, and a layout rebuild of a 200-cell list. (World matrices of a
// large tree are measured in TransformBench.)
#include <benchmark/benchmark.h>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Render/Screen.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/CanvasBatcher.h"
#include "UI/ContentSizeFitter.h"
#include "UI/GraphicRaycaster.h"
#include "UI/Image.h"
#include "UI/VerticalLayoutGroup.h"

namespace {

Engine::Canvas* FreshCanvas() {
  Engine::Application::Shutdown();
  return Engine::GameObject::Create("canvas")->AddComponent<Engine::Canvas>();
}

Engine::Image* AddImage(Engine::GameObject* parent, Engine::Vector2 position, Engine::Vector2 size) {
  auto* go = Engine::GameObject::Create("widget", parent);
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go->AddComponent<Engine::Image>();
}

// A popup of 2,000 buttons (each an image with a button), hidden and shown again.
void HideAndShowAPopupOf2000Widgets(benchmark::State& state) {
  Engine::Canvas* canvas = FreshCanvas();
  Engine::GameObject* popup = Engine::GameObject::Create("popup", canvas->gameObject());
  popup->AddComponent<Engine::RectTransform>();
  for (int i = 0; i < 2000; ++i) {
    AddImage(popup, {i % 40 * 15.0f, i / 40 * 15.0f}, {14, 14})->gameObject()->AddComponent<Engine::Button>();
  }
  for (auto _ : state) {
    popup->SetActive(false);
    popup->SetActive(true);
  }
  Engine::Application::Shutdown();
}
BENCHMARK(HideAndShowAPopupOf2000Widgets);

// The point is over the first widget drawn only, so every widget above it is tested first.
void RaycastOver2000Widgets(benchmark::State& state) {
  Engine::Canvas* canvas = FreshCanvas();
  for (int i = 0; i < 2000; ++i) AddImage(canvas->gameObject(), {-340.0f + i % 40 * 17.0f, -600.0f + i / 40 * 24.0f}, {16, 16});
  Engine::CanvasBatcher::Rebuild();
  const Engine::Vector2 point = Engine::Screen::size() * 0.5f + Engine::Vector2(-340, -600);
  for (auto _ : state) benchmark::DoNotOptimize(Engine::GraphicRaycaster::Raycast(point));
  Engine::Application::Shutdown();
}
BENCHMARK(RaycastOver2000Widgets);

// A list's content of 200 rows (each with an icon and a label image) in a vertical group that
// controls their width, sized by a fitter; the spacing changes each time so that every row moves.
void LayoutRebuildOf200CellList(benchmark::State& state) {
  Engine::Canvas* canvas = FreshCanvas();
  Engine::GameObject* content = Engine::GameObject::Create("content", canvas->gameObject());
  auto* rt = content->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta({600, 100});
  auto* group = content->AddComponent<Engine::VerticalLayoutGroup>(Engine::LinearLayoutSettings{
      .spacing = 4, .controlChildWidth = true, .childForceExpandWidth = true});
  content->AddComponent<Engine::ContentSizeFitter>(Engine::FitMode::Unconstrained, Engine::FitMode::PreferredSize);
  for (int i = 0; i < 200; ++i) {
    Engine::Image* row = AddImage(content, {0, 0}, {600, 80});
    AddImage(row->gameObject(), {-250, 0}, {64, 64});
    AddImage(row->gameObject(), {50, 0}, {400, 40});
  }
  float spacing = 4.0f;
  for (auto _ : state) {
    spacing = spacing == 4.0f ? 6.0f : 4.0f;
    auto settings = group->settings();
    settings.spacing = spacing;
    group->SetSettings(settings);
    Engine::RectTransform::ForceRebuildLayoutImmediate(rt);
  }
  benchmark::DoNotOptimize(rt->rect().height);
  Engine::Application::Shutdown();
}
BENCHMARK(LayoutRebuildOf200CellList);

}  // namespace

BENCHMARK_MAIN();
