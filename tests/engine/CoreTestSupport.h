#pragma once
// Shared by the engine core tests: a fixture that gives every case a fresh engine and records
// the engine's log, and a component that records its hooks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Runtime/Log.h"
#include "Core/Script.h"
#include "Runtime/Time.h"

namespace EngineTests {

struct LogLine {
  std::string message;
  std::string stack;
  Engine::LogType type;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Application::Shutdown();
    token_ = Engine::Debug::LogMessageReceived().Add(
        [this](const std::string& m, const std::string& s, Engine::LogType t) { log_.push_back({m, s, t}); });
  }
  void TearDown() override {
    Engine::Application::Shutdown();
    Engine::Debug::LogMessageReceived().Remove(token_);
  }

  static void Frames(int n, float dt = 0.1f) { Engine::Application::StepFrames(n, dt); }

  int Count(Engine::LogType type) const {
    int n = 0;
    for (const auto& l : log_) n += l.type == type ? 1 : 0;
    return n;
  }

  std::vector<LogLine> log_;

 private:
  Engine::Event<const std::string&, const std::string&, Engine::LogType>::Token token_ = 0;
};

// Records "<label>:<hook>" into a journal the test owns.
class Recorder : public Engine::Script<Recorder> {
 public:
  Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  std::vector<std::string>* journal_;
  std::string label_;

 protected:
  void Note(const std::string& hook) { journal_->push_back(label_ + ":" + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

// The entries of a journal from `from` on, for checking what one step added.
inline std::vector<std::string> Since(const std::vector<std::string>& journal, std::size_t from) {
  return {journal.begin() + static_cast<std::ptrdiff_t>(std::min(from, journal.size())), journal.end()};
}

}  // namespace EngineTests
