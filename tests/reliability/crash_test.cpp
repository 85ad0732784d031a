// Saves survive a kill at any moment: the real program is stopped by SIGKILL
// at each file operation of a save run in turn (the preloaded kill shim counts
// them), and after each kill every profile, Last.dat, record file and
// settings.ini holds exactly what it held before the run or what the whole
// run leaves, and the next start runs, ends cleanly and leaves no temporary
// file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "buttons.h"
#include "game_run.h"
#include "level_path.h"
#include "omega_api.h"
#include "record_bytes.h"
#include "script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kKilledBySignal = 128 + 9;
constexpr Rect kSoundCheckBox{480, 408, 40, 40};
// The greeting's button is centred on x 800 whatever the nickname's width.
constexpr Rect kGreeting{768, 416, 64, 64};

// A file's bytes by its path inside the game folder; a missing file is absent.
using Files = std::map<std::string, std::string>;

// The files a save may change; temporary files are the writer's own business.
Files SavedFiles(const fs::path& folder) {
  Files files;
  for (const char* records : {"Data/PLAYERS", "Data/HIGHSCORE"})
    for (const auto& entry : fs::directory_iterator(folder / records))
      if (entry.path().extension() != ".tmp")
        files[fs::relative(entry.path(), folder).string()] = ReadText(entry.path());
  if (fs::is_regular_file(folder / "settings.ini"))
    files["settings.ini"] = ReadText(folder / "settings.ini");
  return files;
}

void Put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void PutPlayer(const fs::path& folder, const std::string& name, const std::string& profile) {
  Put(folder / "Data/PLAYERS/Last.dat", name);
  Put(folder / "Data/PLAYERS" / (name + ".dat"), profile);
}

// Back to the shipped settings and empty record folders, then `prepare`.
void Reset(const fs::path& folder, const std::function<void(const fs::path&)>& prepare) {
  for (const char* records : {"Data/PLAYERS", "Data/HIGHSCORE"}) {
    fs::remove_all(folder / records);
    fs::create_directories(folder / records);
  }
  fs::copy_file(fs::path(GAME_DIR) / "settings.ini", folder / "settings.ini",
                fs::copy_options::overwrite_existing);
  prepare(folder);
}

// The temporary files of interrupted saves, which a start removes.
std::string TemporaryFiles(const fs::path& folder) {
  std::string left;
  for (const fs::path& where : {folder, folder / "Data/PLAYERS", folder / "Data/HIGHSCORE"})
    for (const auto& entry : fs::directory_iterator(where))
      if (entry.path().extension() == ".tmp")
        left += " " + fs::relative(entry.path(), folder).string();
  return left.empty() ? "" : "left after the next start:" + left;
}

struct SaveRun {
  std::function<void(const fs::path&)> prepare;  // the files before the run
  Script script;
  std::vector<std::string> changed;  // files the whole run must change
};

Script ToTheMainMenu() { return Script().Tick(kStartScreenTicks).Settle(); }

Script ExitYes() { return Script().Click(kExit).Settle().Click(kQuestionYes).Tick(); }

// Ann wins level 1 over Bob's records, goes on into level 2, back to the menu
// and quits.
SaveRun WonLevel() {
  const std::string path = WinningPath(ReadGameLevel(1));
  Script script = ToTheMainMenu();
  script.Click(kAdventure).Settle().Click(kMapPlay).Settle().Append(PlayPath(path)).Settle();
  script.Click(kResultsOk).Settle().Tick(kIntroTicks).Settle();
  script.Click(kPlayMenu).Settle().Click(kQuestionYes).Settle().Append(ExitYes());
  const auto prepare = [](const fs::path& folder) {
    PutPlayer(folder, "Ann", ProfileBytes(1, 0, 3, 1));
    const fs::path records = folder / "Data/HIGHSCORE";
    Put(records / "hs.dat", BestRecordBytes("Bob", 1));
    Put(records / "hsLevel1LScore.dat", BestRecordBytes("Bob", 1));
    // Fewer points spent on moves are better.
    Put(records / "hsLevel1GScore.dat", BestRecordBytes("Bob", 99999));
  };
  return {prepare,
          script,
          {"Data/PLAYERS/Ann.dat", "Data/HIGHSCORE/hs.dat", "Data/HIGHSCORE/hsLevel1LScore.dat",
           "Data/HIGHSCORE/hsLevel1GScore.dat"}};
}

// The sound switched off in the options and applied.
SaveRun ApplyOptions() {
  Script script = ToTheMainMenu();
  script.Click(kOptions).Settle().Click(kSoundCheckBox).Click(kOptionsApply).Settle().Close();
  const auto prepare = [](const fs::path& folder) {
    PutPlayer(folder, "Ann", ProfileBytes(1, 0, 3, 1));
  };
  return {prepare, script, {"settings.ini"}};
}

