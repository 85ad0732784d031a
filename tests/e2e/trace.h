// The engine's call trace of a run, read back frame by frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class Trace {
 public:
  explicit Trace(std::string_view text);

  // The first frame after frame `after` that drew `line` exactly; 0 when none did.
  int FirstFrameWith(std::string_view line, int after = 0) const;
  // The same for a line starting with `head` and ending with `tail` (for
  // texts whose X depends on their measured width).
  int FirstFrameWith(std::string_view head, std::string_view tail, int after = 0) const;

 private:
  struct Call {
    int frame;  // the frame it belongs to; 0 before the first (the loading screen)
    std::string line;
  };
  template <typename Match>
  int FirstFrame(int after, Match match) const;

  std::vector<Call> calls_;
};

// The first line where two traces differ, as "line N: A | B"; empty when equal.
std::string FirstDifference(std::string_view a, std::string_view b);

}  // namespace e2e
