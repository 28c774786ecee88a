#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "Storage/PreferenceStore.h"

// A writer process flushes counters in a loop and is killed at random moments. After each kill
// the store must open, hold one consistent flush (all counters equal), never go back, and hold
// at least the last flush any writer reported. It may hold one flush more than the newest it
// knew of: a writer can die between its commit and its report. The newest known flush is the
// later of the last report and what the store held when this writer started (the previous
// writer may itself have died unreported, and this one counts on from that state).

namespace {

namespace fs = std::filesystem;

constexpr int CounterCount = 8;
constexpr int Kills = 30;

std::string CounterKey(int i) { return "counter" + std::to_string(i); }

// The child's whole life: never returns.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
  try {
    auto store = Engine::MakeSqlitePreferenceStore(path);
    std::int32_t value = store->GetInt(CounterKey(0), 0);
    for (int round = 0; round < 1'000'000; ++round) {
      ++value;
      // Bulk up each flush so that a kill often lands inside one.
      for (int i = 0; i < CounterCount; ++i) store->SetInt(CounterKey(i), value);
      store->SetString("mirror", std::to_string(value) + std::string(2000, '.'));
      if (value % 3 == 0) {
        store->DeleteKey("sometimes");
      } else {
        store->SetInt("sometimes", value);
      }
      if (!store->Flush()) _exit(3);
      if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    }
  } catch (...) {
    _exit(2);
  }
  _exit(0);
}

// Reads every value the writer reported; returns the last one (or `last` when none came).
std::int32_t DrainReports(int fd, std::int32_t last, bool block) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, block ? 5000 : 0) <= 0) return last;
    std::int32_t value = 0;
    ssize_t n = read(fd, &value, sizeof value);
    if (n != sizeof value) return last;
    last = value;
    block = false;
  }
}

}  // namespace

TEST(PreferenceStoreCrashTest, KilledWriterLeavesTheLastFlushOrALaterOne) {
  fs::path folder = fs::path(::testing::TempDir()) / ("prefs_crash_" + std::to_string(getpid()));
  fs::remove_all(folder);
  const std::string path = (folder / "prefs.db").string();

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pauseMicros(0, 4000);

  std::int32_t reported = 0;  // the last flush any writer reported
  std::int32_t onDisk = 0;    // what the store held after the previous kill
  int roundsWithProgress = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      RunWriter(path, pipeFds[1]);
    }
    close(pipeFds[1]);
    // Most rounds let the writer get going first; some kill it while it opens the store.
    bool waitForFirst = kill % 5 != 0;
    if (waitForFirst) {
      std::int32_t first = DrainReports(pipeFds[0], reported, true);
      if (first != reported) ++roundsWithProgress;
      reported = first;
    }
    usleep(static_cast<useconds_t>(pauseMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    reported = DrainReports(pipeFds[0], reported, false);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    std::unique_ptr<Engine::PreferenceStore> store;
    ASSERT_NO_THROW(store = Engine::MakeSqlitePreferenceStore(path)) << "after kill " << kill;
    std::int32_t value = store->GetInt(CounterKey(0), 0);
    for (int i = 1; i < CounterCount; ++i) {
      ASSERT_EQ(store->GetInt(CounterKey(i), 0), value) << "a mix of two flushes after kill " << kill;
    }
    if (value > 0) {
      ASSERT_EQ(store->GetString("mirror"), std::to_string(value) + std::string(2000, '.'));
      ASSERT_EQ(store->HasKey("sometimes"), value % 3 != 0) << "value " << value;
    }
    ASSERT_GE(value, reported) << "a reported flush was lost after kill " << kill;
    ASSERT_GE(value, onDisk) << "the store went back to an older flush after kill " << kill;
    ASSERT_LE(value, std::max(reported, onDisk) + 1) << "a flush nobody made after kill " << kill;
    onDisk = value;
  }
  EXPECT_GT(roundsWithProgress, 0);
  EXPECT_GT(reported, Kills / 2);
  fs::remove_all(folder);
}
