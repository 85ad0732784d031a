/*
 * Runs the puzzle board: loads a level, moves the UFO tick by tick, counts diamonds into threes
 * and keeps the undo history. LoadLevel fills the shared `board`, and BoardTick then drives it: it
 * saves a snapshot, advances the animation and, once the UFO has stopped gliding, reads the input
 * and applies the arrival rules. Positions are in half-step cells, two per diamond, while the
 * pixel position trails behind them. Scores live in the shared `player`, so snapshots cover fields
 * of both objects.
 */
#include "puzzle/game_LEVEL.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "audio/music.h"
#include "engine/engine.h"
#include "platform/os.h"
#include "puzzle/level_file.h"
#include "records/highscore.h"
#include "records/player_INFO.h"
#include "records/record_files.h"
#include "screens/game_SCENES.h"
#include "start/MAIN.h"
#include "start/settings.h"
#include "start/uRes.h"
#include "view/uParticles.h"

Board board;

namespace {

constexpr int kHalfStep = 32;       // pixels
constexpr int kGlideSpeed = 4;      // pixels per tick
constexpr int kHistoryKept = 31;    // snapshots 1..31
constexpr int kStepCost = 5;        // points per half-step, while the score is above 0
constexpr int kUndoCost = 10;       // points per step back
constexpr int kTriplePoints = 250;  // and as much again for the same kind twice running
constexpr float kProgressBarLength = 504.0f;
constexpr int kMoveSoundQuieter = 45;  // percent

// ---- Loading ----

// A level name names a file of the level folder and nothing else.
bool IsPlainLevelName(const std::string& name) {
  // Two dots are refused anywhere in the name, so `a..b` fails as well as `..`.
  return !name.empty() && std::ranges::none_of(name, ChangesPath) &&
         name.find("..") == std::string::npos;
}

std::optional<LevelData> ReadLevelFile(const std::string& path) {
  const auto bytes = os::ReadWholeFile(path);
  // Only a failed read is reported here; what ParseLevel answers is passed on without a message.
  if (!bytes) {
    os::ShowMessageBox("ERROR!", "Cannot open file: " + path, os::BoxIcon::Error);
    return std::nullopt;
  }
  return ParseLevel(*bytes);
}

void ReadGrids(const LevelData& level) {
  board.diamonds.Resize(level.width, level.height);
  for (int c = 0; c < level.width; ++c)
    for (int r = 0; r < level.height; ++r) board.diamonds.at(c, r) = {level.Kind(c, r), Off};
  board.links.Resize(level.CellColumns(), level.CellRows());
  for (int x = 0; x < level.CellColumns(); ++x)
    for (int y = 0; y < level.CellRows(); ++y) {
      const uint8_t state = level.Cell(x, y);
      // The file has its own value for a closed cell, translated here to Closed; other values are
      // stored as they are.
      board.links.at(x, y).state = state == kFileClosed ? uint8_t{Closed} : state;
    }
}

void PickStartDiamond() {
  // Undoes the doubling in ApplyLevel: diamond column 3 is cell 6, and 6 / 2 is 3 again.
  const int column = board.ufoX / 2, row = board.ufoY / 2;
  DiamondCell& start = board.diamonds.at(column, row);
  board.progress = 0;
  board.pickKind = start.kind;
  // The start diamond already counts as the first pick, as the arrival rules act only on diamonds
  // that are Off.
  board.pickCount = 1;
  board.tripleCount = 0;
  board.picks[0] = {column, row};
  start.state = Picked;
  // A step needs an Open cell, so marking the start Used keeps the UFO from coming back to it.
  board.links.at(board.ufoX, board.ufoY).state = Used;
}

void ApplyLevel(const LevelData& level) {
  board.width = level.width;
  board.height = level.height;
  board.ufoX = 2 * level.startColumn;
  board.ufoY = 2 * level.startRow;
  ReadGrids(level);
  board.tripleGoal = level.tripleGoal;
  // Centres the board on pixel (608, 448). A diamond takes 64 pixels, so ten columns are 640 wide:
  // 608 - 320 puts the left edge at 288.
  board.originX = 608 - kHalfStep * board.width;
  board.originY = 448 - kHalfStep * board.height;
  PickStartDiamond();
  board.targetX = board.targetY = 0;
  board.ufoPixelX = kHalfStep * board.ufoX;
  board.ufoPixelY = kHalfStep * board.ufoY;
  board.historyCount = 0;
  for (TUndo& entry : board.history) {
    // Sizes the history grids like the board's for the new level.
    entry.diamonds.Resize(board.diamonds.columns, board.diamonds.rows);
    entry.links.Resize(board.links.columns, board.links.rows);
  }
}

// ---- Moves ----

// The arrow key and the step request of each direction, in the order of kDirections.
struct DirectionInput {
  int key;
  // A pointer to a member lets TryDirections read and clear the matching request in one loop. The
  // table must keep the order of kDirections, since both are indexed together.
  uint8_t Board::*request;
};
constexpr std::array<DirectionInput, kDirections.size()> kDirectionInputs{{
    {OE_KeyUp, &Board::stepUp},
    {OE_KeyDown, &Board::stepDown},
    {OE_KeyLeft, &Board::stepLeft},
    {OE_KeyRight, &Board::stepRight},
}};

enum class StepResult { None, Stepped, OffBoard };

bool OnBoard(int x, int y) {
  return x >= 0 && y >= 0 && x < board.links.columns && y < board.links.rows;
}

template <typename Value>
void Wrap(Value& counter, int step, int highest, int restart) {
  // The highest value is still used before the restart: litFrame runs to 60 and then goes on from
  // 3, so the frames below 3 are not repeated.
  counter = static_cast<Value>(counter + step);
  if (counter > highest) counter = static_cast<Value>(restart);
}

void GlideToward(int32_t& pixel, int32_t cell) {
  // A half-step of 32 pixels takes 8 ticks. The distance must be a multiple of 4: with 2 pixels
  // left, the first line would overshoot and the second undo it, and the glide would never end.
  if (kHalfStep * cell > pixel) pixel += kGlideSpeed;
  if (kHalfStep * cell < pixel) pixel -= kGlideSpeed;
}

void AdvanceAnimation() {
  Wrap(board.ufoFrame, 1, 18, 1);
  GlideToward(board.ufoPixelX, board.ufoX);
  GlideToward(board.ufoPixelY, board.ufoY);
  Wrap(board.laserFrame, 1, 25, 0);
  Wrap(board.litFrame, 1, 60, 3);
  // The value is meant to wrap: after 0 comes 252, so the glow repeats every 64 ticks.
  board.glowAlpha = static_cast<uint8_t>(board.glowAlpha - 4);
  Wrap(board.ringSize, 2, 128, 0);
}

bool Gliding() {
  return board.ufoPixelX != kHalfStep * board.ufoX || board.ufoPixelY != kHalfStep * board.ufoY;
}

void ClearStepRequests() { board.stepUp = board.stepDown = board.stepLeft = board.stepRight = 0; }

// One click request toward the target, horizontal first.
void RequestStepTowardTarget() {
  // Old requests are cleared first, so at most one direction is asked for, and none when the
  // target is the UFO's own cell.
  ClearStepRequests();
  if (board.targetX > board.ufoX)
    board.stepRight = 1;
  else if (board.targetX < board.ufoX)
    board.stepLeft = 1;
  else if (board.targetY > board.ufoY)
    board.stepDown = 1;
  else if (board.targetY < board.ufoY)
    board.stepUp = 1;
}

bool CursorHoldsCell(int x, int y) {
  const OE_Rect hit{board.originX + kHalfStep * x + 16, board.originY + kHalfStep * y + 15,
                    kHalfStep, kHalfStep};
  return oe.Col_PointInAABB(cursorX, cursorY, &hit) && oe.Mouse_Down(OE_MouseLeft);
}

// Examined on every other tick at rest; at most one hit per column counts.
void SteerByMouse() {
  ++board.clickToggle;
  if (board.clickToggle % 2 != 0) return;
  for (int x = 0; x < board.links.columns; ++x)
    for (int y = 0; y < board.links.rows; ++y) {
      if (!CursorHoldsCell(x, y)) continue;
      // From a target on the UFO, a click in another column sets only the column. With the UFO at
      // (4, 2) and a click at (7, 5), the target becomes (7, 2) and a step right is requested; the
      // row follows only when the columns agree.
      if (board.targetY == board.ufoY) board.targetX = x;
      if (board.targetX == board.ufoX) board.targetY = y;
      RequestStepTowardTarget();
      break;
    }
}

void KeepTargetNextToUfo() {
  // Limits the target to one cell from the UFO on each axis: with the UFO at 4, a target of 7
  // becomes 5.
  board.targetX = std::min(board.targetX, board.ufoX + 1);
  board.targetY = std::min(board.targetY, board.ufoY + 1);
  board.targetX = std::max(board.targetX, board.ufoX - 1);
  board.targetY = std::max(board.targetY, board.ufoY - 1);
}

void MakeStep(int x, int y) {
  // The volume is lowered by 45 points and stops at 0: 100 plays at 55, and 30 is silent.
  PlaySound(electro_move, std::max(0, settings.soundVolume - kMoveSoundQuieter));
  board.links.at(x, y).state = Used;
  // The cell being left must be fetched before ufoX and ufoY change, because the link to the next
  // cell is stored in it.
  LinkCell& from = board.links.at(board.ufoX, board.ufoY);
  from.nextX = x;
  from.nextY = y;
  board.ufoX = x;
  board.ufoY = y;
  if (player.score > 0) {
    player.score -= kStepCost;
    player.moveScore += kStepCost;
  }
}

StepResult TryDirections() {
  for (std::size_t d = 0; d < kDirections.size(); ++d) {
    const Direction& direction = kDirections[d];
    uint8_t& request = board.*kDirectionInputs[d].request;
    if (!oe.Key_Down(kDirectionInputs[d].key) && request == 0) continue;
    // A request is used up even if the step turns out to be impossible, so it cannot fire on a
    // later tick.
    request = 0;
    const int x = board.ufoX + direction.dx, y = board.ufoY + direction.dy;
    // The board's edge ends the search at once, whereas a cell that is not Open lets the next
    // direction have its turn. With several keys down, the order is up, down, left, right.
    if (!OnBoard(x, y)) return StepResult::OffBoard;
    if (board.links.at(x, y).state == Open) {
      MakeStep(x, y);
      return StepResult::Stepped;
    }
  }
  return StepResult::None;
}

// At rest without a step: restart question, undo, level end.
void HandleStandingStill() {
  if (oe.Key_Down(OE_KeyR)) EnterScreen(ScreenId::RestartQuestion);
  if (board.historyCount > 1 && oe.Key_Down(OE_KeyBackspace)) StepBack();
  if (board.historyCount > 1 && oe.MouseEx_Down(OE_MouseExRight)) StepBack();
  // Tested only at rest and without a step, so the glide onto the last diamond finishes before the
  // results appear.
  if (board.tripleCount == board.tripleGoal) EnterScreen(ScreenId::Results);
}

// ---- Rules ----

DiamondCell& DiamondAt(const Pick& pick) { return board.diamonds.at(pick.column, pick.row); }

void BurstParticles() {
  for (int pass = 0; pass < 8; ++pass)
    for (const Pick& pick : board.picks)
      SpawnParticle(1, 0xFFFFFF, static_cast<float>(board.originX + 64 * pick.column + 16),
                    static_cast<float>(board.originY + 64 * pick.row + 16));
}

void AwardTriplePoints() {
  player.score += kTriplePoints;
  player.levelScore += kTriplePoints;
}

// A goal of 0 completes the level before any three, so it never divides.
int32_t ProgressPerTriple() {
  if (board.tripleGoal == 0) return 0;
  // A goal of 4 gives 504 / 4 = 126 pixels of bar for each three.
  return oe.M_Round(kProgressBarLength / static_cast<float>(board.tripleGoal));
}

// The picks and the three counted already; the rest of what a three brings.
void CompleteTriple() {
  board.progress += ProgressPerTriple();
  AwardTriplePoints();
  for (const Pick& pick : board.picks) DiamondAt(pick).state = Lit;
  board.lastTripleKind = board.pickKind;
  BurstParticles();
  // prevTripleKind still holds the three before this one and is updated only at the end. Two of a
  // kind in a row bring 500 points for the second. LoadLevel sets it to -1, so the first three of
  // a level cannot match.
  if (board.lastTripleKind == board.prevTripleKind) {
    AwardTriplePoints();
    PlaySound(score2x, settings.soundVolume);
  } else {
    PlaySound(scoreup, settings.soundVolume);
  }
  board.prevTripleKind = board.pickKind;
}

void TakeArrival(const Pick& here, uint8_t kind) {
  const PickState before{board.pickKind, board.pickCount, board.tripleCount};
  const Arrival arrival = ArrivalOn(before, kind);
  // The old picks must be switched off before the new one overwrites slot 0. Otherwise the new
  // pick goes in the next free slot: with two picks held, that is slot 2.
  if (arrival == Arrival::Dropped)
    for (int i = 0; i < before.count; ++i) DiamondAt(board.picks[i]).state = Off;
  if (arrival != Arrival::None) board.picks[arrival == Arrival::Dropped ? 0 : before.count] = here;
  const PickState after = After(before, arrival, kind);
  board.pickKind = after.kind;
  board.pickCount = after.count;
  board.tripleCount = after.triples;
  // Runs after the new state is stored, because CompleteTriple reads the kind and the picks from
  // the board.
  if (arrival == Arrival::Completed) CompleteTriple();
}

void ApplyArrivalRules() {
  if (!IsDiamondCell(board.ufoX, board.ufoY)) return;
  const Pick here{board.ufoX / 2, board.ufoY / 2};
  DiamondCell& diamond = DiamondAt(here);
  // This runs on resting ticks too. A diamond that was taken is no longer Off, so standing on it
  // does not count it again.
  if (diamond.state == Off) TakeArrival(here, diamond.kind);
  // TakeArrival may just have lit this diamond as part of a three, and that state must not fall
  // back to Picked.
  if (diamond.state != Lit) diamond.state = Picked;
}

// ---- Undo ----

// The fields a snapshot keeps, as references into the live game...
auto LiveFields() {
  // Assigning one tie to another copies field by field by position, so this one list serves both
  // saving and restoring. A new field must go at the same place in both functions; two swapped
  // scores would still compile.
  return std::tie(board.diamonds, board.links, board.ufoX, board.ufoY, board.ringX, board.ringY,
                  board.pickCount, board.pickKind, board.picks, board.tripleCount, board.progress,
                  player.score, player.levelScore, player.moveScore);
}

// ...and into one snapshot, in the same order.
auto SnapshotFields(TUndo& entry) {
  return std::tie(entry.diamonds, entry.links, entry.ufoX, entry.ufoY, entry.ringX, entry.ringY,
                  entry.pickCount, entry.pickKind, entry.picks, entry.tripleCount, entry.progress,
                  entry.score, entry.levelScore, entry.moveScore);
}

}  // namespace

