#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Log.h"
#include "Runtime/Event.h"

using Engine::Event;

TEST(EventTest, HandlerRemovingItselfDuringRaiseIsNotCalledAgain) {
  Event<int> event;
  std::vector<std::string> calls;
  Event<int>::Token self = 0;
  self = event.Add([&](int v) {
    calls.push_back("a" + std::to_string(v));
    event.Remove(self);
  });
  event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(EventTest, HandlerRemovedByAnEarlierOneIsSkippedInTheSameRaise) {
  Event<> event;
  int second = 0;
  Event<>::Token t2 = 0;
  event.Add([&] { event.Remove(t2); });
  t2 = event.Add([&] { ++second; });
  event.Raise();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ThrowingHandlerIsReportedAndTheOthersStillRun) {
  Event<> event;
  std::vector<Engine::LogType> logged;
  auto token = Engine::Debug::LogMessageReceived().Add(
      [&](const std::string&, const std::string&, Engine::LogType t) { logged.push_back(t); });
  bool ran = false;
  event.Add([] { throw std::runtime_error("boom"); });
  event.Add([&] { ran = true; });
  event.Raise();
  Engine::Debug::LogMessageReceived().Remove(token);
  EXPECT_TRUE(ran);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], Engine::LogType::Exception);
}
