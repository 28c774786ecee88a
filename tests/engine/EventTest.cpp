/*
 * Exercises Event when its handler list changes or a handler throws during Raise, and when the
 * event is copied. Handlers append to local journals or counters, so the expected values show both
 * who ran and in which order. Add returns the token that Remove later takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Log.h"
#include "Runtime/Event.h"

using Engine::Event;

TEST(EventTest, HandlerRemovingItselfDuringRaiseIsNotCalledAgain) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared before Add because the handler captures it by reference; it holds the real token by
  // the time Raise runs.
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
  // Added first, so it runs first and removes the second handler before Raise reaches it.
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
  // Removed before the assertions: the log event outlives this test, and the listener refers to
  // the local vector, which a failed ASSERT would leave behind.
  Engine::Debug::LogMessageReceived().Remove(token);
  EXPECT_TRUE(ran);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], Engine::LogType::Exception);
}

// Run-time handlers belong to the code that added them; a copy (a cloned component's event)
// takes only the wired ones, in slots of its own.
TEST(EventTest, ACopyTakesOnlyTheWiredHandlersUnderTheirTokens) {
  Event<int> original;
  std::vector<std::string> calls;
  original.Add([&](int v) { calls.push_back("run-time " + std::to_string(v)); });
  const auto wired = original.AddWired([&](int v) { calls.push_back("wired " + std::to_string(v)); });
  const auto last = original.Add([&](int v) { calls.push_back("late " + std::to_string(v)); });

  Event<int> copied(original);
  Event<int> assigned;
  // Assignment must discard this handler rather than add to it.
  assigned.Add([&](int v) { calls.push_back("replaced " + std::to_string(v)); });
  assigned = original;
  for (Event<int>* copy : {&copied, &assigned}) {
    EXPECT_EQ(copy->Count(), 1u);
    EXPECT_EQ(copy->WiredCount(), 1u);
    calls.clear();
    copy->Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"wired 1"}));
    // New tokens of the copy never repeat the original's.
    EXPECT_GT(copy->Add([](int) {}), last);
  }

  // The token also works on the copy, and the original still raises its wired handler afterwards.
  EXPECT_TRUE(copied.Remove(wired));
  calls.clear();
  original.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"run-time 2", "wired 2", "late 2"}));
  EXPECT_EQ(original.WiredCount(), 1u);
}
