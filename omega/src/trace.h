// The call trace of the script driver: one line per drawing, playing or
// mode-changing call, appended to a file while it is on.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace omega {

class Trace {
 public:
  // Appends to `path` from now on; answers false when it cannot be opened.
  bool Start(const std::string& path);
  void Stop() { file_.close(); }
  bool active() const { return file_.is_open(); }
  void Write(std::string_view line) {
    if (active()) file_ << line << '\n';
  }

 private:
  std::ofstream file_;
};

}  // namespace omega
