/*
 * Cuts a trace into lines, stores each with the number of the latest "frame N" line, and searches
 * that list from the front. Both public searches go through one private template that adds the
 * frame condition to their own match. FirstDifference works on two raw texts and needs no Trace.
 */
#include "trace.h"

#include <algorithm>
#include <sstream>

namespace e2e {
namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

Trace::Trace(std::string_view text) {
  constexpr std::string_view kFrame = "frame ";
  int frame = 0;
  for (auto& line : Lines(text)) {
    // The number changes on the "frame" line itself, so lines a trace writes between "tick 2" and
    // "frame 2" still count as frame 1.
    if (line.starts_with(kFrame)) frame = std::stoi(line.substr(kFrame.size()));
    calls_.push_back({frame, std::move(line)});
  }
}

template <typename Match>
int Trace::FirstFrame(int after, Match match) const {
  const auto found = std::ranges::find_if(
      calls_, [&](const Call& call) { return call.frame > after && match(call.line); });
  return found == calls_.end() ? 0 : found->frame;
}

int Trace::FirstFrameWith(std::string_view line, int after) const {
  return FirstFrame(after, [&](std::string_view call) { return call == line; });
}

int Trace::FirstFrameWith(std::string_view head, std::string_view tail, int after) const {
  return FirstFrame(after, [&](std::string_view call) {
    // Without the length check head and tail could share characters: "ab" and "bc" would match
    // "abc".
    return call.size() >= head.size() + tail.size() && call.starts_with(head) &&
           call.ends_with(tail);
  });
}

std::string FirstDifference(std::string_view a, std::string_view b) {
  const auto linesA = Lines(a), linesB = Lines(b);
  // Stops at the end of the shorter list, so one iterator may be at its end while the other is
  // not.
  const auto [inA, inB] = std::ranges::mismatch(linesA, linesB);
  if (inA == linesA.end() && inB == linesB.end()) return {};
  const auto show = [](auto it, auto end) { return it == end ? std::string("(end)") : *it; };
  return "line " + std::to_string(inA - linesA.begin() + 1) + ": " + show(inA, linesA.end()) +
         " | " + show(inB, linesB.end());
}

}  // namespace e2e
