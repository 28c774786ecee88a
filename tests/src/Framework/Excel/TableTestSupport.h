#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Assets/Resources.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Excel/TablePacking.h"
#include "Framework/Utils/DebugUtils.h"

// Points the game's resources at a fresh folder of packed tables (with the build's own
// settings) and collects what the loader logs; everything is put back afterwards.
class TableFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    originalRoot_ = Engine::Resources::ContentRoot();
    BuildSettings::Reset();
    ASSERT_TRUE(BuildSettings::LoadFromFile((std::filesystem::path(originalRoot_) / "settings.json").string()));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / ("clawrun_tables_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    Engine::Resources::SetContentRoot(root_.string());
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level == DebugUtils::Level::Exception) exceptions.push_back(text);
    });
  }

  void TearDown() override {
    DebugUtils::SetSink(nullptr);
    Engine::Resources::SetContentRoot(originalRoot_);
    BuildSettings::Reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::filesystem::path PackedPath(const std::string& table) const {
    return root_ / (BuildSettings::TablePath(table) + ".txt");
  }

  void WriteResource(const std::string& table, const std::string& text) const {
    auto path = PackedPath(table);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  // Enciphers a plain JSON text the way the packer does and stores it as the table's resource.
  void WritePlain(const std::string& table, const std::string& plainJson) const {
    auto cipher = TablePacking::Encipher(plainJson);
    ASSERT_TRUE(cipher.has_value());
    WriteResource(table, *cipher);
  }

  std::vector<std::string> exceptions;

 private:
  std::string originalRoot_;
  std::filesystem::path root_;
};
