#pragma once
// A fresh engine (EngineTest) over a content folder of its own, in a temporary directory, with
// a file beside it that no address may reach. Files are written with Write(path, bytes).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Assets/Resources.h"
#include "CoreTestSupport.h"

namespace EngineTests {

class ContentFolderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedRoot_ = Engine::Resources::ContentRoot();
    base_ = std::filesystem::path(::testing::TempDir()) /
            ("content_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_ / "content");
    WriteFile(base_ / "secret.txt", "secret");
    Engine::Resources::SetContentRoot((base_ / "content").string());
  }
  void TearDown() override {
    EngineTest::TearDown();
    Engine::Resources::SetContentRoot(savedRoot_);
    std::filesystem::remove_all(base_);
  }

  void Write(const std::string& path, const std::string& bytes) { WriteFile(base_ / "content" / path, bytes); }

 private:
  static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string savedRoot_;
  std::filesystem::path base_;
};

}  // namespace EngineTests
