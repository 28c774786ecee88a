// World matrices of a 5,000-node tree (a root, 50 branches of 99 nodes each) after the root
// moves, and one canvas rebuild of 2,000 images with every mesh dirty.
#include <benchmark/benchmark.h>

#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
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

// Every image's mesh is dirtied each iteration (as a scrolled or retinted screen would), so each
// one measures the meshes rebuilt and batched, not a rebuild that finds them all cached. Rebuild
// draws nothing, so no renderer is needed.
void CanvasRebuildOf2000Images(benchmark::State& state) {
  Engine::Application::Shutdown();
  auto* canvas = Engine::GameObject::Create("canvas")->AddComponent<Engine::Canvas>();
  std::vector<Engine::Image*> images;
  for (int i = 0; i < 2000; ++i) {
    auto* go = Engine::GameObject::Create("image", canvas->gameObject());
    go->AddComponent<Engine::RectTransform>()->SetAnchoredPosition({i % 40 * 10.0f, i / 40 * 10.0f});
    images.push_back(go->AddComponent<Engine::Image>());
  }
  for (auto _ : state) {
    for (Engine::Image* image : images) image->SetVerticesDirty();
    Engine::CanvasBatcher::Rebuild();
  }
  Engine::Application::Shutdown();
}
BENCHMARK(CanvasRebuildOf2000Images);

}  // namespace

BENCHMARK_MAIN();
