// Destroying a wave of objects while many tweens and routines of other objects are alive, as
// a fight's enemies dying mid-fight would: each of the N destroyed objects has a tween linked to
// it and a routine of its own; M tweens and M routines of a survivor run meanwhile. The time per
// wave should not grow with M.
#include <benchmark/benchmark.h>

#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Script.h"
#include "Routines/RoutineScheduler.h"
#include "Tween/Tweens.h"

namespace {

struct Mover : Engine::Script<Mover> {};

Engine::Routine Wait() {
  for (;;) co_await Engine::NextFrame();
}

void DestroyAWave(benchmark::State& state) {
  const int wave = static_cast<int>(state.range(0));
  const int alive = static_cast<int>(state.range(1));
  Engine::Application::Shutdown();
  auto* survivor = Engine::GameObject::Create("survivor")->AddComponent<Mover>();
  for (int i = 0; i < alive; ++i) {
    Engine::Tweens::Value(0, 1, 100.0f).SetLink(survivor->gameObject());
    survivor->StartCoroutine(Wait());
  }
  std::vector<Engine::GameObject*> doomed;
  for (auto _ : state) {
    state.PauseTiming();
    doomed.clear();
    for (int i = 0; i < wave; ++i) {
      Engine::GameObject* go = Engine::GameObject::Create("enemy");
      auto* mover = go->AddComponent<Mover>();
      Engine::Tweens::Value(0, 1, 100.0f).SetLink(go);
      mover->StartCoroutine(Wait());
      doomed.push_back(go);
    }
    state.ResumeTiming();
    for (Engine::GameObject* go : doomed) Engine::Object::DestroyImmediate(go);
  }
  state.counters["tweens"] = static_cast<double>(Engine::Tweens::activeCount());
  state.counters["routines"] = static_cast<double>(Engine::RoutineScheduler::count());
  Engine::Application::Shutdown();
}
BENCHMARK(DestroyAWave)->Args({900, 0})->Args({900, 5000})->Args({900, 50000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
