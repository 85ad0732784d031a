#include "trace.h"

namespace omega {

bool Trace::Start(const std::string& path) {
  file_.close();
  file_.open(path, std::ios::app);
  return file_.is_open();
}

}  // namespace omega
