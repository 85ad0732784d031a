// The XM player over libmikmod's no-sound driver (fast, mixes far ahead of
// real time) and its wav writer (to hear what was played).
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "test_modules.h"

using namespace test_audio;
using namespace std::chrono_literals;

// Every block handed to the library, seen through the linker's --wrap.
namespace {
std::vector<char> lastBlock;
int lastMaxChannels = 0;
BOOL lastCurious = 1;
}  // namespace

extern "C" MODULE* __real_Player_LoadMem(const char* block, int size, int maxchan, BOOL curious);
extern "C" MODULE* __wrap_Player_LoadMem(const char* block, int size, int maxchan, BOOL curious) {
  lastBlock.assign(block, block + size);
  lastMaxChannels = maxchan;
  lastCurious = curious;
  return __real_Player_LoadMem(block, size, maxchan, curious);
}

namespace {

class XmPlayerTest : public testing::Test {
 protected:
  void SetUp() override { XmPlayer::SetupWith(drv_nos, ""); }
  void TearDown() override { XmPlayer::Shutdown(); }

  void Load(const xm::Module& module) {
    const std::vector<uint8_t> bytes = Bytes(module);
    ASSERT_TRUE(XmPlayer::LoadFromMemory(bytes.data(), bytes.size()));
  }
  static int SongVolume() {
    return Locked([](const MODULE& m) { return int{m.volume}; });
  }
  static std::pair<int, int> Position() {
    return Locked([](const MODULE& m) { return std::pair<int, int>{m.sngpos, m.patpos}; });
  }
};

// Whatever this machine has (here usually no sound card at all, where
// libmikmod's own ALSA probe would abort): one of the three outputs opens,
// never the library's SDL driver, whose device belongs to the engine.
TEST(XmPlayerSetup, OpensTheDefaultDeviceOrNoSound) {
  XmPlayer::Setup();
  ASSERT_NE(md_driver, nullptr);
  const std::string alias = md_driver->Alias;
  EXPECT_TRUE(alias == "pulseaudio" || alias == "alsa" || alias == "nosound") << alias;
  XmPlayer::Shutdown();
}

TEST_F(XmPlayerTest, SetVolumeScalesPercentToTheLibrarysRange) {
  Load(ToneModule(1, 16));
  ASSERT_TRUE(XmPlayer::StartPlayback());
  const std::pair<uint8_t, int> cases[] = {{5, 6},     {50, 64},   {75, 96},
                                           {100, 128}, {150, 128}, {0, 0}};
  for (auto [percent, expected] : cases) {
    XmPlayer::SetVolume(percent);
    EXPECT_EQ(SongVolume(), expected) << int{percent};
  }
}

TEST_F(XmPlayerTest, LoadsWithSixtyFourVoicesAndCuriousOff) {
  const std::vector<uint8_t> bytes = Bytes(ToneModule(1, 16));
  ASSERT_TRUE(XmPlayer::LoadFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(lastMaxChannels, 64);
  EXPECT_EQ(lastCurious, 0);
}

struct ShiftCase {
  uint8_t percent;
  uint8_t globalVolume;  // the module's set-global-volume argument
  bool jumpFromLast;     // back to the start by a jump, or by running off the end
  int userLevel;         // the song volume before the command and after each reset
  int shifted;           // after the command
};

class ShiftedVolumeTest : public XmPlayerTest, public testing::WithParamInterface<ShiftCase> {};

// Position 0 sets the global volume at row 8; position 1 jumps back to 0 at
// row 16 or plays on to its end. Snapshots taken while it loops must show
// the user's level before the command and after every reset, and the
// module's value shifted by the user's offset in between.
TEST_P(ShiftedVolumeTest, ModuleVolumeChangesLandOnTheUsersLevel) {
  const ShiftCase c = GetParam();
  xm::Module m = ToneModule(2, 32);
  m.patterns[0].At(8, 1) = {0, 0, 0, xm::kSetGlobalVolume, c.globalVolume};
  if (c.jumpFromLast) m.patterns[1].At(16, 1) = {0, 0, 0, xm::kPositionJump, 0};
  Load(m);
  XmPlayer::StartPlayback();
  XmPlayer::SetLoop(true);
  XmPlayer::SetVolume(c.percent);
  auto expected = [&](int pos, int row) -> std::optional<int> {
    if (pos == 0 && row >= 2 && row <= 6) return c.userLevel;
    if ((pos == 0 && row >= 11) || (pos == 1 && row <= 14)) return c.shifted;
    return std::nullopt;
  };
  // The song loops, so a busy machine only makes the rows come round later:
  // watch until both levels were seen often enough, or for ten seconds.
  int userSeen = 0, shiftedSeen = 0;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while ((userSeen <= 5 || shiftedSeen <= 5) && std::chrono::steady_clock::now() < end) {
    const auto [pos, row, volume] = Locked([](const MODULE& mod) {
      return std::tuple<int, int, int>{mod.sngpos, mod.patpos, mod.volume};
    });
    const std::optional<int> want = expected(pos, row);
    if (!want) continue;
    ASSERT_EQ(volume, *want) << "position " << pos << " row " << row;
    (pos == 0 && row <= 6 ? userSeen : shiftedSeen)++;
    std::this_thread::sleep_for(100us);
  }
  EXPECT_GT(userSeen, 5);
  EXPECT_GT(shiftedSeen, 5);
}

// libmikmod's XM loader and player together take the command's argument
// four times (0x10 sets 64 of 128), as the 100 % row shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftedVolumeTest,
    testing::Values(ShiftCase{100, 0x10, false, 128, 64}, ShiftCase{50, 0x18, true, 64, 32},
                    ShiftCase{50, 0x18, false, 64, 32}, ShiftCase{50, 0x10, true, 64, 0},
                    ShiftCase{75, 0x20, true, 96, 96}, ShiftCase{75, 0x0C, false, 96, 16},
                    ShiftCase{5, 0x04, false, 6, 0}));

TEST_F(XmPlayerTest, StartingTwiceRunsOneUpdateThread) {
  Load(ToneModule(1, 16));
  const int before = ThreadCount();
  ASSERT_TRUE(XmPlayer::StartPlayback());
  EXPECT_EQ(ThreadCount(), before + 1);
  ASSERT_TRUE(XmPlayer::StartPlayback());
  EXPECT_EQ(ThreadCount(), before + 1);
  XmPlayer::StopPlayback();
  EXPECT_EQ(ThreadCount(), before);
}

TEST_F(XmPlayerTest, StopThenStartPlaysFromTheBeginning) {
  Load(ToneModule(4, 64));
  XmPlayer::SetLoop(true);
  XmPlayer::StartPlayback();
  ASSERT_TRUE(WaitFor([] { return Position().first >= 2; }));
  XmPlayer::StopPlayback();
  EXPECT_EQ(Position(), (std::pair<int, int>{0, 0}));
  EXPECT_FALSE(Player_Active());
  XmPlayer::StartPlayback();
  EXPECT_EQ(Position().first, 0);
  EXPECT_TRUE(WaitFor([] { return Position().first >= 1; }));
}

// Counts the library's player ticks, which run only inside MikMod_Update.
std::atomic<int> ticks{0};
MikMod_player_t playerUnderCount = nullptr;
void CountingTick() {
  ++ticks;
  playerUnderCount();
}

TEST_F(XmPlayerTest, ModuleWithoutLoopStopsUpdatingAtItsEnd) {
  playerUnderCount = MikMod_RegisterPlayer(CountingTick);
  Load(ToneModule(1, 8));
  const int before = ThreadCount();
  XmPlayer::SetLoop(false);
  XmPlayer::StartPlayback();
  ASSERT_TRUE(WaitFor([] { return !Player_Active(); }));
  const int atEnd = ticks.load();
  EXPECT_GT(atEnd, 0);
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(ticks.load(), atEnd);
  EXPECT_EQ(ThreadCount(), before + 1);  // still there, sleeping its rounds
  XmPlayer::StopPlayback();
  XmPlayer::StartPlayback();
  EXPECT_TRUE(WaitFor([&] { return ticks.load() > atEnd; }));
}

TEST_F(XmPlayerTest, LoopingModuleKeepsPlayingPastItsEnd) {
  Load(ToneModule(1, 8));
  XmPlayer::SetLoop(true);
  XmPlayer::StartPlayback();
  std::this_thread::sleep_for(100ms);  // several times the module's length at mixing speed
  EXPECT_TRUE(Player_Active());
}

class XmPlayerFileTest : public XmPlayerTest {
 protected:
  TempDir dir;
  std::filesystem::path Write(const std::string& name, std::span<const uint8_t> bytes) {
    const auto path = dir.path() / name;
    WriteFile(path, bytes);
    return path;
  }
};

TEST_F(XmPlayerFileTest, FilesThatCannotBeReadKeepTheLoadedModule) {
  ASSERT_TRUE(XmPlayer::LoadFromFile(Write("good.xm", Bytes(ToneModule(1, 16)))));
  const MODULE* loaded = XmPlayer::LoadedModule();
  const std::vector<uint8_t> nineteen(19, 0x41);
  std::filesystem::create_directory(dir.path() / "folder.xm");
  const std::filesystem::path failing[] = {Write("short.xm", nineteen), dir.path() / "missing.xm",
                                           dir.path() / "folder.xm"};
  for (const auto& path : failing) {
    EXPECT_FALSE(XmPlayer::LoadFromFile(path.string())) << path;
    EXPECT_EQ(XmPlayer::LoadedModule(), loaded) << path;
  }
  EXPECT_TRUE(XmPlayer::StartPlayback());
}

TEST_F(XmPlayerFileTest, DataTheCheckRefusesNeverReachesTheLibraryAndKeepsTheModule) {
  ASSERT_TRUE(XmPlayer::LoadFromFile(Write("good.xm", Bytes(ToneModule(1, 16)))));
  const MODULE* loaded = XmPlayer::LoadedModule();
  lastBlock.clear();
  std::vector<uint8_t> pastThePatterns = Bytes(ToneModule(1, 16));
  pastThePatterns[80] = 1;  // the first order names a pattern that is not there
  for (const auto& bytes : {std::vector<uint8_t>(100, 0x5A), pastThePatterns}) {
    EXPECT_FALSE(XmPlayer::LoadFromFile(Write("damaged.xm", bytes).string()));
    EXPECT_EQ(XmPlayer::LoadedModule(), loaded);
  }
  EXPECT_TRUE(lastBlock.empty());
  EXPECT_TRUE(XmPlayer::StartPlayback());
}

TEST_F(XmPlayerFileTest, OnlyTheFirstFiveMebibytesReachTheLibrary) {
  constexpr std::size_t kCap = 5 * 1024 * 1024;
  std::vector<uint8_t> bytes = Bytes(ToneModule(1, 16));
  const std::size_t moduleSize = bytes.size();
  bytes.resize(kCap + 4096);
  for (std::size_t i = moduleSize; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  EXPECT_TRUE(XmPlayer::LoadFromFile(Write("big.xm", bytes).string()));
  ASSERT_EQ(lastBlock.size(), kCap);
  EXPECT_TRUE(std::equal(lastBlock.begin(), lastBlock.end(), bytes.begin(),
                         [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
}

TEST_F(XmPlayerFileTest, ResolvesTheProgramsPathWithoutRegardToCase) {
  std::filesystem::create_directories(dir.path() / "Data" / "SND");
  Write("Data/SND/music.xm", Bytes(ToneModule(1, 16)));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_TRUE(XmPlayer::LoadFromFile("DATA\\SND\\music.xm"));
  std::filesystem::current_path(previous);
}

TEST_F(XmPlayerFileTest, LoadingWhilePlayingStopsAndReplacesTheModule) {
  const auto path = Write("music.xm", Bytes(ToneModule(2, 16)));
  ASSERT_TRUE(XmPlayer::LoadFromFile(path.string()));
  const int before = ThreadCount();
  XmPlayer::StartPlayback();
  ASSERT_TRUE(XmPlayer::LoadFromFile(path.string()));
  EXPECT_EQ(ThreadCount(), before);
  EXPECT_FALSE(Player_Active());
  EXPECT_EQ(Position(), (std::pair<int, int>{0, 0}));
}

TEST(XmPlayerRender, PlayedModuleIsNotSilent) {
  TempDir dir;
  const std::vector<int16_t> samples = Render(Bytes(ToneModule(2, 16)), dir.path() / "out.wav");
  ASSERT_GT(samples.size(), 44100u);
  EXPECT_GT(Rms(samples), 1000);
}

TEST(XmPlayerRender, MusicVolumeZeroIsSilent) {
  TempDir dir;
  const std::vector<int16_t> samples =
      Render(Bytes(ToneModule(2, 16)), dir.path() / "out.wav", [] { XmPlayer::SetVolume(0); });
  ASSERT_GT(samples.size(), 44100u);
  EXPECT_EQ(Rms(samples), 0);
}

}  // namespace