int ArrowKeyCode(char key) {
  // A character that no direction uses falls back to the right arrow.
  for (std::size_t d = 0; d < kDirections.size(); ++d)
    if (kDirections[d].key == key) return kDirectionInputs[d].key;
  return OE_KeyRight;
}

std::string LevelName(int level) {
  // Pads to two digits: 7 gives `level07` and 12 gives `level12`.
  return (level < 10 ? "level0" : "level") + std::to_string(level);
}

bool LoadLevel(const std::string& name) {
  LoadBestRecords();
  board.lastTripleKind = board.prevTripleKind = -1;
  if (!IsPlainLevelName(name)) return false;
  const auto level = ReadLevelFile("data\\levels\\" + name + ".lem");
  // ApplyLevel runs only on complete data, so a failed load leaves the old grids and position in
  // place.
  if (level) ApplyLevel(*level);
  return level.has_value();
}

void BoardTick() {
  // Comes first so that it saves the state after the previous tick's step and arrival rules. Input
  // is read only after the gliding check, so each step finishes its glide before the next begins.
  PushSnapshot();
  AdvanceAnimation();
  if (Gliding()) return;
  SteerByMouse();
  KeepTargetNextToUfo();
  const StepResult step = TryDirections();
  if (step == StepResult::OffBoard) return;
  if (step == StepResult::None) HandleStandingStill();
  ApplyArrivalRules();
  board.targetX = board.ufoX;
  board.targetY = board.ufoY;
}

