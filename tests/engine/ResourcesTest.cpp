#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Assets/Resources.h"

using Engine::Resources;

namespace {

namespace fs = std::filesystem;

// A content folder with a secret file beside it, which no path may reach.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = Resources::ContentRoot();
    base_ = fs::path(::testing::TempDir()) / ("resources_" + std::to_string(getpid()));
    fs::remove_all(base_);
    root_ = base_ / "content";
    fs::create_directories(root_ / "tables");
    fs::create_directories(root_ / "folder.txt");
    Write(base_ / "secret.txt", "secret");
    Write(root_ / "plain.txt", "plain text");
    Write(root_ / "both.txt", "from txt");
    Write(root_ / "both.json", "from json");
    Write(root_ / "tables" / "Items.json", "{\"A\":1}");
    Write(root_ / "lang.xml", "<lang/>");
    Write(root_ / "noending", "bare");
    Write(root_ / "folder", "beside the folder");
    Resources::SetContentRoot(root_.string());
  }
  void TearDown() override {
    Resources::SetContentRoot(savedRoot_);
    fs::remove_all(base_);
  }
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  std::string savedRoot_;
  fs::path base_, root_;
};

}  // namespace

TEST_F(ResourcesTest, EndingsAreTriedInOrder) {
  struct Case {
    const char* path;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"plain", "plain text"},
      {"both", "from txt"},
      {"tables/Items", "{\"A\":1}"},
      {"lang", "<lang/>"},
      {"noending", "bare"},
      {"plain.txt", "plain text"},  // the name itself is the last try
      {"missing", std::nullopt},
      {"tables", std::nullopt},   // a folder is not a resource
      {"folder", "beside the folder"},  // folder.txt is a folder, so the bare file is next
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::LoadText(c.path), c.text) << c.path;
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefused) {
  const std::string absolute = (base_ / "secret").string();
  const char* cases[] = {"../secret", "tables/../../secret", "..", "tables/..", "./../secret",
                         "..\\secret", "", "/etc/hostname"};
  for (const char* path : cases) EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
  EXPECT_EQ(Resources::LoadText(absolute), std::nullopt);
  // A name that merely contains dots is fine.
  Write(root_ / "a..b.txt", "dots");
  EXPECT_EQ(Resources::LoadText("a..b"), "dots");
}
