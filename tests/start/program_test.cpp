#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
