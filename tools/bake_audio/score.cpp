/*
 * Turns a line of melody text into timed notes in two passes: Parse maps each token to a MIDI
 * number or a marker, and Notes joins the holds onto the note before them. One token is one step,
 * so a token's index is its position in time.
 */
#include "score.h"

#include <stdexcept>
#include <string>

namespace score {
namespace {

int Pitch(std::string_view token) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G')
    throw std::invalid_argument("score: bad note " + std::string(token));
  int pitch = kSemitones[token[0] - 'A'];
  std::size_t i = 1;
  if (token[i] == '#')
    ++pitch, ++i;
  else if (token[i] == 'b')
    --pitch, ++i;
  // C4 is 0 + 12 * 5 = 60 and Bb3 is 11 - 1 + 12 * 4 = 58. std::stoi throws if no number follows
  // the letter.
  return pitch + 12 * (std::stoi(std::string(token.substr(i))) + 1);
}

}  // namespace

std::vector<int> Parse(std::string_view line) {
  std::vector<int> steps;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    const std::string_view token = line.substr(start, end - start);
    if (token == "-") {
      steps.push_back(kHold);
    } else if (token == ".") {
      steps.push_back(kRest);
    } else {
      steps.push_back(Pitch(token));
    }
    at = end;
  }
  return steps;
}

std::vector<Note> Notes(const std::vector<int>& steps) {
  std::vector<Note> notes;
  bool sounding = false;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    const int s = steps[static_cast<std::size_t>(i)];
    // A hold after a rest, or before the first note, falls through to the last branch and adds
    // nothing.
    if (s == kHold && sounding) {
      ++notes.back().length;
    } else if (s >= 0) {
      notes.push_back({i, 1, s});
      sounding = true;
    } else {
      sounding = false;
    }
  }
  return notes;
}

}  // namespace score
