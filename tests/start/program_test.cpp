#include <dlfcn.h>
#include <elf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/engine.h"
#include "start/random.h"
#include "start/start_test.h"

namespace {

// One stand-in engine library copied into the working folder, held open by
// the test so that its record of calls outlives the program's unloading.
struct StubEngine {
  StubEngine(const testing_support::ScratchFolder& folder, const char* file) {
    const auto copy = folder.path / file;
    std::filesystem::copy_file(std::filesystem::path(STUB_ENGINE_DIR) / file, copy);
    handle.reset(dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL));
  }

  std::string Calls() const {
    const auto calls = reinterpret_cast<const char* (*)()>(dlsym(handle.get(), "Stub_Calls"));
    return calls();
  }
  void SetTestAnswer(bool answer) const {
    reinterpret_cast<void (*)(bool)>(dlsym(handle.get(), "Stub_SetTestAnswer"))(answer);
  }

  std::unique_ptr<void, int (*)(void*)> handle{nullptr, dlclose};
};

class Program : public StartTest {
 protected:
  // The program's first random numbers after a start with the seed 1234.
  static std::vector<int32_t> DrawsAfterSeed1234() {
    SeedRandom(1234);
    return Draws();
  }
  static std::vector<int32_t> Draws() { return {Random(1000), Random(1000), Random(1000)}; }
};

TEST_F(Program, KeepsTheGlEngineWhenItCanRun) {
  const StubEngine gl(folder, "libOMEGA_GL.so");
  const StubEngine dx(folder, "libOMEGA_DX.so");
  EXPECT_EQ(RunProgram(), 0);
  const std::string calls = gl.Calls();
  EXPECT_TRUE(calls.starts_with("OE_Test\nOE_FixedSeed\nOE_SetWndName\nOE_SetWndIcon\n")) << calls;
  EXPECT_TRUE(calls.ends_with("OE_SetAdvancedOptions\nOE_Init\n")) << calls;
  EXPECT_EQ(dx.Calls(), "");
  EXPECT_EQ(oe.OE_Init, nullptr);
  const auto draws = Draws();
  EXPECT_EQ(draws, DrawsAfterSeed1234());
}

TEST_F(Program, SwitchesToTheDxEngineWhenTheGlOneCannotRun) {
  const StubEngine gl(folder, "libOMEGA_GL.so");
  const StubEngine dx(folder, "libOMEGA_DX.so");
  gl.SetTestAnswer(false);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(gl.Calls(), "OE_Test\n");
  const std::string calls = dx.Calls();
  EXPECT_TRUE(calls.starts_with("OE_FixedSeed\nOE_SetWndName\nOE_SetWndIcon\n")) << calls;
  EXPECT_TRUE(calls.ends_with("OE_Init\n")) << calls;
  EXPECT_EQ(oe.OE_Init, nullptr);
}

TEST_F(Program, AMissingDxEngineIsReportedAfterTheGlOneCannotRun) {
  const StubEngine gl(folder, "libOMEGA_GL.so");
  gl.SetTestAnswer(false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::EndsWith("Error while loading OMEGA Engine: Error\n"));
  EXPECT_EQ(gl.Calls(), "OE_Test\n");
  EXPECT_EQ(oe.OE_Init, nullptr);
}

TEST_F(Program, AMissingEngineLibraryIsReportedAndNothingIsCalled) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::EndsWith("Error while loading OMEGA Engine: Error\n"));
  EXPECT_EQ(oe.OE_Init, nullptr);
  EXPECT_TRUE(fake::Calls().empty());
}

// The loader crashed with SIGBUS on a library cut short; a file that is no
// whole library gets the same message as a missing one.
TEST_F(Program, AnEngineLibraryCutShortIsReportedWithoutLoadingIt) {
  const auto whole = std::filesystem::path(STUB_ENGINE_DIR) / "libOMEGA_GL.so";
  const auto size = std::filesystem::file_size(whole);
  for (const auto length : {size / 2, uintmax_t{4096}, uintmax_t{64}, uintmax_t{10}}) {
    fake::Install();
    std::filesystem::remove(folder.path / "libOMEGA_GL.so");
    std::filesystem::copy_file(whole, folder.path / "libOMEGA_GL.so");
    std::filesystem::resize_file(folder.path / "libOMEGA_GL.so", length);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(), 1) << length;
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::EndsWith("Error while loading OMEGA Engine: Error\n"))
        << length;
    EXPECT_EQ(oe.OE_Init, nullptr);
  }
}

TEST(IsWholeLibrary, TheBuiltEnginesAreWholeAndOtherFilesAreNot) {
  const auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* file : {"libOMEGA_GL.so", "libOMEGA_DX.so"})
    EXPECT_TRUE(IsWholeLibrary(read(std::filesystem::path(GAME_DIR) / file))) << file;
  const std::vector<uint8_t> engine = read(std::filesystem::path(GAME_DIR) / "libOMEGA_GL.so");
  std::vector<uint8_t> program = read(std::filesystem::path(GAME_DIR) / "vantrel");
  program[16] = ET_EXEC;  // whatever the linker made of the program, not a library
  const std::pair<const char*, std::vector<uint8_t>> others[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"the header alone", {engine.begin(), engine.begin() + 64}},
      {"a program", program},
  };
  for (const auto& [name, bytes] : others) EXPECT_FALSE(IsWholeLibrary(bytes)) << name;
}

}  // namespace
