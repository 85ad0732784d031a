#include "puzzle/hint.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "audio/music.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES.h"
#include "start/settings.h"
#include "start/uRes.h"

HintGlow hintGlow;

namespace {

// ---- The search in slices ----

// The worker runs a slice once the frame thread has granted it, and the frame
// thread waits until the slice (or the whole search) is done.
struct SlicedSearch {
  std::mutex mutex;
  std::condition_variable_any changed;
  int64_t granted = 0, taken = 0, completed = 0;
  std::optional<HintAnswer> answer;
  HintPosition asked;
  std::jthread worker;  // the last member: stopped and joined before the rest goes
};

// Called by the worker before its first slice and between slices.
bool NextSlice(SlicedSearch& search, const std::stop_token& stop) {
  std::unique_lock lock(search.mutex);
  search.completed = search.taken;
  search.changed.notify_all();
  if (!search.changed.wait(lock, stop, [&] { return search.granted > search.taken; })) return false;
  ++search.taken;
  return true;
}

void RunWorker(const std::stop_token& stop, SlicedSearch& search, const HintQuestion& question) {
  if (!NextSlice(search, stop)) return;
  SolveOptions limits;
  limits.nodeLimit = kHintNodeBudget;
  limits.checkEvery = kHintSliceNodes;
  limits.checkpoint = [&] { return NextSlice(search, stop); };
  const HintAnswer answer = FindHint(question, limits);
  const std::scoped_lock lock(search.mutex);
  search.answer = answer;
  search.changed.notify_all();
}

// Grants one slice and waits for it; the answer once the search has one.
std::optional<HintAnswer> RunSlice(SlicedSearch& search) {
  std::unique_lock lock(search.mutex);
  const int64_t slice = ++search.granted;
  search.changed.notify_all();
  search.changed.wait(lock, [&] { return search.answer || search.completed == slice; });
  return search.answer;
}

std::unique_ptr<SlicedSearch> running;
std::optional<HintPosition> shownFor;  // the position the glowing step was found for
HintAnswer shown;

void StartSearch(const HintQuestion& question) {
  running = std::make_unique<SlicedSearch>();
  running->asked = question.now;
  running->worker = std::jthread([search = running.get(), question](const std::stop_token& stop) {
    RunWorker(stop, *search, question);
  });
}

// ---- Showing it ----

// Like a step back's cost, the cost reaches every recorded position too, so
// that stepping back does not give it back.
void TakeCost() {
  const auto take = [](int32_t& score, int32_t& moveScore) {
    const int32_t cost = std::clamp(score, 0, kHintCost);
    score -= cost;
    moveScore += cost;
  };
  take(player.score, player.moveScore);
  for (int i = 0; i <= board.historyCount; ++i)
    take(board.history[i].score, board.history[i].moveScore);
}

void ShowGlow() {
  hintGlow = {shown.x, shown.y, kHintGlowTicks};
  PlaySound(button, settings.soundVolume);
}

std::string WayBack(int steps) {
  return "No way on from here.\rGo back " + std::to_string(steps) +
         (steps == 1 ? " step." : " steps.");
}

void Show(const HintAnswer& answer, const HintPosition& position) {
  switch (answer.kind) {
    case HintKind::Step:
      TakeCost();
      shown = answer;
      shownFor = position;
      ShowGlow();
      break;
    case HintKind::GoBack:
      TakeCost();
      messageText = WayBack(answer.stepsBack);
      break;
    case HintKind::Restart:
      TakeCost();
      messageText = "No way on from here.\rRestart the level.";
      break;
    case HintKind::Undecided:
      messageText = "Think a little longer";
      break;
    case HintKind::Won:
      break;
  }
}

}  // namespace

HintPosition PositionOf(const TUndo& position, int32_t tripleGoal) {
  HintPosition result;
  LevelData& field = result.field;
  field.width = static_cast<uint8_t>(position.diamonds.columns);
  field.height = static_cast<uint8_t>(position.diamonds.rows);
  field.tripleGoal = tripleGoal;
  for (const DiamondCell& diamond : position.diamonds.cells) field.kinds.push_back(diamond.kind);
  // A used cell was open; the level's start is entered from the first tick.
  for (const LinkCell& link : position.links.cells) {
    const bool entered = link.state == Used;
    field.cells.push_back(entered || link.state == Open ? uint8_t{Open} : kFileClosed);
    result.used.push_back(entered ? 1 : 0);
  }
  result.at = {position.ufoX * position.links.rows + position.ufoY,
               {position.pickKind, position.pickCount, position.tripleCount}};
  return result;
}

HintQuestion QuestionOfBoard() {
  HintQuestion question{PositionOf(CurrentPosition(), board.tripleGoal), {}};
  for (int entry = board.historyCount; entry >= 1; --entry) {
    const TUndo& recorded = board.history[entry];
    // The newest entry is the position now once the tick has recorded it.
    if (entry == board.historyCount && recorded.ufoX == board.ufoX && recorded.ufoY == board.ufoY)
      continue;
    question.earlier.push_back(PositionOf(recorded, board.tripleGoal));
  }
  return question;
}

void AskHint() {
  if (running) return;
  const HintQuestion question = QuestionOfBoard();
  if (shownFor && *shownFor == question.now)
    ShowGlow();
  else
    StartSearch(question);
}

void HintTick() {
  if (hintGlow.ticksLeft > 0) --hintGlow.ticksLeft;
  if (!running && !shownFor) return;
  const HintPosition now = PositionOf(CurrentPosition(), board.tripleGoal);
  if (shownFor && !(*shownFor == now)) {
    shownFor.reset();
    hintGlow.ticksLeft = 0;
  }
  if (!running) return;
  if (!(running->asked == now)) {
    running.reset();
    return;
  }
  if (const auto answer = RunSlice(*running)) {
    running.reset();
    Show(*answer, now);
  }
}

void ForgetHint() {
  running.reset();
  shownFor.reset();
  hintGlow = {};
}

int32_t HintGlowAlpha() {
  const int32_t phase = hintGlow.ticksLeft % 32;
  return 127 + 8 * std::abs(phase - 16);
}
