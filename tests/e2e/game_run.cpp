/*
 * Prepares a throwaway game folder, starts the program in it as a child process and gathers its
 * exit code, output and peak memory. RunScript writes the script into the folder, names it to the
 * child through OMEGA_SCRIPT, sends both output streams to a file there and leaves the waiting to
 * WaitWithin. The output file is read back after the wait. Copies and starts share one mutex,
 * while the runs themselves may overlap.
 */
#include "game_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;
namespace {

// Copying a game folder and starting a program take turns. The copy's files
// are open for writing without close-on-exec while they are written, so a
// program started meanwhile from another thread would hold one open for as
// long as it runs, and starting that copy's program would fail (ETXTBSY).
std::mutex gCopyOrStart;

}  // namespace

GameFolder::GameFolder(const std::string& name)
    : path_(fs::temp_directory_path() / ("vantrel_e2e_" + name + "_" + std::to_string(getpid()))) {
  // fs::copy without an overwrite option throws on a file that already exists, so a folder left
  // under the same name and process id has to go first.
  fs::remove_all(path_);
  {
    const std::lock_guard lock(gCopyOrStart);
    fs::copy(GAME_DIR, path_, fs::copy_options::recursive);
  }
  for (const char* records : {"Data/PLAYERS", "Data/HIGHSCORE"}) {
    fs::remove_all(path_ / records);
    fs::create_directories(path_ / records);
  }
}

GameFolder::~GameFolder() {
  if (testing::Test::HasFailure()) return;
  std::error_code ignored;
  // The error_code overload reports a failure instead of throwing, since an exception leaving a
  // destructor would end the test program.
  fs::remove_all(path_, ignored);
}

// A file that cannot be opened reads as an empty string, without an exception.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void KeepShots(const fs::path& folder, const fs::path& keep) {
  fs::create_directories(keep);
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png")
      fs::copy_file(entry.path(), keep / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
}

namespace {

// Waits for the child; kills it once `limit` has passed.
void WaitWithin(pid_t pid, std::chrono::seconds limit, RunResult& result) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      // This wait blocks: it reaps the killed child and fills in `status`, so a timed-out run ends
      // with exit code 128 + 9 = 137.
      wait4(pid, &status, 0, &usage);
      break;
    }
    usleep(10'000);
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.peakRssKb = usage.ru_maxrss;
}

}  // namespace

RunResult RunScript(const fs::path& folder, const std::string& script,
                    const fs::path& workingFolder, std::chrono::seconds limit,
                    const std::vector<std::string>& extra) {
  const fs::path scriptFile = folder / "script.txt";
  // The temporary stream is closed at the end of this statement, so the script is on disk before
  // the program starts.
  std::ofstream(scriptFile) << script;
  const fs::path outputFile = folder / "run_output.txt";

  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  environment.push_back("OMEGA_SCRIPT=" + scriptFile.string());
  environment.push_back("LSAN_OPTIONS=suppressions=" SOURCE_DIR "/tests/e2e/lsan.supp");
  for (const std::string& entry : extra) {
    // The name keeps its '=': "A=1" gives "A=", which replaces an inherited "A=0" but leaves
    // "AB=0" alone. Entries must contain '=', as the prefix is empty without it and matches the
    // whole environment.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&name](const std::string& e) { return e.starts_with(name); });
    environment.push_back(entry);
  }
  std::vector<char*> envp;
  // These pointers lead into the strings of `environment`, which must not change from here until
  // the program is started.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const fs::path& runIn = workingFolder.empty() ? folder : workingFolder;
  posix_spawn_file_actions_addchdir_np(&actions, runIn.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Actions run in the order they were added, so descriptor 2 duplicates the opened file and
  // shares its offset: the two streams do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  std::string program = (folder / "vantrel").string();
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  RunResult result;
  std::unique_lock lock(gCopyOrStart);
  // posix_spawn returns the error number, which is why strerror gets `started` and not errno.
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  lock.unlock();
  if (started == 0) WaitWithin(pid, limit, result);
  posix_spawn_file_actions_destroy(&actions);
  result.output = started == 0 ? ReadText(outputFile)
                               : "cannot start " + program + ": " + std::strerror(started) + "\n";
  return result;
}

}  // namespace e2e
