#include "data_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bake {

std::vector<Point> ReadMapPoints(const std::filesystem::path& source) {
  std::ifstream file(source);
  if (!file) throw std::runtime_error("cannot read " + source.string());
  std::vector<Point> points;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    Point p{};
    if (line.empty() || line.front() == '#') continue;
    if (!(words >> p.x >> p.y)) throw std::runtime_error("bad map point line: " + line);
    points.push_back(p);
  }
  return points;
}

void BakeMapFile(Output& out, const std::vector<Point>& points) {
  std::ostringstream text;
  for (std::size_t i = 0; i < 100; ++i) {
    const Point p = i < points.size() ? points[i] : Point{0, 0};
    text << p.x << '\n' << p.y << '\n';
  }
  out.Text("Data/LEVELS/Radivezad.map", text.str());
}

// The defaults go into a game folder only when it has no settings: options
// the player applied survive the next build. An installed game ships the
// untouched defaults, kept apart for it.
void BakeSettings(Output& out) {
  const std::string defaults =
      "[Settings]\nWidth=1024\nHeight=768\nBPP=32\nFullScreen=false\nVSync=true\n"
      "Sound=true\nMusic=true\nSound Volume=100\nMusic Volume=75\n";
  out.Text("defaults/settings.ini", defaults);
  if (!out.Has("settings.ini")) out.Text("settings.ini", defaults);
}

}  // namespace bake
