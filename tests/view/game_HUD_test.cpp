/*
 * Checks the play panel's texts, progress bar and three pick slots, and the easing of the shown
 * score toward the real one. The panel tests start from the values set in SetUp, change the shared
 * player or board, and compare the recorded draw calls. The easing tests use no fixture: they set
 * both scores themselves and step EaseShownScore, which moves only the number shown.
 */
#include "view/game_HUD.h"

#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

using view_test::LastCalls;
using view_test::SetBoard;
using Lines = std::vector<std::string>;

class PlayPanel : public view_test::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    SetBoard(2, 2, 4);
    player.shownScore = 1234;
    player.lives = 3;
    board.tripleCount = 3;
    board.tripleGoal = 8;
    board.shownProgress = 120;
    // The slot diamonds show frame litFrame / 3, here 10.
    board.litFrame = 30;
    board.pickKind = 4;
    board.pickCount = 1;
    board.lastTripleKind = -1;
  }

  // The calls of one fresh drawing of the panel that start with `prefix`.
  static Lines DrawnPanel(std::string_view prefix) {
    // Clearing first lets several drawings in one test be read apart; the recording of the last
    // one stays available to later checks.
    fake::ClearCalls();
    DrawPlayPanel();
    return fake::Calls(prefix);
  }
};

// Every character of font_game is 10 pixels wide in the fake.
TEST_F(PlayPanel, EmptyNodePickShowsTextsBarAndEmptySlots) {
  // SetUp leaves pickCount at 1, so it is the kind alone that keeps the first slot empty here.
  board.pickKind = EmptyNode;
  DrawPlayPanel();
  const Lines expected = {"Text_Draw font_game 89 32 \"Score: 1234\" 1 0 255 0xffffff",
                          "Text_Draw font_game 336 32 \"Lifes: 3\" 1 0 255 0xffffff",
                          "CSprite_Draw BarP 488 88 120 32 0 0 120 32 255 0 1",
                          "SSprite_Draw Bar 488 88 512 32 255 0 1",
                          "Text_Draw font_game 886 32 \"3 / 8\" 1 0 255 0xffffff",
                          "SSprite_Draw CheckBox_Off 534 20 64 64 255 0 1",
                          "SSprite_Draw CheckBox_Off 598 20 64 64 255 0 1",
                          "SSprite_Draw CheckBox_Off 662 20 64 64 255 0 1"};
  EXPECT_EQ(LastCalls(expected.size()), expected);
  EXPECT_TRUE(fake::Calls("ASprite_Draw sm_gem").empty());
}

