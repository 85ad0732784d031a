/*
 * Checks the layer between the game and Linux: paths, files, libraries, message boxes, shortcuts,
 * threads and time. Paths arrive with backslashes and in any case, and os::ResolvePath maps them
 * to what is on the disk; the file and library tests show the same matching in the calls they
 * make. Tests that use relative paths create a ScratchFolder first, since those paths are looked
 * up inside it. Redirected paths outlast the call that sets them, so the test that adds them also
 * clears them.
 */
#include "platform/os.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "platform/scratch_folder.h"

namespace {

using testing_support::ScratchFolder;

// ---- Paths and files ----

TEST(ResolvePath, MatchesEachExistingComponentInAnyCase) {
  ScratchFolder folder;
  folder.Write("Data/SND/menu.mid", "x");
  struct Case {
    const char* programPath;
    const char* resolved;
  };
  // Runs of separators count as one, and both kinds of slash may be mixed. Each component is
  // matched by itself, so data\Snd\new.wav gets the case of its two existing folders and keeps its
  // own file name.
  const Case cases[] = {
      {"DATA\\SND\\menu.mid", "Data/SND/menu.mid"},
      {"data\\snd\\MENU.MID", "Data/SND/menu.mid"},
      {"Data\\\\SND/menu.mid", "Data/SND/menu.mid"},
      {"data\\PLAYERS\\Ann.dat", "Data/PLAYERS/Ann.dat"},  // missing parts stay as written
      {"data\\Snd\\new.wav", "Data/SND/new.wav"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(os::ResolvePath(c.programPath), c.resolved) << c.programPath;
}

TEST(ResolvePath, PrefersTheExactSpellingThenTheFirstInByteOrder) {
  ScratchFolder folder;
  folder.Write("levels/b.txt", "");
  folder.Write("Levels/a.txt", "");
  folder.Write("LEVELS/c.txt", "");
  EXPECT_EQ(os::ResolvePath("levels\\b.txt"), "levels/b.txt");
  // No folder is spelled leVels, and capitals sort before small letters, so LEVELS comes ahead of
  // Levels and levels. The choice is made folder by folder: a.txt lies in Levels, yet the search
  // does not go back for it.
  EXPECT_EQ(os::ResolvePath("leVels\\a.txt"), "LEVELS/a.txt");
}

TEST(ResolvePath, ARedirectedPrefixResolvesInsideItsFolder) {
  ScratchFolder folder;
  folder.Write("Data/PLAYERS/Old.dat", "");
  folder.Write("home/players/Ann.dat", "");
  const auto home = (folder.path / "home").string();
  os::RedirectPath("Data\\PLAYERS", home + "/players");
  // A redirect can also name a single file, and its target need not exist yet.
  os::RedirectPath("settings.ini", home + "/config/settings.ini");
  struct Case {
    const char* programPath;
    std::string resolved;
  };
  const Case cases[] = {
      {"data\\players\\ANN.DAT", home + "/players/Ann.dat"},
      {"Data\\PLAYERS\\Old.dat", home + "/players/Old.dat"},  // the game folder's is not seen
      {"Data/Players", home + "/players"},
      {"SETTINGS.INI", home + "/config/settings.ini"},
      {"Data\\PLAYERSX\\a.dat", "Data/PLAYERSX/a.dat"},  // whole components only
      {"Data\\GFX\\a.tga", "Data/GFX/a.tga"},
      {"settings.ini.tmp", "settings.ini.tmp"},
      {"/Data/PLAYERS/a.dat", "/Data/PLAYERS/a.dat"},  // absolute paths are never redirected
  };
  for (const auto& c : cases)
    EXPECT_EQ(os::ResolvePath(c.programPath), c.resolved) << c.programPath;
  // The prefix is compared in any case and with either slash, so this is the same redirect as
  // Data\PLAYERS. Ann.dat is now expected directly in home, without the players folder.
  os::RedirectPath("data/players", home);  // replaces the first
  EXPECT_EQ(os::ResolvePath("Data\\PLAYERS\\Ann.dat"), home + "/Ann.dat");
  // With the redirects gone, the game folder's own Old.dat is found again.
  os::ClearRedirects();
  EXPECT_EQ(os::ResolvePath("Data\\PLAYERS\\Old.dat"), "Data/PLAYERS/Old.dat");
}

TEST(Files, IsFileAcceptsFilesInAnyCaseButNoFolder) {
  ScratchFolder folder;
  folder.Write("Data/PLAYERS/Last.dat", "Ann");
  EXPECT_TRUE(os::IsFile("data\\players\\LAST.DAT"));
  EXPECT_FALSE(os::IsFile("Data\\PLAYERS"));
  EXPECT_FALSE(os::IsFile("Data\\PLAYERS\\Bob.dat"));
}

TEST(Files, ReadWholeFileGivesTheBytesOrNothing) {
  ScratchFolder folder;
  // The explicit length keeps the zero byte, which would otherwise end the string after one byte.
  folder.Write("Data/a.bin", std::string("\x01\x00\xff", 3));
  EXPECT_EQ(os::ReadWholeFile("DATA\\A.BIN"), (std::vector<uint8_t>{1, 0, 255}));
  EXPECT_EQ(os::ReadWholeFile("Data\\missing.bin"), std::nullopt);
  // Linux lets a folder be opened for reading and fails only the read itself, so a successful open
  // does not prove that there is a file.
  EXPECT_EQ(os::ReadWholeFile("Data"), std::nullopt);
}

TEST(Files, ReadErrorCodeSaysWhyAFileCannotBeRead) {
  ScratchFolder folder;
  folder.Write("Data/LEVELS/Radivezad.map", "1\n");
  struct Case {
    const char* programPath;
    int code;
  };
  const Case cases[] = {
      {"Data\\LEVELS\\missing.map", os::kFileNotFound},
      {"Data\\NOWHERE\\Radivezad.map", os::kPathNotFound},
      {"Data\\LEVELS\\Radivezad.map\\x", os::kPathNotFound},
      {"Data\\LEVELS", os::kAccessDenied},
  };
  // A missing last component is a file not found; a missing folder, or a file used as a folder, is
  // a path not found; a folder in the file's place is access denied.
  for (const auto& c : cases) EXPECT_EQ(os::ReadErrorCode(c.programPath), c.code) << c.programPath;
}

TEST(Files, WriteFileAtomicallyReplacesTheWholeFileAndLeavesNoTemporary) {
  ScratchFolder folder;
  // The old text is longer than the three new bytes, so writing over it in place without cutting
  // it would leave a tail.
  folder.Write("Data/PLAYERS/Ann.dat", "old contents, longer than the new");
  ASSERT_TRUE(os::WriteFileAtomically("data\\players\\ann.dat", {1, 2, 3}));
  EXPECT_EQ(os::ReadWholeFile("Data\\PLAYERS\\Ann.dat"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(folder.path / "Data/PLAYERS/Ann.dat.tmp"));
  // A single entry also rules out a second file named ann.dat beside Ann.dat, and a temporary
  // under some other name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path / "Data/PLAYERS"), {}),
            1);
}

TEST(Files, WriteFileAtomicallyWritesAnEmptyFile) {
  ScratchFolder folder;
  folder.Write("Data/PLAYERS/Last.dat", "Ann");
  ASSERT_TRUE(os::WriteFileAtomically("Data\\PLAYERS\\Last.dat", {}));
  // An empty file gives an empty vector, which differs from the nullopt of a file that cannot be
  // read.
  EXPECT_EQ(os::ReadWholeFile("Data\\PLAYERS\\Last.dat"), std::vector<uint8_t>{});
}

TEST(Files, WriteFileAtomicallyIntoAMissingFolderFailsAndCreatesNothing) {
  ScratchFolder folder;
  // The write does not create missing folders; the caller has to do that first.
  EXPECT_FALSE(os::WriteFileAtomically("Data\\HIGHSCORE\\hs.dat", {1}));
  EXPECT_FALSE(std::filesystem::exists(folder.path / "Data"));
}

TEST(Files, TheTemporariesOfInterruptedWritesAreRemovedAndNothingElse) {
  ScratchFolder folder;
  for (const char* file : {"settings.ini.tmp", "settings.ini", "other.tmp", "Data/PLAYERS/Ann.dat",
                           "Data/PLAYERS/Ann.dat.tmp", "Data/PLAYERS/Last.dat.tmp"})
    folder.Write(file, "x");
  std::filesystem::create_directories(folder.path / "Data/PLAYERS/kept.tmp");
  // Given a file, only that file's own temporary goes, so other.tmp beside it stays. Given a
  // folder, as in the next call, the .tmp files inside it go, but not a folder with such a name.
  os::RemoveInterruptedWrites("SETTINGS.INI");
  os::RemoveInterruptedWrites("data\\players");
  std::set<std::string> left;
  // Ordinary folders are left out of the list; kept.tmp is let in so that its survival can be
  // checked.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
    if (!entry.is_directory() || entry.path().extension() == ".tmp")
      left.insert(std::filesystem::relative(entry.path(), folder.path).string());
  EXPECT_EQ(left, (std::set<std::string>{"settings.ini", "other.tmp", "Data/PLAYERS/Ann.dat",
                                         "Data/PLAYERS/kept.tmp"}));
}

// ---- Libraries ----

// The file of the already loaded maths library, so loading it again adds nothing.
std::string MathLibraryFile() {
  Dl_info info{};
  // dlsym finds the function among the libraries already loaded, and dladdr tells which file that
  // address came from; it returns 0 on failure.
  EXPECT_NE(dladdr(dlsym(RTLD_DEFAULT, "lgamma"), &info), 0);
  return info.dli_fname;
}

TEST(Libraries, LoadsByPathAndFindsExportsByName) {
  const auto library = os::LoadLibraryFile(MathLibraryFile());
  ASSERT_TRUE(library);
  // The addresses can be compared because loading an already loaded file gives the same copy of
  // it.
  EXPECT_EQ(os::FindSymbol(*library, "lgamma"), dlsym(RTLD_DEFAULT, "lgamma"));
  EXPECT_EQ(os::FindSymbol(*library, "OE_NoSuchOperation"), nullptr);
}

TEST(Libraries, LoadsAFileOfTheWorkingFolderInAnyCase) {
  ScratchFolder folder;
  std::filesystem::create_symlink(MathLibraryFile(), folder.path / "libProbe.so");
  // The dynamic loader looks for a name without a slash in its library search path, not in the
  // working folder, so the name has to be resolved to a path first.
  const auto library = os::LoadLibraryFile("LIBPROBE.so");
  ASSERT_TRUE(library);
  EXPECT_NE(os::FindSymbol(*library, "lgamma"), nullptr);
}

TEST(Libraries, AMissingFileGivesAnEmptyHandle) {
  ScratchFolder folder;
  EXPECT_FALSE(os::LoadLibraryFile("libOMEGA_GL.so"));
}

// ---- Message boxes and fatal errors ----

TEST(MessageBoxes, WithoutADisplayTheTextGoesToStandardError) {
  ScratchFolder folder;
  testing::internal::CaptureStderr();
  os::ShowMessageBox("Error while loading OMEGA Engine", "Error", os::BoxIcon::Error);
  // The first argument is printed before the colon and the second after it.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error while loading OMEGA Engine: Error\n");
}

TEST(RuntimeErrorDeathTest, ShowsTheNumberAndTheCallersPlaceThenExitsWithTheNumber) {
  // The call ends its process, so EXPECT_EXIT runs it in a child. The address varies, hence the
  // pattern of eight capital hex digits; the anchors allow no other output.
  ScratchFolder folder;
  EXPECT_EXIT(os::RuntimeError(106), testing::ExitedWithCode(106),
              "^Error: Runtime error 106 at [0-9A-F]{8}\n$");
  EXPECT_EXIT(os::RuntimeError(os::kFileNotFound), testing::ExitedWithCode(2),
              "Runtime error 2 at ");
}

// ---- Shell ----

TEST(Shortcuts, TheUrlLineMustHoldAWebOrMailAddress) {
  struct Case {
    const char* text;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {"[InternetShortcut]\r\nURL=http://www.example.com/\r\n", "http://www.example.com/"},
      {"[InternetShortcut]\nurl=HTTPS://example.com/a?b=c&d=e\n", "HTTPS://example.com/a?b=c&d=e"},
      {"URL=mailto:friend@example.com", "mailto:friend@example.com"},
      {"  URL = https://example.com  \r\n", std::nullopt},  // a key with blanks is no URL= line
      {"URL=  https://example.com  \r\n", "https://example.com"},
      {"[InternetShortcut]\r\nIconIndex=0\r\n", std::nullopt},
      {"URL=file:///etc/passwd", std::nullopt},
      {"URL=javascript:alert(1)", std::nullopt},
      {"URL=/usr/bin/xterm", std::nullopt},
      {"URL=--help", std::nullopt},
      {"URL=http://", std::nullopt},
      {"URL=mailto:", std::nullopt},
      {"URL=http://example.com/a b", std::nullopt},
      {"URL=http://example.com/\x01", std::nullopt},
      {"URL=http://example.com/\xe9", std::nullopt},
      {"URL=ftp://example.com\nURL=http://example.com", std::nullopt},  // the first line counts
  };
  // The key matches in any case and needs no section header. Blanks around the value are trimmed,
  // but a blank, control or non-ASCII character inside it refuses the address, as does a scheme
  // with nothing after it. A refused first URL line ends the search.
  for (const auto& c : cases) EXPECT_EQ(os::ShortcutUrl(c.text), c.url) << c.text;
}

TEST(Shortcuts, OpenWithShellHandsTheUrlToXdgOpenAsOneArgument) {
  ScratchFolder folder;
  const auto record = testing_support::InstallFakeOpener(folder);
  // A shell would split this address at the semicolon and the bar and run touch, creating a file
  // x. Finding it whole in the record, with no such file, shows that no shell read it.
  folder.Write("Website.url", "[InternetShortcut]\r\nURL=https://example.com/a;touch${IFS}x|y\r\n");
  ASSERT_TRUE(os::OpenWithShell("website.url"));
  // The opener runs as a separate program, so its record can be read only after it has started and
  // written.
  ASSERT_TRUE(testing_support::WaitForStartedProgram());
  EXPECT_EQ(testing_support::ReadText(record), "https://example.com/a;touch${IFS}x|y\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path / "x"));
}

TEST(Shortcuts, OpenWithShellStartsNothingForARefusedOrMissingShortcut) {
  ScratchFolder folder;
  testing_support::InstallFakeOpener(folder);
  folder.Write("play.url", "[InternetShortcut]\r\nURL=file:///bin/sh\r\n");
  EXPECT_FALSE(os::OpenWithShell("play.url"));
  EXPECT_FALSE(os::OpenWithShell("subscribe.url"));
  // The fake opener is installed here too, so a program started by mistake would be noticed.
  EXPECT_FALSE(testing_support::WaitForStartedProgram());
}

// ---- Threads and time ----

TEST(Threads, RunsTheBodyOnItsOwnThreadAndJoinsWhenTheHandleGoes) {
  std::atomic<bool> stop = false;
  std::atomic<int> rounds = 0;
  std::thread::id bodyThread;
  // The body uses the locals by reference. The handle is declared after them and so is destroyed
  // first, which joins the thread while they still exist.
  auto thread = os::StartHighPriorityThread([&] {
    bodyThread = std::this_thread::get_id();
    while (!stop) {
      ++rounds;
      os::SleepMilliseconds(1);
    }
  });
  while (rounds == 0) std::this_thread::yield();
  // This must come before the reset: the reset waits for the body, which loops until stop is set.
  stop = true;
  thread.reset();
  EXPECT_NE(bodyThread, std::this_thread::get_id());
  // A body still running would add about one round per millisecond, so an unchanged count after 5
  // ms shows that it has ended.
  const int finalRounds = rounds;
  os::SleepMilliseconds(5);
  EXPECT_EQ(rounds, finalRounds);
}

TEST(Threads, ThePriorityIsNeverBelowNormal) {
  // With these starting values the check fails if the body never runs, because -1 is none of the
  // accepted policies.
  int policy = -1, nice = 1;
  auto thread = os::StartHighPriorityThread([&] {
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    // Linux keeps a nice value for each thread, so the thread's own id is asked about, not the
    // process id.
    nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  });
  // The reset joins the thread, so policy and nice are complete before they are read below.
  thread.reset();
  // Real-time scheduling usually needs a special right, so an ordinary thread passes too if its
  // nice value is no higher than the caller's; a lower value means more priority.
  const bool realTime = policy == SCHED_FIFO || policy == SCHED_RR;
  EXPECT_TRUE(realTime || (policy == SCHED_OTHER && nice <= getpriority(PRIO_PROCESS, 0)))
      << "policy " << policy << ", nice " << nice;
}

TEST(Time, SleepLastsAtLeastTheTimeAskedAndTheCounterFollows) {
  const auto before = os::HighResolutionCounter();
  const auto start = std::chrono::steady_clock::now();
  os::SleepMilliseconds(3);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3));
  // The counter is read before the sleep starts and after it ends, so its span covers the full 3
  // ms. Three million steps in that time is the rate of a nanosecond clock.
  EXPECT_GE(os::HighResolutionCounter() - before, 3'000'000u);
}

}  // namespace
