/*
 * Runs the program from start to end through RunProgramIn with real shared libraries, stub engines
 * copied into a scratch folder. The tests check which engine is used, what is reported when none
 * can be, and where the player's files end up. Each StubEngine keeps its library loaded, so its
 * record can still be read after the program has let go of it. In the runs checked for it, the
 * engine table oe is empty again afterwards. IsWholeLibrary, which recognizes a library cut short,
 * is also tested on its own.
 */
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

// Binary mode keeps the bytes as they are, and a file that cannot be opened reads as an empty
// string.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One stand-in engine library copied into the working folder, held open by
// the test so that its record of calls outlives the program's unloading.
struct StubEngine {
  // The subfolder has to exist and must not hold the file yet, because copy_file neither creates
  // folders nor overwrites by default.
  StubEngine(const testing_support::ScratchFolder& folder, const char* file,
             const char* subfolder = "") {
    const auto copy = folder.path / subfolder / file;
    std::filesystem::copy_file(std::filesystem::path(STUB_ENGINE_DIR) / file, copy);
    // Loading the same file twice gives the same loaded library, so the program's calls land in
    // the record the test reads. RTLD_LOCAL keeps the equal symbol names of the two engines apart.
    handle.reset(dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL));
  }

  std::string Calls() const {
    const auto calls = reinterpret_cast<const char* (*)()>(dlsym(handle.get(), "Stub_Calls"));
    return calls();
  }
  // Takes effect only when called before the run, as OE_Test is the first thing the program asks
  // the GL engine.
  void SetTestAnswer(bool answer) const {
    reinterpret_cast<void (*)(bool)>(dlsym(handle.get(), "Stub_SetTestAnswer"))(answer);
  }

  // The handle counts as one use of the library, released when the test's object goes away;
  // unique_ptr skips dlclose for a null handle.
  std::unique_ptr<void, int (*)(void*)> handle{nullptr, dlclose};
};

class Program : public StartTest {
 protected:
  // The scratch folder as a portable game folder.
  os::GameFolders Portable() const { return FoldersAt(folder.path, folder.path); }
  // Leaves perUser and the user folders at their defaults, which the per-user tests then fill in.
  static os::GameFolders FoldersAt(const std::filesystem::path& libraries,
                                   const std::filesystem::path& game) {
    os::GameFolders folders;
    folders.libraries = libraries;
    folders.game = game;
    return folders;
  }

  // The program's first random numbers after a start with the seed 1234.
  static std::vector<int32_t> DrawsAfterSeed1234() {
    SeedRandom(1234);
    return Draws();
  }
  // A braced list is evaluated from left to right, so the three draws keep their order and can be
  // compared.
  static std::vector<int32_t> Draws() { return {Random(1000), Random(1000), Random(1000)}; }
};

TEST_F(Program, KeepsTheGlEngineWhenItCanRun) {
  const StubEngine gl(folder, "libOMEGA_GL.so");
  const StubEngine dx(folder, "libOMEGA_DX.so");
  EXPECT_EQ(RunProgramIn(Portable()), 0);
  const std::string calls = gl.Calls();
  EXPECT_TRUE(calls.starts_with("OE_Test\nOE_FixedSeed\nOE_SetWndName\nOE_SetWndIcon\n")) << calls;
  EXPECT_TRUE(calls.ends_with("OE_SetAdvancedOptions\nOE_Init\n")) << calls;
  EXPECT_EQ(dx.Calls(), "");
  EXPECT_EQ(oe.OE_Init, nullptr);
  // These draws must be taken before the helper in the next line seeds the generator anew. Equal
  // numbers show that the run left it just as seed 1234 does.
  const auto draws = Draws();
  EXPECT_EQ(draws, DrawsAfterSeed1234());
}

TEST_F(Program, SwitchesToTheDxEngineWhenTheGlOneCannotRun) {
  const StubEngine gl(folder, "libOMEGA_GL.so");
  const StubEngine dx(folder, "libOMEGA_DX.so");
  gl.SetTestAnswer(false);
  EXPECT_EQ(RunProgramIn(Portable()), 0);
  // The GL engine is asked whether it can run and gets no further call. The DX engine takes over
  // from OE_FixedSeed on and is not asked OE_Test itself.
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
  EXPECT_EQ(RunProgramIn(Portable()), 1);
  // Only the end of the output is compared, so the loader may print details before it.
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::EndsWith("Error while loading OMEGA Engine: Error\n"));
  EXPECT_EQ(gl.Calls(), "OE_Test\n");
  EXPECT_EQ(oe.OE_Init, nullptr);
}

TEST_F(Program, AMissingEngineLibraryIsReportedAndNothingIsCalled) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramIn(Portable()), 1);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::EndsWith("Error while loading OMEGA Engine: Error\n"));
  EXPECT_EQ(oe.OE_Init, nullptr);
  // The fake engine's record stays empty too: the run stops before any engine call.
  EXPECT_TRUE(fake::Calls().empty());
}

