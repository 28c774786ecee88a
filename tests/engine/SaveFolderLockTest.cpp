#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
  EXPECT_TRUE(refusal.heldByAnother);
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

namespace {

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Deleting or replacing the lock file while the folder is held frees nothing: the lock is on
// the folder, not on the file's name.
TEST_F(SaveFolderLockTest, DeletingOrReplacingTheLockFileKeepsTheFolderHeld) {
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
      {"deleted", [](const fs::path& file) { fs::remove(file); }},
      {"replaced by a new file", [](const fs::path& file) {
         fs::remove(file);
         std::ofstream(file) << "1\n";
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    SaveFolderLock::Refusal refusal;
    auto holder = SaveFolderLock::Acquire(folder_.string(), refusal);
    ASSERT_TRUE(holder) << refusal.reason;
    change(folder_ / SaveFolderLock::FileName);
    EXPECT_FALSE(SaveFolderLock::Acquire(folder_.string(), refusal));
    EXPECT_TRUE(refusal.heldByAnother);
  }
}

// A lock file that is a link, or no regular file, is refused without writing through it; the
// refusal is not mistaken for another game holding the folder.
TEST_F(SaveFolderLockTest, ALockFileThatIsNoRegularFileIsRefusedAndNothingIsWrittenThroughIt) {
  const fs::path other = folder_.parent_path() / "precious.txt";
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
      {"a link to another file", [&other](const fs::path& file) { fs::create_symlink(other, file); }},
      {"a link to nowhere", [](const fs::path& file) { fs::create_symlink("missing-target", file); }},
      {"a folder", [](const fs::path& file) { fs::create_directories(file); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(folder_.parent_path());
    fs::create_directories(folder_);
    std::ofstream(other) << "keep me";
    make(folder_ / SaveFolderLock::FileName);
    SaveFolderLock::Refusal refusal;
    EXPECT_FALSE(SaveFolderLock::Acquire(folder_.string(), refusal));
    EXPECT_FALSE(refusal.heldByAnother);
    EXPECT_NE(refusal.reason.find(SaveFolderLock::FileName), std::string::npos) << refusal.reason;
    EXPECT_EQ(FileText(other), "keep me");
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "missing-target"));
  }
}

// A folder that cannot be made is refused as unusable, not as held.
TEST_F(SaveFolderLockTest, AFolderThatCannotBeMadeIsNotHeldByAnother) {
  fs::create_directories(folder_.parent_path());
  std::ofstream(folder_) << "a file where the folder should be";
  SaveFolderLock::Refusal refusal;
  EXPECT_FALSE(SaveFolderLock::Acquire((folder_ / "save").string(), refusal));
  EXPECT_FALSE(refusal.heldByAnother);
  EXPECT_FALSE(refusal.reason.empty());
}
