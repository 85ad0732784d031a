// The real program with one damaged or odd file in its folder: a refused
// picture, song or module is left out with one line naming it, and the game
// goes on to play a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "buttons.h"
#include "game_run.h"
#include "omega_api.h"
#include "script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::remove_all(file);
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string Noise(std::size_t count) {
  std::mt19937 random(18);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(random());
  return bytes;
}

struct Damage {
  const char* name;
  const char* file;  // in the game folder
  std::function<void(const fs::path&)> apply;
  bool named;  // the program names the file on its error output
};

const Damage kDamages[] = {
    // 18 bytes of header asking for 65535 x 64511 pixels, and 16 more.
    {"HugeCursor", "Data/GFX/GUI/cursor.tga",
     [](const fs::path& f) {
       std::string b(34, '\0');
       b[2] = 2, b[12] = b[13] = '\xff', b[14] = '\xff', b[15] = '\xfb', b[16] = 32;
       WriteBytes(f, b);
     },
     true},
    {"EmptySong", "Data/SND/menu.mid", [](const fs::path& f) { WriteBytes(f, ""); }, true},
    {"CutSong", "Data/SND/menu.mid",
     [](const fs::path& f) { WriteBytes(f, ReadText(f).substr(0, fs::file_size(f) / 2)); }, true},
    {"NoiseSong", "Data/SND/menu.mid", [](const fs::path& f) { WriteBytes(f, Noise(300)); }, true},
    {"SongAFolder", "Data/SND/menu.mid",
     [](const fs::path& f) {
       fs::remove(f);
       fs::create_directory(f);
     },
     true},
    // Well formed, and over as soon as it starts: repeating it must not spin.
    {"SongOfNoTime", "Data/SND/menu.mid",
     [](const fs::path& f) {
       WriteBytes(f, std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xff\x2f\0", 26));
     },
     false},
    {"ModuleOrderPastItsPatterns", "Data/SND/music.xm",
     [](const fs::path& f) {
       std::string b = ReadText(f);
       b[80] = '\xff';
       WriteBytes(f, b);
     },
     true},
    {"ModuleCut", "Data/SND/music.xm",
     [](const fs::path& f) { WriteBytes(f, ReadText(f).substr(0, 5000)); }, true},
};

class DamagedFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsLeftOutAndTheGameGoesOnToPlay) {
  const Damage& damage = GetParam();
  const GameFolder game(std::string("damaged_") + damage.name);
  damage.apply(game.path() / damage.file);
  Script script;
  script.Tick(10).Type("Ann").Settle().Press(OE_KeyEnter).Click(kDialogOk).Settle();
  script.Click(kAdventure).Settle().Click(kMapPlay).Settle().Tick(30).Shot("play.png").Close();
  const RunResult run = RunScript(game.path(), script.Text(), {}, std::chrono::seconds(120));
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(game.path() / "play.png")) << run.output;
  const std::string name = fs::path(damage.file).filename().string();
  EXPECT_EQ(run.output.find(name) != std::string::npos, damage.named) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