// The loader crashed with SIGBUS on a library cut short; a file that is no
// whole library gets the same message as a missing one.
TEST_F(Program, AnEngineLibraryCutShortIsReportedWithoutLoadingIt) {
  const auto whole = std::filesystem::path(STUB_ENGINE_DIR) / "libOMEGA_GL.so";
  const auto size = std::filesystem::file_size(whole);
  // The lengths cut the file in its contents, after 4096 bytes, right after the 64-byte ELF header
  // and inside that header. The type is spelled out because all values in the list must share one.
  for (const auto length : {size / 2, uintmax_t{4096}, uintmax_t{64}, uintmax_t{10}}) {
    fake::Install();
    // The shortened copy of the pass before has to go, since copy_file fails on an existing
    // target; on the first pass there is nothing to remove.
    std::filesystem::remove(folder.path / "libOMEGA_GL.so");
    std::filesystem::copy_file(whole, folder.path / "libOMEGA_GL.so");
    std::filesystem::resize_file(folder.path / "libOMEGA_GL.so", length);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgramIn(Portable()), 1) << length;
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::EndsWith("Error while loading OMEGA Engine: Error\n"))
        << length;
    EXPECT_EQ(oe.OE_Init, nullptr);
  }
}

TEST(IsWholeLibrary, TheBuiltEnginesAreWholeAndOtherFilesAreNot) {
  const auto read = [](const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  for (const char* file : {"libOMEGA_GL.so", "libOMEGA_DX.so"})
    EXPECT_TRUE(IsWholeLibrary(read(std::filesystem::path(GAME_DIR) / file))) << file;
  const std::vector<uint8_t> engine = read(std::filesystem::path(GAME_DIR) / "libOMEGA_GL.so");
  std::vector<uint8_t> program = read(std::filesystem::path(GAME_DIR) / "vantrel");
  // Byte 16 starts the file type in the ELF header. A position-independent program has the same
  // type there as a shared library, so the byte is set to make the case certain.
  program[16] = ET_EXEC;  // whatever the linker made of the program, not a library
  const std::pair<const char*, std::vector<uint8_t>> others[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"the header alone", {engine.begin(), engine.begin() + 64}},
      {"a program", program},
  };
  for (const auto& [name, bytes] : others) EXPECT_FALSE(IsWholeLibrary(bytes)) << name;
}

TEST_F(Program, TakesTheEnginesFromTheirFolderAndEntersTheGameFolder) {
  std::filesystem::create_directories(folder.path / "lib");
  std::filesystem::create_directories(folder.path / "share");
  const StubEngine gl(folder, "libOMEGA_GL.so", "lib");
  EXPECT_EQ(RunProgramIn(FoldersAt(folder.path / "lib", folder.path / "share")), 0);
  EXPECT_TRUE(gl.Calls().ends_with("OE_Init\n")) << gl.Calls();
  // The run changes the working folder of the whole process, and the game's relative paths are
  // then looked up there.
  EXPECT_EQ(std::filesystem::current_path(), folder.path / "share");
}

TEST_F(Program, PerUserFilesGetTheirFoldersAndTheShippedSettingsOnce) {
  const StubEngine gl(folder, "libOMEGA_GL.so");
  folder.Write("settings.ini", "[Settings]\nWidth=800\n");
  os::GameFolders folders = Portable();
  folders.perUser = true;
  // Neither user folder exists yet; the run has to create them with their parents.
  folders.userData = folder.path / "home/data/vantrel";
  folders.userConfig = folder.path / "home/config/vantrel";
  EXPECT_EQ(RunProgramIn(folders), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folders.userData / "PLAYERS"));
  EXPECT_TRUE(std::filesystem::is_directory(folders.userData / "HIGHSCORE"));
  const auto userSettings = folders.userConfig / "settings.ini";
  EXPECT_EQ(ReadText(userSettings), "[Settings]\nWidth=800\n");
  // Player files lose their "Data" part and move to the user's data folder, and settings.ini moves
  // to the config folder. Shipped files stay relative to the game folder, with the backslashes
  // turned round.
  EXPECT_EQ(os::ResolvePath("Data\\PLAYERS\\Ann.dat"),
            (folders.userData / "PLAYERS/Ann.dat").string());
  EXPECT_EQ(os::ResolvePath("settings.ini"), userSettings.string());
  EXPECT_EQ(os::ResolvePath("Data\\GFX\\a.tga"), "Data/GFX/a.tga");

  // The player's own settings are never replaced by the shipped ones.
  folder.Write("home/config/vantrel/settings.ini", "[Settings]\nWidth=640\n");
  std::filesystem::current_path(folder.path);
  EXPECT_EQ(RunProgramIn(folders), 0);
  EXPECT_EQ(ReadText(userSettings), "[Settings]\nWidth=640\n");
}

TEST_F(Program, PerUserFilesWithoutAnyUserFolderAreReportedAndNothingRuns) {
  const StubEngine gl(folder, "libOMEGA_GL.so");
  os::GameFolders folders = Portable();
  // Per-user files are asked for while userData and userConfig stay empty, so there is no place to
  // put them.
  folders.perUser = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgramIn(folders), 1);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("Vantrel: Cannot start: no folder for the player's files"));
  // Earlier calls to the engine are allowed here; what must not happen is that OE_Init starts the
  // game.
  EXPECT_FALSE(gl.Calls().ends_with("OE_Init\n"));
  EXPECT_EQ(oe.OE_Init, nullptr);
}

}  // namespace