void SetLevelBackground() {
  const int level = player.level;
  // Later tests override earlier ones: level 12 passes the first three and ends with back[3].
  // Level 0 keeps the current background.
  if (level > 0) background = back[1];
  if (level > 5) background = back[2];
  if (level > 10) background = back[3];
  if (level > 14) background = back[4];
  if (level > 18) background = back[5];
  if (level > 21) messageText = kCongratulation;
}

void PushSnapshot() {
  const TUndo& newest = board.history[board.historyCount];
  // Only a changed position is saved, so resting ticks add nothing to the history.
  if (board.ufoX == newest.ufoX && board.ufoY == newest.ufoY) return;
  if (++board.historyCount > kHistoryKept) {
    board.historyCount = kHistoryKept;
    // When full, snapshots 2 to 31 move down by one and the oldest is lost. Going upward matters:
    // each source is copied before it is overwritten.
    for (int k = 1; k < kHistoryKept; ++k) CopySnapshot(k, k + 1);
  }
  SnapshotFields(board.history[board.historyCount]) = LiveFields();
}

// Without any snapshot there is nothing to go back to.
void StepBack() {
  if (board.historyCount == 0) return;
  // The cost is taken from every kept snapshot, since restoring brings back the score stored
  // there. With 100, 95 and 90 saved, the first step back gives 85 and the second 80, so earlier
  // charges are not forgotten.
  for (int i = 0; i <= board.historyCount; ++i) board.history[i].score -= kUndoCost;
  // The newest snapshot matches the current position, so going back means restoring the one before
  // it. The pixel position is not part of a snapshot, so the UFO glides back to the restored cell.
  board.historyCount = std::max(1, board.historyCount - 1);
  LiveFields() = SnapshotFields(board.history[board.historyCount]);
}

TUndo CurrentPosition() {
  TUndo position;
  // The tie refers to the local object, so this assignment fills `position` without touching the
  // history.
  SnapshotFields(position) = LiveFields();
  return position;
}

void CopySnapshot(int destination, int source) {
  board.history[destination] = board.history[source];
}
