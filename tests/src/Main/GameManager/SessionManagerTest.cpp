/*
 * Drives session counting through start, pause, resume and quit under a controlled clock, and
 * checks both the events sent and the values left in the player's record. The fixture subscribes
 * to three static events and writes them into one list, so their relative order can be compared,
 * and keeps the full SessionInfo of each session beside it. A case prepares the record, creates
 * the manager and steps two frames, because the session is announced one frame after Start. Pauses
 * are made by advancing the clock between two SetPaused calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/SessionManager.h"

namespace {

using Framework::SessionInfo;
using Framework::SessionManager;

// Listens to the three session events for one case, and notes what the record held when the
// first-launch event arrived.
class SessionTest : public LifecycleFixture {
 protected:
  // One entry of the common event list. The value is the session count for a session, the stored
  // version for a mismatch and 0 for a first launch.
  struct Seen {
    std::string event;
    std::int32_t value = 0;
  };

  void SetUp() override {
    LifecycleFixture::SetUp();
    started_ = SessionManager::SubscribeSessionStarted([this](const SessionInfo& info) {
      sessions_.push_back(info);
      seen_.push_back({"session", info.SessionCount});
    });
    firstLaunch_ = SessionManager::SubscribeFirstLaunch([this] {
      seen_.push_back({"first", 0});
      // The record has to be read inside the handler: it is stamped later in the same frame, so a
      // read after the step would see only the finished values.
      initAtFirstLaunch_ = Record().IsInit();
      versionAtFirstLaunch_ = Record().DataVersion();
    });
    mismatch_ = SessionManager::SubscribeDataVersionMismatch([this](std::int32_t v) { seen_.push_back({"version", v}); });
  }
  void TearDown() override {
    // The three handlers capture this, so they are removed while the fixture still exists.
    SessionManager::UnsubscribeSessionStarted(started_);
    SessionManager::UnsubscribeFirstLaunch(firstLaunch_);
    SessionManager::UnsubscribeDataVersionMismatch(mismatch_);
    LifecycleFixture::TearDown();
  }

  // A record that has been through its first launch, stored at `version`.
  void StoreInitialisedRecord(std::int32_t version) {
    // The offsets give the cases known results: a stored count of 7 makes the next session number
    // 8, and the two dates come back as spans of two days and five hours. Call this before the
    // manager is created, since its first session is computed from these values.
    PlaceProfile();
    Record().SetIsInit(true);
    Record().SetDataVersion(version);
    Record().SetFirstOpenDate(Clock().UtcNow() - Engine::TimeSpan::FromDays(2));
    Record().SetLastAccessedDate(Clock().UtcNow() - Engine::TimeSpan::FromHours(5));
    Record().SetCurrentSessionCount(7);
  }

  int Sessions() const { return static_cast<int>(sessions_.size()); }

  std::vector<SessionInfo> sessions_;
  std::vector<Seen> seen_;
  // Empty until the event arrives, which keeps a missing event apart from a record that was read
  // as not initialised. The -1 of the version below serves the same purpose, as the expected
  // reading is 0.
  std::optional<bool> initAtFirstLaunch_;
  std::int32_t versionAtFirstLaunch_ = -1;
  SessionManager::Token started_ = 0, firstLaunch_ = 0, mismatch_ = 0;
};

// The engine sends a pause notice only on a change; this one can be told a resume directly.
class ProbeSession : public SessionManager {
 public:
  void NoticeResume() { OnApplicationPause(false); }
};

TEST_F(SessionTest, FirstLaunchIsAnnouncedOneFrameAfterStartBeforeTheRecordIsStamped) {
  // The session alone, without the player manager, so only the session touches the record.
  PlaceProfile();
  auto* session = Engine::GameObject::Create("Session")->AddComponent<SessionManager>();
  ASSERT_NE(session, nullptr);

  Step(1);  // Start: the routine waits a frame
  EXPECT_TRUE(seen_.empty());
  Step(1);

  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].event, "first");
  EXPECT_EQ(seen_[1].event, "session") << "a record set up at this launch never reports a version mismatch";
  EXPECT_EQ(initAtFirstLaunch_, std::optional<bool>(false));
  EXPECT_EQ(versionAtFirstLaunch_, 0);

  // Taken without another step after the stamping frame, so the clock still shows the instant
  // written as the first-open date.
  const auto now = Clock().UtcNow();
  EXPECT_TRUE(Record().IsInit());
  // A first launch writes 3, which is why the cases below that do not care about versions store 3
  // as well.
  EXPECT_EQ(Record().DataVersion(), 3);
  EXPECT_EQ(Record().FirstOpenDate(), now);
  EXPECT_FALSE(AppsFlyerManager::IsInit) << "a new player's session does not start attribution";

  ASSERT_EQ(Sessions(), 1);
  EXPECT_EQ(sessions_[0].SessionCount, 1);
  EXPECT_EQ(sessions_[0].SessionOfDay, 1);
  EXPECT_EQ(sessions_[0].SinceFirstOpen, Engine::TimeSpan());
  EXPECT_GT(sessions_[0].SinceLastAccess.TotalDays(), 2000.0 * 365) << "measured from the default date-time";
  EXPECT_EQ(Record().CurrentSessionOfDay().Get(SessionManager::DayKey(now)), 1);
}

TEST_F(SessionTest, AStoredOldVersionIsReportedAtEverySessionAndAttributionStarts) {
  // 5 is higher than the 3 that a first launch writes and is reported too, so the check is for a
  // different version and not only for an older one.
  for (std::int32_t version : {1, 2, 5}) {
    SCOPED_TRACE(version);
    seen_.clear();
    sessions_.clear();
    // Each round gets a new engine and an empty store, so the manager, record and count of the
    // round before cannot carry over and each version starts from 7 again.
    ShutdownEngine();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    StoreInitialisedRecord(version);
    Engine::GameObject::Create("Session")->AddComponent<SessionManager>();
    Step(2);

    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].event, "version");
    EXPECT_EQ(seen_[0].value, version);
    EXPECT_EQ(seen_[1].event, "session");
    EXPECT_TRUE(AppsFlyerManager::IsInit);
    EXPECT_EQ(sessions_[0].SessionCount, 8);
    EXPECT_EQ(sessions_[0].SinceLastAccess, Engine::TimeSpan::FromHours(5));
    EXPECT_EQ(sessions_[0].SinceFirstOpen, Engine::TimeSpan::FromDays(2));
  }
}

TEST_F(SessionTest, PausesShorterThanTheTimeoutContinueTheSessionLongerOnesCountANewOne) {
  StoreInitialisedRecord(3);
  Engine::GameObject::Create("Session")->AddComponent<SessionManager>();
  Step(2);
  ASSERT_EQ(Sessions(), 1);

  struct Case {
    double pauseSeconds;
    int newSessions;
  };
  // The timeout is 120 seconds and includes its limit: 119 continues the session, 120 counts a new
  // one. The 30 after it shows that each pause is measured from its own beginning. The running
  // total goes 1, 2, 2, 3, so the stored count ends at 7 + 3 = 10.
  const Case cases[] = {{119.0, 0}, {120.0, 1}, {30.0, 0}, {600.0, 1}};
  int expected = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pauseSeconds);
    Engine::Application::SetPaused(true);
    const auto pausedAt = Clock().UtcNow();
    // Both times are written at the pause itself, before any resume, so they are in the record
    // even if no resume follows.
    EXPECT_EQ(Record().LastPauseTime(), pausedAt);
    EXPECT_EQ(Record().LastAccessedDate(), pausedAt);
    Advance(c.pauseSeconds);
    Engine::Application::SetPaused(false);
    Step(2);
    expected += c.newSessions;
    EXPECT_EQ(Sessions(), expected);
    if (c.newSessions) {
      EXPECT_EQ(Record().LastPauseTime(), Engine::DateTime()) << "a counted session clears the pause time";
      EXPECT_EQ(sessions_.back().SinceLastAccess, Engine::TimeSpan::FromSeconds(c.pauseSeconds));
    } else {
      EXPECT_EQ(Record().LastPauseTime(), pausedAt);
    }
  }
  EXPECT_EQ(Record().CurrentSessionCount(), 7 + expected);
}

TEST_F(SessionTest, AResumeBeforeAnyPauseIsIgnored) {
  StoreInitialisedRecord(3);
  // A pause time left by an earlier launch that was killed in the background.
  Record().SetLastPauseTime(Clock().UtcNow() - Engine::TimeSpan::FromHours(1));
  auto* session = Engine::GameObject::Create("Session")->AddComponent<ProbeSession>();
  Step(2);
  ASSERT_EQ(Sessions(), 1);
  EXPECT_EQ(Record().LastPauseTime(), Engine::DateTime()) << "the next start counts a session and clears it";

  // No pause has come since this manager started, so the notice has nothing to measure. It neither
  // counts a session nor ends the state in which resumes are ignored.
  session->NoticeResume();
  Step(2);
  EXPECT_EQ(Sessions(), 1);
  EXPECT_TRUE(session->IgnoresResume());
}

TEST_F(SessionTest, SessionsAreCountedPerUtcDay) {
  // Starting at 23:00 on the last day of a year lets the second pause cross a day and a year at
  // once. All three pauses exceed the timeout, so the sessions fall at 23:00, 23:05, 00:05 and
  // 00:08:20, two on each date.
  SetNow(Engine::DateTime(2024, 12, 31, 23, 0, 0, Engine::DateTimeKind::Utc));
  StoreInitialisedRecord(3);
  Engine::GameObject::Create("Session")->AddComponent<SessionManager>();
  Step(2);

  auto pauseFor = [&](double seconds) {
    Engine::Application::SetPaused(true);
    Advance(seconds);
    Engine::Application::SetPaused(false);
    Step(2);
  };
  pauseFor(300);   // 23:05, same day
  pauseFor(3600);  // 00:05 of a new year: a new key, back to 1
  pauseFor(200);

  ASSERT_EQ(Sessions(), 4);
  std::vector<int> ofDay;
  for (const auto& s : sessions_) ofDay.push_back(s.SessionOfDay);
  EXPECT_EQ(ofDay, (std::vector<int>{1, 2, 1, 2}));
  const auto lastDay = SessionManager::DayKey(Clock().UtcNow());
  // Built from midnight although the sessions were counted late in the evening; the lookup works
  // because the key depends on the date and not on the time of day.
  const auto firstDay = SessionManager::DayKey(Engine::DateTime(2024, 12, 31, 0, 0, 0, Engine::DateTimeKind::Utc));
  EXPECT_NE(lastDay, firstDay);
  EXPECT_EQ(Record().CurrentSessionOfDay().Get(firstDay), 2) << "entries of past days stay";
  EXPECT_EQ(Record().CurrentSessionOfDay().Get(lastDay), 2);
}

TEST_F(SessionTest, DayKeysDifferFromDayToDay) {
  // Day 1 of one year and day 11 of another must not meet under a careless format.
  const Engine::DateTime days[] = {
      Engine::DateTime(2024, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc),
      Engine::DateTime(2024, 1, 11, 0, 0, 0, Engine::DateTimeKind::Utc),
      Engine::DateTime(2024, 4, 20, 0, 0, 0, Engine::DateTimeKind::Utc),
      Engine::DateTime(2025, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc),
      Engine::DateTime(2202, 4, 1, 0, 0, 0, Engine::DateTimeKind::Utc),
      Engine::DateTime(2024, 12, 31, 0, 0, 0, Engine::DateTimeKind::Utc),
  };
  std::vector<std::string> keys;
  for (const auto& d : days) keys.push_back(SessionManager::DayKey(d));
  std::sort(keys.begin(), keys.end());
  // Sorting puts equal keys next to each other, so the search reaches the end only if all the keys
  // differ.
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  EXPECT_EQ(SessionManager::DayKey(days[0]), SessionManager::DayKey(days[0].AddHours(23)));
}

TEST_F(SessionTest, QuitStampsTheLastAccessAndItIsStored) {
  StoreInitialisedRecord(3);
  Engine::GameObject::Create("Session")->AddComponent<SessionManager>();
  Step(2);
  // Moves the clock away from the start of the session, so a last-access time written then could
  // not pass for the one written at quit.
  Advance(42);
  Engine::Application::Quit();
  EXPECT_EQ(Record().LastAccessedDate(), Clock().UtcNow());

  // The next launch reads it back from the store.
  const auto quitAt = Clock().UtcNow();
  Restart(false);
  EXPECT_EQ(Record().LastAccessedDate(), quitAt);
  // The stored 7 plus the one session before quitting; the restart itself has not counted another.
  EXPECT_EQ(Record().CurrentSessionCount(), 8);
}

}  // namespace
