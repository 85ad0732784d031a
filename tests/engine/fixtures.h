// Small files for the engine's tests, written into a fresh folder per test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine_state.h"
#include "tga_bytes.h"

namespace fixtures {

// A folder of its own for each test and process (test runs of several build
// trees share the machine), removed afterwards; the engine starts afresh.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test runs of several build trees on one machine apart.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("omega_") + info->test_suite_name() + "_" + info->name() + "_" +
            std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    omega::ResetEngine();
  }
  void TearDown() override {
    omega::ResetEngine();
    std::filesystem::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // An uncompressed 32-bit TGA, top row first; pixels are 0xAARRGGBB.
  std::string WriteTga(const std::string& name, int w, int h,
                       const std::vector<uint32_t>& pixels) const {
    return Write(name, omega::TgaBytes(w, h, pixels));
  }

  std::filesystem::path dir_;
};

}  // namespace fixtures
