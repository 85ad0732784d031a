// Small files for the engine's tests, written into a fresh folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine_state.h"

namespace fixtures {

// A folder of its own for each test, removed afterwards; the engine starts afresh.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("omega_") + info->test_suite_name() + "_" + info->name());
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
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(w & 0xff);
    bytes[13] = static_cast<char>(w >> 8);
    bytes[14] = static_cast<char>(h & 0xff);
    bytes[15] = static_cast<char>(h >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;  // 8 alpha bits, origin top left
    for (const uint32_t p : pixels)
      for (const int shift : {0, 8, 16, 24}) bytes += static_cast<char>(p >> shift);
    return Write(name, bytes);
  }

  std::filesystem::path dir_;
};

}  // namespace fixtures
