/*
 * Exercises delayed calls, the shared routine runner, type names and the connectivity probe by
 * stepping the engine by hand and reading back what the callbacks recorded. Game time moves when a
 * test steps the application, so the delay tests can count exact frames. The probe tests write
 * their addresses and markers into the settings text, load it, and serve those addresses from a
 * loopback server. Their requests take real time, so frames are stepped with short sleeps between
 * them. Settings, engine and server are global or shared with running requests, which is why each
 * probe test ends by taking them down.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Assets/Resources.h"
#include "Core/Application.h"
#include "Core/SceneManager.h"
#include "Core/TypeName.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/SystemUtils.h"
#include "LoopbackHttpServer.h"
#include "Net/Http.h"
#include "Tween/Tweens.h"

namespace {

using Engine::Application;
using TestSupport::HttpRoute;

class SystemUtilsTest : public ::testing::Test {
 protected:
  // Shutting down before the test as well as after it means tweens or runners left by an earlier
  // suite in the same process cannot add to the counts here.
  void SetUp() override { Application::Shutdown(); }
  void TearDown() override {
    Application::Shutdown();
    // Waits for requests still under way, so none of them runs on into the next test.
    Engine::Http::WaitAll();
  }
};

TEST_F(SystemUtilsTest, DelayCallRunsOnceAfterItsGameTime) {
  int calls = 0;
  std::vector<float> progress;
  SystemUtils::DelayCall([&] { ++calls; }, 1.0f, [&](float v) { progress.push_back(v); });
  // Nine steps of 0.1 make 0.9 seconds of game time, short of the 1.0 second delay. The tenth step
  // reaches it, and five more show that the call does not repeat.
  Application::StepFrames(9, 0.1f);
  EXPECT_EQ(calls, 0);
  Application::StepFrames(1, 0.1f);
  EXPECT_EQ(calls, 1);
  Application::StepFrames(5, 0.1f);
  EXPECT_EQ(calls, 1);
  ASSERT_FALSE(progress.empty());
  // The progress callback reports only the two ends, 0 and 1, with nothing in between. The last
  // value has to be 1, which marks the completed delay.
  for (float v : progress) EXPECT_TRUE(v == 0.0f || v == 1.0f) << v;
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(SystemUtilsTest, KilledDelayCallNeverRuns) {
  int calls = 0;
  Engine::Tween call = SystemUtils::DelayCall([&] { ++calls; }, 0.5f);
  // Three steps stop at 0.3 of the 0.5 seconds, so the kill lands while the call is still waiting.
  // The ten steps after it go well past the moment it would have run.
  Application::StepFrames(3, 0.1f);
  call.Kill();
  Application::StepFrames(10, 0.1f);
  EXPECT_EQ(calls, 0);
}

TEST_F(SystemUtilsTest, DelayCallFollowsTheSpeedOfItsTween) {
  int calls = 0;
  // A time scale of 3 turns each 0.1 step into 0.3 of the tween's own time: 0.6 after two frames,
  // and the full 0.9 after the third.
  SystemUtils::DelayCall([&] { ++calls; }, 0.9f).SetTimeScale(3.0f);
  Application::StepFrames(2, 0.1f);
  EXPECT_EQ(calls, 0);
  Application::StepFrames(1, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SystemUtilsTest, DelayCallWithoutActionCompletesSilently) {
  // An empty std::function throws when it is called, so the delay has to check for one. The tween
  // must still run its 0.2 seconds and become inactive.
  Engine::Tween call = SystemUtils::DelayCall({}, 0.2f);
  Application::StepFrames(3, 0.1f);
  EXPECT_FALSE(call.IsActive());
}

TEST_F(SystemUtilsTest, SafeInvokeDropsFailures) {
  bool ran = false;
  EXPECT_NO_THROW(SystemUtils::SafeInvoke([&] {
    // The flag is set before the throw, which tells a swallowed exception apart from an action
    // that was never called.
    ran = true;
    throw std::runtime_error("dropped");
  }));
  EXPECT_TRUE(ran);
  EXPECT_NO_THROW(SystemUtils::SafeInvoke({}));
}

// A routine without an end: it adds one after each frame it waits for, so the count equals the
// frames its runner has driven. The pointer must stay valid until the runner is destroyed or the
// engine shuts down.
Engine::Routine CountFrames(int* frames) {
  for (;;) {
    co_await Engine::NextFrame();
    ++*frames;
  }
}

TEST_F(SystemUtilsTest, RoutineRunnerIsKeptAcrossLoadsAndMadeAgainWhenDestroyed) {
  Engine::SceneManager::RegisterScene("Next", [](Engine::Scene&) {});
  int frames = 0;
  SystemUtils::RoutineRunner::Run(CountFrames(&frames));
  // The first Run creates the runner, so the instance can be read only after that call.
  auto* runner = SystemUtils::RoutineRunner::Instance.Get();
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->gameObject()->name(), BuildSettings::Get().RoutineRunnerName);
  EXPECT_EQ(runner->gameObject()->scene(), &Engine::SceneManager::PersistentScene());

  // The load replaces the current scene while the routine is running. Three frames must still give
  // a count of 3 on the same runner, since its object lives in the persistent scene.
  Engine::SceneManager::LoadSceneAsync("Next");
  Application::StepFrames(3, 0.1f);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(SystemUtils::RoutineRunner::Instance.Get(), runner);

  Engine::Object::Destroy(runner->gameObject());
  // One frame lets the destruction take effect before the instance is compared with null.
  Application::StepFrames(1, 0.1f);
  EXPECT_TRUE(SystemUtils::RoutineRunner::Instance == nullptr);
  int more = 0;
  SystemUtils::RoutineRunner::Run(CountFrames(&more));
  Application::StepFrames(2, 0.1f);
  EXPECT_EQ(more, 2);
  // A single root shows that the second runner took the place of the destroyed one and does not
  // sit beside it.
  EXPECT_EQ(Engine::SceneManager::PersistentScene().rootCount(), 1u);
}

TEST(TypeNameTest, DropsNamespacesAndEnclosingClasses) {
  EXPECT_EQ(Engine::TypeName<SystemUtils::RoutineRunner>(), "RoutineRunner");
  EXPECT_EQ(Engine::TypeName<Engine::GameObject>(), "GameObject");
  EXPECT_EQ(Engine::TypeName<SystemUtils>(), "SystemUtils");
}

// --- the connectivity probe, against a loopback server ---

// What one probe address does.
enum class Answer { NoContent, EmptyOk, Body199, Body200Plain, FirstMarker, SecondMarker, NotFound, Refused, Timeout, Binary };

// One row of the probe table: the scripted answers in address order, the verdict, and how often
// the server must have seen each path. The counts prove where the probe stopped, which the verdict
// alone would not.
struct ProbeCase {
  const char* name;
  std::vector<Answer> addresses;  // three
  bool online;
  std::vector<int> requested;     // requests per address
};
// Test lists show the case by its name.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class ConnectivityProbeTest : public ::testing::TestWithParam<ProbeCase> {
 protected:
  static constexpr const char* FirstMarker = "Probe Success Page";
  static constexpr const char* SecondMarker = "<probe-ok>";

  void SetUp() override {
    Application::Shutdown();
    auto text = Engine::Resources::LoadText("settings");
    ASSERT_TRUE(text.has_value());
    // The shipped settings are the base, so a case overrides just the connectivity entries and the
    // rest of the text stays loadable.
    settings_ = nlohmann::ordered_json::parse(*text);
  }
  void TearDown() override {
    Application::Shutdown();
    // The server stops before the wait, so that a delayed answer does not have to be sat out in
    // full.
    server_.Stop();
    Engine::Http::WaitAll();
    BuildSettings::Reset();
    SystemUtils::ResetProbeSettings();
  }

  // Points the probe's three addresses at the server (or at a refused port) for the case.
  void Script(const std::vector<Answer>& answers, const std::string& fallback = "") {
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < answers.size(); ++i) {
      const std::string path = "/probe" + std::to_string(i);
      paths_.push_back(path);
      switch (answers[i]) {
        case Answer::NoContent: server_.Route(path, HttpRoute::Answer(204)); break;
        case Answer::EmptyOk: server_.Route(path, HttpRoute::Answer(200, "")); break;
        // Together with the next case this pins the length limit: 199 characters still count as
        // online, while 200 without a marker send the probe to the next address.
        case Answer::Body199: server_.Route(path, HttpRoute::Answer(200, std::string(199, 'x'))); break;
        case Answer::Body200Plain: server_.Route(path, HttpRoute::Answer(200, std::string(200, 'x'))); break;
        case Answer::FirstMarker:
          // The padding takes the body past the short-body limit, so the marker alone can decide.
          // Its letter case differs from the configured marker on purpose.
          server_.Route(path, HttpRoute::Answer(200, std::string(300, 'x') + "probe SUCCESS page" + std::string(10, 'y')));
          break;
        case Answer::SecondMarker:
          server_.Route(path, HttpRoute::Answer(200, std::string(300, 'x') + "<PROBE-OK>"));
          break;
        case Answer::NotFound: server_.Route(path, HttpRoute::Answer(404, "missing")); break;
        case Answer::Timeout:
          // The answer itself would mean online, but it comes after four seconds. The case expects
          // offline, so the probe must have given up on this address earlier.
          server_.Route(path, HttpRoute::Answer(204).After(std::chrono::milliseconds(4000)));
          break;
        // The byte 0xFF never occurs in valid UTF-8, so this body cannot be read as text.
        case Answer::Binary: server_.Route(path, HttpRoute::Answer(200, std::string(250, '\xff'))); break;
        case Answer::Refused: break;
      }
      // A refused address never reaches the server, so its request count stays 0 even when the
      // probe did try it.
      urls.push_back(answers[i] == Answer::Refused ? refused_.Url(path) : server_.Url(path));
    }
    settings_["connectivity"]["addresses"] = urls;
    settings_["connectivity"]["firstMarker"] = FirstMarker;
    settings_["connectivity"]["secondMarker"] = SecondMarker;
    settings_["connectivity"]["fallbackBody"] = fallback;
    ASSERT_TRUE(BuildSettings::LoadFromText(settings_.dump()));
    // Comes after the load, so that the next probe works from the addresses and markers just
    // written.
    SystemUtils::ResetProbeSettings();
  }

  // Steps frames (with real pauses, as the requests run on their own threads) until the
  // callback came; bounded, so a hang fails instead of blocking.
  std::vector<bool> Probe() {
    std::vector<bool> results;
    SystemUtils::CheckConnectivity([&results](bool online) { results.push_back(online); });
    // The bound is 2000 rounds with at least 5 ms of sleep each, so a probe without an answer
    // holds the test for ten seconds or a little more.
    for (int i = 0; i < 2000 && results.empty(); ++i) {
      Application::Step(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A few more frames: a second callback would show up here.
    Application::StepFrames(5, 0.02f);
    return results;
  }

  // Counts come back in the order Script added the paths, which lets them be compared directly
  // with the requested list of a case.
  std::vector<int> Requested() const {
    std::vector<int> counts;
    for (const auto& p : paths_) counts.push_back(server_.RequestCount(p));
    return counts;
  }

  nlohmann::ordered_json settings_;
  TestSupport::LoopbackHttpServer server_;
  TestSupport::RefusedPort refused_;
  std::vector<std::string> paths_;
};

TEST_P(ConnectivityProbeTest, FollowsTheDecisionRules) {
  const ProbeCase& c = GetParam();
  Script(c.addresses);
  const std::vector<bool> results = Probe();
  ASSERT_EQ(results.size(), 1u) << "the callback runs exactly once";
  EXPECT_EQ(results[0], c.online);
  EXPECT_EQ(Requested(), c.requested);
}

using A = Answer;
// Each row places the deciding answer so that the counts show the stop. In longPlainBodyMovesOn
// the first address gives 200 plain characters, the second a 204, and the third is never asked:
// {1, 1, 0}. The zeros in the rows with a refused address can also mean a try that did not reach
// the server.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectivityProbeTest,
    ::testing::Values(
        ProbeCase{"noContentStopsAtOnce", {A::NoContent, A::NoContent, A::NoContent}, true, {1, 0, 0}},
        ProbeCase{"emptyOk", {A::EmptyOk, A::NotFound, A::NotFound}, true, {1, 0, 0}},
        ProbeCase{"shortBody", {A::Body199, A::NotFound, A::NotFound}, true, {1, 0, 0}},
        ProbeCase{"longPlainBodyMovesOn", {A::Body200Plain, A::NoContent, A::NotFound}, true, {1, 1, 0}},
        ProbeCase{"firstMarkerIgnoringCase", {A::FirstMarker, A::NotFound, A::NotFound}, true, {1, 0, 0}},
        ProbeCase{"secondMarkerIgnoringCase", {A::SecondMarker, A::NotFound, A::NotFound}, true, {1, 0, 0}},
        ProbeCase{"notFoundMovesOn", {A::NotFound, A::Body199, A::NotFound}, true, {1, 1, 0}},
        ProbeCase{"refusedMovesOn", {A::Refused, A::NotFound, A::EmptyOk}, true, {0, 1, 1}},
        ProbeCase{"allFail", {A::Body200Plain, A::NotFound, A::Refused}, false, {1, 1, 0}},
        ProbeCase{"timeoutThenFailures", {A::Timeout, A::Refused, A::NotFound}, false, {1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectivityProbeTest, BodyThatIsNotTextIsJudgedByTheFallbackText) {
  // The fallback is 250 characters without a marker, so it is judged like a long plain page and
  // the probe moves on to two addresses that fail.
  Script({A::Binary, A::NotFound, A::NotFound}, std::string(250, 'f'));
  EXPECT_EQ(Probe(), std::vector<bool>{false});
  BuildSettings::Reset();

  server_.Route("/probe0", HttpRoute::Answer(200, std::string(250, '\xff')));
  // With a fallback of five characters the same unreadable body falls under the short-body limit,
  // and the verdict turns to online.
  settings_["connectivity"]["fallbackBody"] = "short";
  ASSERT_TRUE(BuildSettings::LoadFromText(settings_.dump()));
  SystemUtils::ResetProbeSettings();
  EXPECT_EQ(Probe(), std::vector<bool>{true});
}

TEST_F(ConnectivityProbeTest, BlankMarkersMatchNothing) {
  SystemUtils::ProbeSettings blank{{}, "", "", ""};
  Engine::HttpResponse response;
  response.kind = Engine::HttpResultKind::Success;
  response.statusCode = 200;
  response.hasBody = true;
  // At 300 characters the body is too long for the short-body rule, which leaves the marker
  // comparison to decide.
  response.body = std::string(300, 'x');
  EXPECT_FALSE(SystemUtils::JudgeProbeResponse(response, blank));
}

}  // namespace
