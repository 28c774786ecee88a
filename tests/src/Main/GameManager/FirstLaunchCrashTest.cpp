#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Core/Application.h"
#include "Core/SceneManager.h"
#include "Data/GameData.h"
#include "DataProxy/GameDataProxy.h"
#include "DyingStore.h"
#include "GameTestFixture.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "Storage/PreferenceStore.h"

// A first launch is killed at every flush it makes, once just before the flush commits and
// once just after, in a child process on a real SQLite save. The next launch, run to its end,
// must then show the record of one complete set-up: one starter gift, never two, never none.
// Between two flushes nothing reaches the disk, so these points cover every state a kill can
// leave (the store's own crash test covers a kill inside a commit).

namespace {

namespace fs = std::filesystem;

constexpr int LaunchFrames = 10;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Far more flushes than a launch makes; reaching it means the launch no longer ends.
constexpr int MaxFlushPoints = 40;

// One launch as the app runs it, in a child process. dieAtFlush 0: never dies. Returns true when
// the child was killed, false when it ran to its end.
bool Launch(const std::string& path, int dieAtFlush, bool afterCommit) {
  pid_t child = fork();
  if (child < 0) ADD_FAILURE() << "fork failed";
  if (child == 0) {
    try {
      Engine::PlayerPrefs::Install(
          std::make_unique<DyingStore>(Engine::MakeSqlitePreferenceStore(path), dieAtFlush, afterCommit));
      GameScenes::RegisterAll();
      Engine::SceneManager::LoadSceneAsync(SceneNames::Start);
      Engine::Application::StepFrames(LaunchFrames, FrameSeconds);
      Engine::Application::Quit();
      const bool saved = Engine::PlayerPrefs::Flush();
      _exit(saved ? 0 : 3);
    } catch (...) {
      _exit(2);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    return true;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a launch failed, status " << status;
  return false;
}

struct Stored {
  bool isInit = false;
  std::int64_t gold = 0;
  std::int64_t diamond = 0;
  std::int32_t sessions = 0;
};

Stored ReadSave(const std::string& path) {
  Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(path));
  GameDataProxy proxy(std::make_unique<GameData>());
  proxy.LoadAll();
  Stored stored{proxy.IsInit(), proxy.Gold(), proxy.Diamond(), proxy.CurrentSessionCount()};
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  return stored;
}

class FirstLaunchCrashTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    folder_ = fs::path(::testing::TempDir()) / ("first_launch_crash_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    fs::remove_all(folder_);
    GameTestFixture::TearDown();
  }
  std::string FreshSave() {
    const fs::path file = folder_ / "prefs.sqlite";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    return file.string();
  }
  fs::path folder_;
};

}  // namespace

TEST_F(FirstLaunchCrashTest, AKilledFirstLaunchLeavesOneStarterGiftAfterTheNextLaunch) {
  // The record of a first launch and a second one, neither interrupted.
  const std::string path = FreshSave();
  ASSERT_FALSE(Launch(path, 0, false));
  ASSERT_FALSE(Launch(path, 0, false));
  const Stored clean = ReadSave(path);
  ASSERT_TRUE(clean.isInit);
  ASSERT_GT(clean.gold, 0) << "the starter gift holds gold";
  ASSERT_GT(clean.diamond, 0) << "the starter gift holds diamonds";

  int killedLaunches = 0;
  for (int flush = 1; flush <= MaxFlushPoints; ++flush) {
    bool anyKilled = false;
    for (bool afterCommit : {false, true}) {
      SCOPED_TRACE("killed at flush " + std::to_string(flush) + (afterCommit ? ", after its commit" : ", before it"));
      const std::string save = FreshSave();
      const bool killed = Launch(save, flush, afterCommit);
      anyKilled = anyKilled || killed;
      if (!killed) continue;
      ++killedLaunches;
      ASSERT_FALSE(Launch(save, 0, false));
      const Stored after = ReadSave(save);
      EXPECT_TRUE(after.isInit);
      EXPECT_EQ(after.gold, clean.gold) << "the starter gold was given " << (after.gold > clean.gold ? "twice" : "not at all");
      EXPECT_EQ(after.diamond, clean.diamond);
    }
    // A launch that makes fewer flushes ran to its end on both sides: every point is covered.
    if (!anyKilled) break;
    ASSERT_LT(flush, MaxFlushPoints) << "a launch keeps flushing";
  }
  EXPECT_GE(killedLaunches, 4) << "a first launch flushes at least twice";
}
