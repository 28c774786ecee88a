/*
 * Tests how engine log messages become entries in the game's own log, and how crash reporting is
 * switched on. The first fixture gathers engine errors through the log sink, once by calling the
 * handler directly and once through a component that listens to the engine log. The second starts
 * the component in a running game and steps frames by hand, because the dependency check begins on
 * Start and its answer takes effect on a later frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "CrashReporting/CrashReporter.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Managers/ExceptionHandler.h"
#include "Framework/Utils/DebugUtils.h"
#include "GameTestFixture.h"
#include "Runtime/Log.h"

namespace {

class ExceptionHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level == DebugUtils::Level::EngineError) forwarded.push_back(text);
    });
  }
  void TearDown() override {
    DebugUtils::SetSink(nullptr);
    // The object is still set only if a test stopped early; destroying it here keeps its handler
    // from listening during later tests.
    if (object) Engine::Object::DestroyImmediate(object);
  }

  Engine::GameObject* object = nullptr;
  std::vector<std::string> forwarded;
};

TEST_F(ExceptionHandlerTest, ForwardsFaultsWithTheStackBehindTheSeparator) {
  const std::string& separator = BuildSettings::Get().EngineErrorSeparator;
  struct Case {
    Engine::LogType type;
    bool forwarded;
  };
  const std::vector<Case> cases = {
      {Engine::LogType::Error, true},   {Engine::LogType::Assert, true}, {Engine::LogType::Exception, true},
      {Engine::LogType::Warning, false}, {Engine::LogType::Log, false},
  };
  for (const auto& c : cases) {
    forwarded.clear();
    // HandleLog is static, so the filter by type is tested without a component or a subscription.
    ExceptionHandler::HandleLog("boom", "at Frame()", c.type);
    if (c.forwarded) {
      ASSERT_EQ(forwarded.size(), 1u);
      EXPECT_EQ(forwarded[0], "boom" + separator + "at Frame()");
    } else {
      EXPECT_TRUE(forwarded.empty());
    }
  }
}

TEST_F(ExceptionHandlerTest, ListensToTheEngineLogFromAwakeUntilDestroyed) {
  Engine::Debug::Log("before", Engine::LogType::Error, "stack");
  EXPECT_TRUE(forwarded.empty());

  object = Engine::GameObject::Create("ExceptionHandler");
  // The subscription is in place as soon as AddComponent returns; no frame has to be stepped
  // first.
  auto* handler = object->AddComponent<ExceptionHandler>();
  EXPECT_TRUE(handler->IsSubscribed());
  Engine::Debug::Log("failed", Engine::LogType::Error, "at Update");
  Engine::Debug::Log("just saying", Engine::LogType::Warning, "at Update");
  ASSERT_EQ(forwarded.size(), 1u);
  // rfind with position 0 matches only at the start of the text, so this is a prefix test.
  EXPECT_EQ(forwarded[0].rfind("failed", 0), 0u);

  // The member is cleared as the object is handed over, so TearDown does not destroy it a second
  // time.
  Engine::Object::DestroyImmediate(std::exchange(object, nullptr));
  Engine::Debug::Log("after", Engine::LogType::Exception, "stack");
  EXPECT_EQ(forwarded.size(), 1u);
}

}  // namespace

// --- crash reporting, started on Start ---

namespace {

class CrashReportingStartTest : public GameTestFixture {
 protected:
  // The reporter has to be set up before this call, since the step runs Start and the check goes
  // out at once.
  void StartHandler() {
    Engine::GameObject::Create("Errors")->AddComponent<ExceptionHandler>();
    Engine::Application::Step(0.016f);  // Start asks for the check
  }
  static Sdk::CrashReporter& Reporter() { return Sdk::CrashReporter::Get(); }
};

TEST_F(CrashReportingStartTest, AnAvailableCheckTurnsFatalReportingOnOnTheMainThread) {
  Reporter().SetAnswerByHand(true);
  StartHandler();
  // Without a held check, the answer given below would have nothing to complete.
  ASSERT_TRUE(Reporter().HasHeldCheck());
  // The platform answers from its own thread; nothing changes until the next frame.
  std::thread([] { Sdk::CrashReporter::Get().AnswerCheck(Sdk::CrashReporter::DependencyStatus::Available); }).join();
  // The join has returned, so the answer is already in; the flag is still off because the change
  // waits for the main thread, not because the other thread is late.
  EXPECT_FALSE(Reporter().ReportsUncaughtExceptionsAsFatal());
  Engine::Application::Step(0.016f);
  EXPECT_TRUE(Reporter().ReportsUncaughtExceptionsAsFatal());
  Reporter().ReportUncaughtException("boom");
  EXPECT_EQ(Reporter().Crashes().size(), 1u);
  EXPECT_EQ(CountErrors(), 0);
}

TEST_F(CrashReportingStartTest, AnyOtherStatusIsLoggedAndLeavesReportingOff) {
  Reporter().SetCheckResult(Sdk::CrashReporter::DependencyStatus::UnavailableMissing);
  StartHandler();
  // One more frame gives an answer passed to the main thread the chance to run.
  Engine::Application::Step(0.016f);
  EXPECT_FALSE(Reporter().ReportsUncaughtExceptionsAsFatal());
  EXPECT_TRUE(Reported("UnavailableMissing"));
  // The failed check is not repeated on the following frame.
  EXPECT_EQ(Reporter().CheckCount(), 1);
}

}  // namespace
