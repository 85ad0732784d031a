/*
 * Checks the widgets in isolation: a test places the cursor, presses or releases input in the
 * fake, calls a widget and compares the recorded engine calls with literal strings. A button's
 * look and its action are separate calls, DrawButton and HandleButton, and drawing it under the
 * cursor is what moves the global focusId to it. Check boxes and spin arrows react to the mouse
 * inside their draw call. The counters below are raised by the actions handed to the widgets and
 * are zeroed before each test.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "screens/gui_BUTTONS.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

int fired = 0;
void Fire() { ++fired; }
int rightCalls = 0, leftCalls = 0;
void Right() { ++rightCalls; }
void Left() { ++leftCalls; }

class Widgets : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    fired = rightCalls = leftCalls = 0;
  }
};

// A 160 x 64 button with the caption "Go" (20 px wide, 20 px high in the fake):
// the caption stands at (100 + 80 - 10, 200 + 22).
std::vector<std::string> DrawGo(int32_t id, bool enabled = true) {
  // Drops whatever was recorded earlier, so a sound played by HandleGo has to be checked before
  // the next DrawGo.
  fake::ClearCalls();
  DrawButton(id, 100, 200, "Go", 160, 64, enabled, 255);
  return fake::Calls();
}

// Uses the same rectangle as DrawGo; the two must stay equal, or a button would react somewhere
// other than where it is drawn.
void HandleGo(int32_t id) { HandleButton(id, 100, 200, 160, 64, Fire); }

const std::vector<std::string> kPlainGo = {"SSprite_Draw Button_Simple 100 200 160 64 255 0 1",
                                           "Text_Draw font_menu 170 222 \"Go\" 1 0 255 0xffffff"};
const std::vector<std::string> kFocusedGo = {
    "SSprite_Draw Button_Focused 100 200 160 64 255 0 1",
    "Text_Draw font_gmenu 170 222 \"Go\" 1 0 255 0xffffff"};
// Pressed moves both the sprite and the caption 2 px right and down: 100, 200 becomes 102, 202 and
// 170, 222 becomes 172, 224.
const std::vector<std::string> kPressedGo = {
    "SSprite_Draw Button_Pressed 102 202 160 64 255 0 1",
    "Text_Draw font_gmenu 172 224 \"Go\" 1 0 255 0xffffff"};

TEST_F(Widgets, FocusedButtonAwayFromTheCursorShowsFocusedAndEnterFiresItOnce) {
  // The set-up left the cursor at (0, 0), outside the button, so only this id can cause the
  // focused look.
  focusId = 4;
  EXPECT_EQ(DrawGo(4), kFocusedGo);
  EXPECT_EQ(DrawGo(5), kPlainGo);

  fake::PressKey(OE_KeyEnter);
  EXPECT_EQ(DrawGo(4), kPressedGo);
  HandleGo(4);
  HandleGo(4);  // Enter still held: no second press
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(fake::Calls("Snd_Play"), std::vector<std::string>{"Snd_Play button 0 0 0 0"});
  // The look follows the held key while the action follows the press, so the button still looks
  // pressed after its one press was used.
  EXPECT_EQ(DrawGo(4), kPressedGo);

  fake::ReleaseKey(OE_KeyEnter);
  EXPECT_EQ(DrawGo(4), kFocusedGo);
}

TEST_F(Widgets, MouseHeldOverAButtonShowsPressedAndFiresOnThePress) {
  // Inside x 100..259 and y 200..263, so the draw alone moves the focus to button 2.
  PlaceCursor(150, 230);
  EXPECT_EQ(DrawGo(2), kFocusedGo);
  EXPECT_EQ(focusId, 2);

  fake::PressMouse(OE_MouseLeft);
  EXPECT_EQ(DrawGo(2), kPressedGo);
  HandleGo(2);
  EXPECT_EQ(fired, 1);
  HandleGo(2);  // held, not pressed again
  EXPECT_EQ(fired, 1);

  fake::ReleaseMouse(OE_MouseLeft);
  EXPECT_EQ(DrawGo(2), kFocusedGo);
  // Releasing the mouse over the button is no trigger; the count stays at the one from the press.
  HandleGo(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(Widgets, APressElsewhereIsLeftForTheButtonItIsMeantFor) {
  PlaceCursor(10, 10);
  fake::PressMouse(OE_MouseLeft);
  fake::PressKey(OE_KeyEnter);
  HandleGo(9);  // neither focused nor under the cursor
  EXPECT_EQ(fired, 0);
  // A press stays in these sets until something uses it up. HandleButton may do so only for its
  // own button, or one handled later in the same tick would miss the press.
  EXPECT_TRUE(fake::state().mousePresses.contains(OE_MouseLeft));
  EXPECT_TRUE(fake::state().keyPresses.contains(OE_KeyEnter));
}

TEST_F(Widgets, DisabledButtonNeverTakesTheFocus) {
  PlaceCursor(150, 230);
  fake::PressMouse(OE_MouseLeft);
  const std::vector<std::string> disabled = {"SSprite_Draw Button_Disabled 100 200 160 64 255 0 1",
                                             "Text_Draw font_menu 170 222 \"Go\" 1 0 255 0xffffff"};
  EXPECT_EQ(DrawGo(3, false), disabled);
  // The focus is 1 after the set-up, so 1 here means that drawing button 3 changed nothing,
  // although the cursor is on it with the mouse down.
  EXPECT_EQ(focusId, 1);
}

TEST_F(Widgets, BlockedCursorLeavesTheFocusAndTheLookAlone) {
  PlaceCursor(150, 230);
  // The position is the one that gives the focus in the mouse test above; only this flag makes the
  // difference.
  cursorBlocked = true;
  EXPECT_EQ(DrawGo(3), kPlainGo);
  EXPECT_EQ(focusId, 1);
}

// Buttons 1 at x 100..259 and 2 at x 300..459, both at y 200..263.
TEST_F(Widgets, HoverSoundPlaysOncePerChangeOfFocus) {
  struct Step {
    int32_t x;
    int32_t focus;
    int sounds;  // hover sounds played so far
  };
  // The record is not cleared along the way, so the counts add up: the focus goes from 1 to 2 and
  // back to 1, which makes two sounds. The step to x 600 lies right of both buttons and leaves the
  // focus at 2, so the return to 350 is silent.
  const Step path[] = {
      {150, 1, 0},  // already focused: no change
      {350, 2, 1},  // onto the other button
      {360, 2, 1},  // resting on it
      {600, 2, 1},  // off onto empty space: the focus stays
      {350, 2, 1},  // back onto the focused button
      {150, 1, 2},
  };
  for (const Step& step : path) {
    PlaceCursor(step.x, 230);
    // The first frame may change the focus and play the sound; the second, with the cursor at
    // rest, must not add another.
    for (int frame = 0; frame < 2; ++frame) {
      DrawButton(1, 100, 200, "A", 160, 64, true, 255);
      DrawButton(2, 300, 200, "B", 160, 64, true, 255);
      screenTicks = 0;  // keeps the tick within its first, ignored ticks
      Tick();
    }
    EXPECT_EQ(focusId, step.focus) << "x " << step.x;
    EXPECT_EQ(CountCalls("Snd_Play button2"), step.sounds) << "x " << step.x;
  }
}

TEST_F(Widgets, FrameEdgesFollowTheSizeAndNeverGoNegative) {
  struct Case {
    int32_t w, h;
    std::vector<std::string> calls;
  };
  // With the frame at (10, 20) and 32 px corners, a width of 128 puts the right corners at 10 +
  // 128 - 32 = 106 and leaves edges of 128 - 64 = 64. The dark rectangle is inset by 8 on each
  // side: 18, 28, 112 x 48. A width of 12 puts the right corners at -10, and both 12 - 16 and 12 -
  // 64 are held at 0; edges of size 0 are still drawn, so the number of calls stays the same.
  const Case cases[] = {
      {128,
       64,
       {"Pr2D_Rect 18 28 112 48 0x000000 155 1", "SSprite_Draw r1 10 20 32 32 255 0 1",
        "SSprite_Draw r1 10 52 32 32 255 0 5", "SSprite_Draw r1 106 20 32 32 255 0 3",
        "SSprite_Draw r1 106 52 32 32 255 0 7", "SSprite_Draw r2 10 52 32 0 255 0 1",
        "SSprite_Draw r2 106 52 32 0 255 0 3", "SSprite_Draw r3 42 20 64 32 255 0 1",
        "SSprite_Draw r3 42 52 64 32 255 0 5"}},
      // Smaller than 64 both ways (and than 16): the corners overlap, no edges.
      {12,
       40,
       {"Pr2D_Rect 18 28 0 24 0x000000 155 1", "SSprite_Draw r1 10 20 32 32 255 0 1",
        "SSprite_Draw r1 10 28 32 32 255 0 5", "SSprite_Draw r1 -10 20 32 32 255 0 3",
        "SSprite_Draw r1 -10 28 32 32 255 0 7", "SSprite_Draw r2 10 52 32 0 255 0 1",
        "SSprite_Draw r2 -10 52 32 0 255 0 3", "SSprite_Draw r3 42 20 0 32 255 0 1",
        "SSprite_Draw r3 42 28 0 32 255 0 5"}},
  };
  for (const Case& c : cases) {
    fake::ClearCalls();
    DrawFrame(10, 20, c.w, c.h);
    EXPECT_EQ(fake::Calls(), c.calls) << c.w << " x " << c.h;
  }
}

TEST_F(Widgets, BoardFrameUsesTheSecondLook) {
  DrawBoardFrame(0, 0, 96, 96);
  EXPECT_EQ(CountCalls("SSprite_Draw rs1"), 4);
  EXPECT_EQ(CountCalls("SSprite_Draw rs2 "), 2);
  EXPECT_EQ(CountCalls("SSprite_Draw rs3 "), 2);
  // This prefix matches the pieces of both looks, so a total of 8 = 4 + 2 + 2 proves that no r1,
  // r2 or r3 was mixed in.
  EXPECT_EQ(CountCalls("SSprite_Draw r"), 8);
}

TEST_F(Widgets, CheckBoxTogglesOncePerClickWithTheCheckSoundAndGrowsWhileHovered) {
  bool value = false;
  DrawCheckBox(480, 408, 255, value, 40);
  EXPECT_EQ(fake::Calls(),
            std::vector<std::string>{"SSprite_Draw CheckBox_Off 480 408 40 40 255 0 1"});

  PlaceCursor(500, 420);
  fake::PressMouse(OE_MouseLeft);
  fake::ClearCalls();
  DrawCheckBox(480, 408, 255, value, 40);
  // The box is drawn before the click is applied, so this frame still shows CheckBox_Off although
  // value is true afterwards; CheckBox_On appears with the next draw.
  const std::vector<std::string> grown = {"FX_SetScale 1.05 1.05",
                                          "SSprite_Draw CheckBox_Off 480 408 40 40 255 0 17",
                                          "Snd_Play check 0 0 0 0"};
  EXPECT_EQ(fake::Calls(), grown);
  EXPECT_TRUE(value);

  fake::ClearCalls();
  DrawCheckBox(480, 408, 255, value, 40);  // the same click, still held
  EXPECT_TRUE(value);
  EXPECT_EQ(fake::Calls(),
            (std::vector<std::string>{"FX_SetScale 1.05 1.05",
                                      "SSprite_Draw CheckBox_On 480 408 40 40 255 0 17"}));
}

TEST_F(Widgets, SpinArrowsAreDarkUntilHoveredAndCallTheirDirectionsAction) {
  struct Case {
    int32_t direction, x;
    const char* dark;
    const char* lit;
    int right, left;
  };
  // Direction 0 must call only Right and direction 1 only Left. The dark arrow sets a colour mix
  // before its sprite, and the lit one must not.
  const Case cases[] = {
      {0, 720, "SSprite_Draw Spin 720 224 32 32 255 0 9", "SSprite_Draw Spin 720 224 32 32 255 0 1",
       1, 0},
      {1, 528, "SSprite_Draw Spin 528 224 32 32 255 0 11",
       "SSprite_Draw Spin 528 224 32 32 255 0 3", 0, 1},
  };
  for (const Case& c : cases) {
    rightCalls = leftCalls = 0;
    PlaceCursor(0, 0);
    fake::ClearCalls();
    DrawSpinArrow(c.direction, c.x, 224, 255, Right, Left, 32);
    EXPECT_EQ(fake::Calls(), (std::vector<std::string>{"FX_SetColorMix 0xe0e0e0", c.dark}));

    // The middle of the 32 px arrow: 16 px in from its left edge and from its top at 224.
    PlaceCursor(c.x + 16, 240);
    fake::PressMouse(OE_MouseLeft);
    fake::ClearCalls();
    DrawSpinArrow(c.direction, c.x, 224, 255, Right, Left, 32);
    EXPECT_EQ(fake::Calls(), (std::vector<std::string>{c.lit, "Snd_Play button 0 0 0 0"}));
    EXPECT_EQ(rightCalls, c.right);
    EXPECT_EQ(leftCalls, c.left);
  }
}

}  // namespace
}  // namespace screens_test
