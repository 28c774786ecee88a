/*
 * Runs Engine::Http against a loopback server owned by the fixture and checks how each outcome
 * shows up in the response: kind, status, body and error text. Delivery has two steps that the
 * tests keep apart: WaitAll lets the transfers end, and Pump then marks the requests done and runs
 * their callbacks on the calling thread. Three tests go through Fetch, which checks that order;
 * the last two drive the requests by hand, because they need two requests at once or one whose
 * handle is dropped early.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Log.h"
#include "LoopbackHttpServer.h"
#include "Net/Http.h"

using Engine::Http;
using Engine::HttpResponse;
using Engine::HttpResultKind;
using TestSupport::HttpRoute;

namespace {

// Lets EXPECT_STREQ print two names on a mismatch instead of raw enum values. A value outside the
// listed cases falls past the switch and gives "?".
const char* KindName(HttpResultKind kind) {
  switch (kind) {
    case HttpResultKind::InProgress: return "InProgress";
    case HttpResultKind::Success: return "Success";
    case HttpResultKind::ConnectionError: return "ConnectionError";
    case HttpResultKind::ProtocolError: return "ProtocolError";
    case HttpResultKind::DataProcessingError: return "DataProcessingError";
  }
  return "?";
}

class HttpTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // WaitAll first, so that Pump finds the transfers ended and no callback is left over for the
    // next test. server_ still exists here, since members are destroyed after TearDown.
    Http::WaitAll();
    Http::Pump();
  }

  // Sends one request and delivers it the way the frame loop would; checks that the callback
  // ran exactly once, on this thread, with the request already done.
  HttpResponse Fetch(const std::string& url, int timeoutSeconds = 5) {
    auto request = Http::Get(url, timeoutSeconds);
    int calls = 0;
    std::thread::id caller;
    // The lambda holds references to locals of Fetch, so it must run before Fetch returns; the
    // Pump below sees to that.
    request->OnDone([&](const HttpResponse& r) {
      ++calls;
      caller = std::this_thread::get_id();
      EXPECT_TRUE(request->IsDone());
      // Comparing addresses shows that the callback gets the request's own response and not a
      // copy.
      EXPECT_EQ(&r, &request->Response());
    });
    request->Send();
    Http::WaitAll();
    EXPECT_FALSE(request->IsDone()) << "done before the main thread delivered it";
    EXPECT_EQ(calls, 0);
    Http::Pump();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(caller, std::this_thread::get_id());
    return request->Response();
  }

  TestSupport::LoopbackHttpServer server_;
};

}  // namespace

TEST_F(HttpTest, OutcomesOfTheLoopbackServer) {
  server_.Route("/ok", HttpRoute::Answer(200, "hello"));
  server_.Route("/empty", HttpRoute::Answer(204));
  server_.Route("/fail", HttpRoute::Answer(500, "broken"));
  server_.Route("/moved", HttpRoute::Answer(302).Header("Location", "/ok"));
  server_.Route("/hangup", HttpRoute::Hangup());
  server_.Route("/cut", HttpRoute::Answer(200, std::string(5000, 'x')).CutAt(100));
  server_.Route("/to-file", HttpRoute::Answer(302).Header("Location", "file:///etc/passwd"));
  TestSupport::RefusedPort refused;

  // The expected status and body are what arrived before a failure: /cut keeps 200 and the first
  // 100 of its 5000 bytes, /to-file keeps the 302 of the redirect that was not followed, and
  // /hangup has status 0 because no answer came.
  struct Case {
    std::string url;
    HttpResultKind kind;
    long status;
    bool hasBody;
    std::string body;
  };
  const std::vector<Case> cases = {
      {server_.Url("/ok"), HttpResultKind::Success, 200, true, "hello"},
      {server_.Url("/ok?x=1"), HttpResultKind::Success, 200, true, "hello"},
      {server_.Url("/empty"), HttpResultKind::Success, 204, false, ""},
      {server_.Url("/missing"), HttpResultKind::ProtocolError, 404, true, "not found"},
      {server_.Url("/fail"), HttpResultKind::ProtocolError, 500, true, "broken"},
      {server_.Url("/moved"), HttpResultKind::Success, 200, true, "hello"},
      {server_.Url("/hangup"), HttpResultKind::ConnectionError, 0, false, ""},
      {server_.Url("/cut"), HttpResultKind::DataProcessingError, 200, true, std::string(100, 'x')},
      {refused.Url("/"), HttpResultKind::ConnectionError, 0, false, ""},
      // Only http and https are fetched, also through a redirect.
      {"file:///etc/hostname", HttpResultKind::ConnectionError, 0, false, ""},
      {server_.Url("/to-file"), HttpResultKind::ConnectionError, 302, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    HttpResponse r = Fetch(c.url);
    EXPECT_STREQ(KindName(r.kind), KindName(c.kind)) << r.error;
    EXPECT_EQ(r.statusCode, c.status);
    EXPECT_EQ(r.hasBody, c.hasBody);
    EXPECT_EQ(r.body, c.body);
    // A failure of whatever kind must carry an error text, and a success must carry none.
    EXPECT_EQ(r.error.empty(), c.kind == HttpResultKind::Success);
  }
  // Three cases end at /ok: the plain one, the one with ?x=1, whose query does not count as part
  // of the path, and the redirect from /moved.
  EXPECT_EQ(server_.RequestCount("/ok"), 3);
}

TEST_F(HttpTest, SlowAnswerTimesOutAsAConnectionError) {
  server_.Route("/slow", HttpRoute::Answer(200, "late").After(std::chrono::seconds(30)));
  HttpResponse r = Fetch(server_.Url("/slow"), 1);
  EXPECT_EQ(r.kind, HttpResultKind::ConnectionError);
  EXPECT_FALSE(r.hasBody);
  // One request reached the server, so the timeout struck while waiting for the answer and did not
  // lead to a second try.
  EXPECT_EQ(server_.RequestCount("/slow"), 1);
}

// A proxy from the environment must not swallow requests to this machine.
TEST_F(HttpTest, LoopbackBypassesAProxyFromTheEnvironment) {
  server_.Route("/ok", HttpRoute::Answer(200, "direct"));
  TestSupport::RefusedPort deadProxy;
  const char* saved = std::getenv("http_proxy");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  std::string savedValue = saved ? saved : "";
  setenv("http_proxy", deadProxy.Url("").c_str(), 1);
  HttpResponse r = Fetch(server_.Url("/ok"));
  // Restored before the expectations, and a variable that was not set is removed again rather than
  // left empty.
  if (saved) {
    setenv("http_proxy", savedValue.c_str(), 1);
  } else {
    unsetenv("http_proxy");
  }
  EXPECT_EQ(r.kind, HttpResultKind::Success) << r.error;
  EXPECT_EQ(r.body, "direct");
}

TEST_F(HttpTest, ThrowingCallbackIsReportedAndOthersStillArrive) {
  server_.Route("/a", HttpRoute::Answer(200, "a"));
  std::vector<std::string> logged;
  auto token = Engine::Debug::LogMessageReceived().Add(
      [&](const std::string& message, const std::string&, Engine::LogType type) {
        // Other log types are skipped, so the exact comparison with one message below is not upset
        // by ordinary log lines.
        if (type == Engine::LogType::Exception) logged.push_back(message);
      });
  auto first = Http::Get(server_.Url("/a"), 5);
  auto second = Http::Get(server_.Url("/a"), 5);
  first->OnDone([](const HttpResponse&) { throw std::runtime_error("callback failed"); });
  std::string seen;
  second->OnDone([&](const HttpResponse& r) { seen = r.body; });
  first->Send();
  second->Send();
  second->Send();  // a second Send does nothing
  Http::WaitAll();
  Http::Pump();
  // The handler holds a reference to logged, so it has to go before that local does.
  Engine::Debug::LogMessageReceived().Remove(token);
  EXPECT_EQ(seen, "a");
  EXPECT_EQ(logged, std::vector<std::string>{"callback failed"});
  // Three calls to Send, but only two requests at the server.
  EXPECT_EQ(server_.RequestCount("/a"), 2);

  // A callback given after completion runs at once.
  int late = 0;
  second->OnDone([&](const HttpResponse&) { ++late; });
  EXPECT_EQ(late, 1);
}

// The request object may be dropped while in flight; the worker keeps it alive.
TEST_F(HttpTest, DroppedRequestStillCompletes) {
  server_.Route("/a", HttpRoute::Answer(200, "a"));
  // Declared outside the block, because the callback writes to it during Pump, when the local
  // request is already gone.
  std::string seen;
  {
    auto request = Http::Get(server_.Url("/a"), 5);
    request->OnDone([&](const HttpResponse& r) { seen = r.body; });
    request->Send();
  }
  Http::WaitAll();
  Http::Pump();
  EXPECT_EQ(seen, "a");
}