// At 10 pixels a character, "Score: 0" is 80 wide and starts at 144 - 40 = 104, while "Score: 250"
// is 100 wide and starts at 94. The lives are centred on 376 in the same way. The threes are
// aligned by their right end instead: "0 / 12" starts at 936 - 60 = 876.
TEST_F(PlayPanel, TextsAreCentredInTheirFramesAndTheThreesEndAt936) {
  struct Case {
    int32_t shownScore, lives, tripleCount, tripleGoal;
    Lines texts;
  };
  const Case cases[] = {{0,
                         -1,
                         0,
                         12,
                         {"Text_Draw font_game 104 32 \"Score: 0\" 1 0 255 0xffffff",
                          "Text_Draw font_game 331 32 \"Lifes: -1\" 1 0 255 0xffffff",
                          "Text_Draw font_game 876 32 \"0 / 12\" 1 0 255 0xffffff"}},
                        {250,
                         2,
                         8,
                         8,
                         {"Text_Draw font_game 94 32 \"Score: 250\" 1 0 255 0xffffff",
                          "Text_Draw font_game 336 32 \"Lifes: 2\" 1 0 255 0xffffff",
                          "Text_Draw font_game 886 32 \"8 / 8\" 1 0 255 0xffffff"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts.front());
    player.shownScore = c.shownScore;
    player.lives = c.lives;
    board.tripleCount = c.tripleCount;
    board.tripleGoal = c.tripleGoal;
    EXPECT_EQ(DrawnPanel("Text_Draw"), c.texts);
  }
}

// The filling is cut to the progress in both its drawn and its source width, so it is uncovered
// rather than stretched. At 0 the call is still made, with width 0.
TEST_F(PlayPanel, BarFillingShowsTheShownProgressUnderTheOutline) {
  for (const int32_t progress : {0, 5, 504}) {
    SCOPED_TRACE(progress);
    board.shownProgress = progress;
    const std::string p = std::to_string(progress);
    EXPECT_EQ(DrawnPanel("CSprite_Draw BarP"),
              Lines{"CSprite_Draw BarP 488 88 " + p + " 32 0 0 " + p + " 32 255 0 1"});
    EXPECT_EQ(fake::Calls("SSprite_Draw Bar "), Lines{"SSprite_Draw Bar 488 88 512 32 255 0 1"});
  }
}

// A pickCount above 0 fills that many slots with pickKind, whatever lastTripleKind holds. At 0 the
// three slots show lastTripleKind, so a completed three stays visible until the next pick.
TEST_F(PlayPanel, SlotsShowThePicksOrTheThreeJustCompleted) {
  struct Case {
    const char* moment;
    int32_t pickKind, pickCount, lastTripleKind;
    Lines diamonds;
  };
  const Case cases[] = {
      {"empty node picked", EmptyNode, 1, -1, {}},
      {"right after a load", 4, 1, -1, {"ASprite_Draw sm_gem4 542 28 48 48 10 255 0 1"}},
      {"second pick",
       4,
       2,
       1,
       {"ASprite_Draw sm_gem4 542 28 48 48 10 255 0 1",
        "ASprite_Draw sm_gem4 606 28 48 48 10 255 0 1"}},
      {"right after a three",
       2,
       0,
       2,
       {"ASprite_Draw sm_gem2 542 28 48 48 10 255 0 1",
        "ASprite_Draw sm_gem2 606 28 48 48 10 255 0 1",
        "ASprite_Draw sm_gem2 670 28 48 48 10 255 0 1"}},
      {"first pick after a three", 5, 1, 2, {"ASprite_Draw sm_gem5 542 28 48 48 10 255 0 1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    board.pickKind = c.pickKind;
    board.pickCount = c.pickCount;
    board.lastTripleKind = c.lastTripleKind;
    EXPECT_EQ(DrawnPanel("ASprite_Draw sm_gem"), c.diamonds);
    EXPECT_EQ(LastCalls(c.diamonds.size()), c.diamonds);
  }
}

// The values shown on each tick until the shown score has caught up.
std::vector<int32_t> EaseFrom(int32_t shown, int32_t score) {
  player.shownScore = shown;
  player.score = score;
  std::vector<int32_t> steps;
  // The limit of 1000 steps ends the loop if the easing never reaches the score.
  while (player.shownScore != score && steps.size() < 1000) {
    EaseShownScore();
    steps.push_back(player.shownScore);
  }
  return steps;
}

// 22 steps of 11 reach 242. Another would pass 250, so 8 steps of one follow, 30 in all.
TEST(ShownScore, ClimbsByElevenThenByOnes) {
  const auto steps = EaseFrom(0, 250);
  ASSERT_EQ(steps.size(), 30u);
  EXPECT_EQ(std::vector<int32_t>(steps.begin(), steps.begin() + 3),
            (std::vector<int32_t>{11, 22, 33}));
  EXPECT_EQ(steps[21], 242);
  EXPECT_EQ(std::vector<int32_t>(steps.begin() + 22, steps.end()),
            (std::vector<int32_t>{243, 244, 245, 246, 247, 248, 249, 250}));
}

// The step of ten needs a gap of more than 10: from 1000 to 989 the gap is 11, giving 990 first,
// but at 970 on the way to 960 it is exactly 10 and the ones begin.
TEST(ShownScore, FallsByTensThenByOnes) {
  struct Case {
    int32_t shown, score;
    std::vector<int32_t> steps;
  };
  const Case cases[] = {
      {1000, 995, {999, 998, 997, 996, 995}},
      {1000, 960, {990, 980, 970, 969, 968, 967, 966, 965, 964, 963, 962, 961, 960}},
      {1000, 989, {990, 989}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(EaseFrom(c.shown, c.score), c.steps);
  }
}

TEST(ShownScore, StaysOnceCaughtUp) {
  player.shownScore = 250;
  player.score = 250;
  // Called directly, because EaseFrom makes no step when the scores are already equal.
  EaseShownScore();
  EXPECT_EQ(player.shownScore, 250);
}

}  // namespace