// Bob's game changed to the new player Ann, then Exit, Yes.
SaveRun NewPlayerAndExit() {
  Script script = ToTheMainMenu();
  script.Click(kGreeting).Settle().Type("Ann").Press(OE_KeyEnter).Settle().Click(kDialogOk);
  script.Settle().Append(ExitYes());
  const auto prepare = [](const fs::path& folder) {
    PutPlayer(folder, "Bob", ProfileBytes(4, 900, 2, 1));
  };
  return {prepare, script, {"Data/PLAYERS/Last.dat", "Data/PLAYERS/Ann.dat"}};
}

std::vector<std::string> ShimEnvironment(const fs::path& log, int killAt) {
  std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
  if (const char* more = std::getenv("ASAN_OPTIONS")) asan += std::string(":") + more;
  return {"LD_PRELOAD=" KILL_SHIM, asan, "VANTREL_WATCH=PLAYERS:HIGHSCORE:settings.ini",
          "VANTREL_OPS_LOG=" + log.string(), "VANTREL_KILL_AT=" + std::to_string(killAt)};
}

int LineCount(const std::string& text) { return static_cast<int>(std::ranges::count(text, '\n')); }

std::string LastLine(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  const auto lineEnd = text.rfind('\n');
  return lineEnd == std::string::npos ? text : text.substr(lineEnd + 1);
}

// What is wrong with `after`: a file that is neither its old nor its new version.
std::string Inconsistency(const Files& before, const Files& whole, const Files& after) {
  std::string faults;
  std::set<std::string> names;
  for (const Files* files : {&before, &whole, &after})
    for (const auto& [name, bytes] : *files) names.insert(name);
  const auto version = [](const Files& files, const std::string& name) {
    const auto found = files.find(name);
    return found == files.end() ? std::optional<std::string>() : found->second;
  };
  for (const std::string& name : names) {
    const auto now = version(after, name);
    if (now != version(before, name) && now != version(whole, name))
      faults += " " + name + (now ? " (" + std::to_string(now->size()) + " bytes)" : " (missing)");
  }
  return faults;
}

struct Case {
  std::string name;
  SaveRun (*make)();
};

// The run's name in test listings, not the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CrashConsistency : public testing::TestWithParam<Case> {};

TEST_P(CrashConsistency, EveryFileIsOldOrNewAfterAKillAtEachFileOperation) {
  const std::string& name = GetParam().name;
  const SaveRun run = GetParam().make();
  const GameFolder reference("crash_" + name);
  const fs::path log = reference.path() / "operations.txt";
  Reset(reference.path(), run.prepare);
  const Files before = SavedFiles(reference.path());
  const RunResult whole =
      RunScript(reference.path(), run.script.Text(), {}, kRunLimit, ShimEnvironment(log, 0));
  ASSERT_EQ(whole.exitCode, 0) << whole.output;
  const Files after = SavedFiles(reference.path());
  for (const std::string& name : run.changed) {
    ASSERT_TRUE(after.contains(name)) << name;
    EXPECT_NE(before.contains(name) ? before.at(name) : "", after.at(name)) << name;
  }
  const std::string operations = ReadText(log);
  const int count = LineCount(operations);
  ASSERT_GT(count, 0);

  // Each worker kills the runs of every workers-th operation in a folder of its own.
  const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 6u));
  std::mutex lock;
  std::vector<std::string> faults;
  std::vector<std::unique_ptr<GameFolder>> folders;
  for (int worker = 0; worker < workers; ++worker)
    folders.push_back(std::make_unique<GameFolder>("crash_" + name + "_" + std::to_string(worker)));
  std::vector<std::thread> threads;
  for (int worker = 0; worker < workers; ++worker)
    threads.emplace_back([&, worker] {
      const fs::path& folder = folders[worker]->path();
      for (int killAt = worker + 1; killAt <= count; killAt += workers) {
        Reset(folder, run.prepare);
        const fs::path killLog = folder / "operations.txt";
        fs::remove(killLog);
        const RunResult killed =
            RunScript(folder, run.script.Text(), {}, kRunLimit, ShimEnvironment(killLog, killAt));
        std::string fault;
        if (killed.exitCode != kKilledBySignal)
          fault = "exit code " + std::to_string(killed.exitCode) + ": " + killed.output;
        else
          fault = Inconsistency(before, after, SavedFiles(folder));
        if (fault.empty()) {
          const RunResult next = RunScript(folder, ToTheMainMenu().Close().Text(), {}, kRunLimit);
          if (next.exitCode != 0)
            fault = "next start: exit code " + std::to_string(next.exitCode) + ": " + next.output;
          else
            fault = TemporaryFiles(folder);
        }
        if (fault.empty()) continue;
        const std::lock_guard guard(lock);
        faults.push_back("killed before " + LastLine(ReadText(killLog)) + ": " + fault);
      }
    });
  for (auto& thread : threads) thread.join();
  std::ranges::sort(faults);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  std::cout << name << ": " << count << " file operations, " << count << " kill runs\n";
}

INSTANTIATE_TEST_SUITE_P(SaveRuns, CrashConsistency,
                         testing::Values(Case{"won_level", WonLevel}, Case{"apply", ApplyOptions},
                                         Case{"exit_yes", NewPlayerAndExit}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
