// World matrices of a 5,000-node tree (a root, 50 branches of 99 nodes each) after the root
// moves, and one canvas rebuild of 2,000 images.
#include <benchmark/benchmark.h>

#include <memory>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "UI/Canvas.h"
#include "UI/CanvasBatcher.h"
#include "UI/Image.h"

namespace {

void WorldMatricesOfATree(benchmark::State& state) {
  Engine::Application::Shutdown();
  Engine::GameObject* root = Engine::GameObject::Create("root");
  std::vector<Engine::Transform*> nodes;
  for (int b = 0; b < 50; ++b) {
    Engine::GameObject* parent = root;
    for (int i = 0; i < 99; ++i) {
      parent = Engine::GameObject::Create("n", parent);
      parent->transform()->SetLocalPosition({1, 0, 0});
      parent->transform()->SetLocalEulerAngles({0, 0, 1});
      nodes.push_back(parent->transform());
    }
  }
  float x = 0.0f;
  for (auto _ : state) {
    root->transform()->SetLocalPosition({x += 1.0f, 0, 0});
    float sum = 0.0f;
    for (const Engine::Transform* t : nodes) sum += t->position().x;
    benchmark::DoNotOptimize(sum);
  }
  Engine::Application::Shutdown();
}
BENCHMARK(WorldMatricesOfATree);

void CanvasRebuildOf2000Images(benchmark::State& state) {
  Engine::Application::Shutdown();
  Engine::NullRenderer renderer;
  Engine::Screen::SetRenderer(&renderer);
  auto* canvas = Engine::GameObject::Create("canvas")->AddComponent<Engine::Canvas>();
  for (int i = 0; i < 2000; ++i) {
    auto* go = Engine::GameObject::Create("image", canvas->gameObject());
    go->AddComponent<Engine::RectTransform>()->SetAnchoredPosition({i % 40 * 10.0f, i / 40 * 10.0f});
    go->AddComponent<Engine::Image>();
  }
  for (auto _ : state) Engine::CanvasBatcher::Rebuild();
  Engine::Application::Shutdown();
  Engine::Screen::SetRenderer(nullptr);
}
BENCHMARK(CanvasRebuildOf2000Images);

}  // namespace

BENCHMARK_MAIN();
