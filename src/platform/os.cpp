#include "platform/os.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace os {

class Library {};
class Thread {};

LibraryHandle LoadLibraryFile(const std::string&) { return {nullptr, [](Library*) {}}; }
void* FindSymbol(const Library&, std::string_view) { return nullptr; }

void ShowMessageBox(const std::string& caption, const std::string& text, BoxIcon) {
  std::cerr << caption << ": " << text << '\n';
}

void RuntimeError(int code) {
  char location[32];
  std::snprintf(location, sizeof location, "%08llX",
                static_cast<unsigned long long>(
                    reinterpret_cast<uintptr_t>(__builtin_return_address(0))));
  ShowMessageBox("Error", "Runtime error " + std::to_string(code) + " at " + location,
                 BoxIcon::Error);
  std::exit(code);
}

bool IsFile(std::string_view programPath) {
  struct stat info {};
  return stat(ResolvePath(programPath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view programPath) {
  std::ifstream in(ResolvePath(programPath), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(std::string_view programPath, const std::vector<uint8_t>& bytes) {
  const std::string target = ResolvePath(programPath);
  const std::string temporary = target + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool OpenWithShell(std::string_view) { return false; }
ThreadHandle StartHighPriorityThread(std::function<void()>) { return {nullptr, [](Thread*) {}}; }
void SleepMilliseconds(int) {}
uint64_t HighResolutionCounter() { return 0; }

}  // namespace os
