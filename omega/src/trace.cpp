/*
 * Keeps the trace file open between calls; while none is open, a written line is dropped.
 */
#include "trace.h"

namespace omega {

bool Trace::Start(const std::string& path) {
  file_.reset(std::fopen(path.c_str(), "a"));
  return active();
}

void Trace::Write(std::string_view line) {
  if (!active()) return;
  std::fwrite(line.data(), 1, line.size(), file_.get());
  std::fputc('\n', file_.get());
}

}  // namespace omega
