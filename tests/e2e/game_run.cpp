#include "game_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;

fs::path FreshGameFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("vantrel_e2e_" + name);
  fs::remove_all(folder);
  fs::copy(GAME_DIR, folder, fs::copy_options::recursive);
  for (const char* records : {"Data/PLAYERS", "Data/HIGHSCORE"}) {
    fs::remove_all(folder / records);
    fs::create_directories(folder / records);
  }
  return folder;
}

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

RunResult RunScript(const fs::path& folder, const std::string& script) {
  const fs::path scriptFile = folder / "script.txt";
  std::ofstream(scriptFile) << script;
  const fs::path outputFile = folder / "run_output.txt";

  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  environment.push_back("OMEGA_SCRIPT=" + scriptFile.string());
  environment.push_back("LSAN_OPTIONS=suppressions=" SOURCE_DIR "/tests/e2e/lsan.supp");
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  std::string program = (folder / "vantrel").string();
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.output = ReadText(outputFile);
  return result;
}

}  // namespace e2e
