#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Storage/SaveFolderLock.h"

using Engine::SaveFolderLock;

namespace {

namespace fs = std::filesystem;

class SaveFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("save_lock_" + std::to_string(getpid())) / "save";
    fs::remove_all(folder_.parent_path());
  }
  void TearDown() override { fs::remove_all(folder_.parent_path()); }
  fs::path folder_;
};

}  // namespace

// One holder at a time; the refused one learns who holds the folder; releasing frees it.
TEST_F(SaveFolderLockTest, ASecondHolderIsRefusedAndToldWhoHoldsIt) {
  SaveFolderLock::Refusal refusal;
  auto first = SaveFolderLock::Acquire(folder_.string(), refusal);
  ASSERT_TRUE(first) << refusal.reason;
  EXPECT_TRUE(fs::is_directory(folder_)) << "a missing folder is created";

  auto second = SaveFolderLock::Acquire(folder_.string(), refusal);
  EXPECT_FALSE(second);
  EXPECT_FALSE(refusal.reason.empty());
  ASSERT_TRUE(refusal.holder);
  EXPECT_EQ(*refusal.holder, getpid());

  first.reset();
  auto third = SaveFolderLock::Acquire(folder_.string(), refusal);
  EXPECT_TRUE(third) << "released with its holder: " << refusal.reason;
}

// A holder that is killed never leaves the folder locked, and while it lives another process
// is refused with the holder's id.
TEST_F(SaveFolderLockTest, AKilledHolderFreesTheFolder) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    SaveFolderLock::Refusal refusal;
    auto lock = SaveFolderLock::Acquire(folder_.string(), refusal);
    char ok = lock ? 1 : 0;
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 1);

  SaveFolderLock::Refusal refusal;
  EXPECT_FALSE(SaveFolderLock::Acquire(folder_.string(), refusal));
  ASSERT_TRUE(refusal.holder);
  EXPECT_EQ(*refusal.holder, child);

  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(SaveFolderLock::Acquire(folder_.string(), refusal)) << refusal.reason;
}
