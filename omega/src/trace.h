// The call trace of the script driver: one line per drawing, playing or
// mode-changing call, appended to a file while it is on.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace omega {

// Written through C's buffered files, so a program that ends with
// fflush(nullptr) and _Exit still leaves the whole trace behind.
class Trace {
 public:
  // Appends to `path` from now on; answers false when it cannot be opened.
  bool Start(const std::string& path);
  void Stop() { file_.reset(); }
  bool active() const { return file_ != nullptr; }
  void Write(std::string_view line);

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Close> file_;
};

}  // namespace omega
