/*
 * Checks how a game controller plays the game's keys: first the two plain mappings, from button to
 * key and from stick value to direction, then whole paths through the engine. For those the
 * fixture attaches a virtual controller, sets its state and pumps SDL's events into the engine's
 * handler, after which the tests ask Key_Down and Key_Press as a game would. Attach must come
 * before a button or an axis is set.
 */
#include "gamepad.h"

#include <vector>

#include "fixtures.h"

namespace {

TEST(GamepadKeys, ButtonsPlayTheKeysOfTheGame) {
  // The numbers are virtual-key codes: 37 to 40 are the arrows, 13 is Enter, 8 Backspace and 27
  // Escape. 0 means the button plays no key.
  const std::pair<SDL_GameControllerButton, int> cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 37},  {SDL_CONTROLLER_BUTTON_DPAD_UP, 38},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 39}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 40},
      {SDL_CONTROLLER_BUTTON_A, 13},          {SDL_CONTROLLER_BUTTON_B, 8},
      {SDL_CONTROLLER_BUTTON_START, 27},      {SDL_CONTROLLER_BUTTON_BACK, 'R'},
      {SDL_CONTROLLER_BUTTON_X, 0},           {SDL_CONTROLLER_BUTTON_GUIDE, 0},
      {SDL_CONTROLLER_BUTTON_INVALID, 0},
  };
  for (const auto& [button, vk] : cases) EXPECT_EQ(omega::VirtualKeyOfButton(button), vk) << button;
}

TEST(GamepadKeys, TheStickTurnsOnPastHalfWayAndOffWithinAThird) {
  struct Case {
    int held;
    int16_t value;
    int direction;
  };
  // The held direction widens the range that keeps it: 12000 is too little to turn on from rest
  // but keeps a held 1, and 10922, a third of 32767, lets go. A push past half way to the other
  // side switches at once, while -12000 against a held 1 gives 0.
  const Case cases[] = {
      {0, 0, 0},       {0, 16383, 0},  {0, 16384, 1},  {0, 32767, 1},    {0, -16384, -1},
      {0, -32768, -1}, {1, 12000, 1},  {1, 10922, 0},  {-1, -12000, -1}, {-1, -10922, 0},
      {1, -16384, -1}, {-1, 16384, 1}, {1, -12000, 0}, {-1, 12000, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(omega::StickDirection(c.held, c.value), c.direction) << c.held << " " << c.value;
}

// A virtual controller of SDL's own, driven through its events.
class GamepadTest : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    // The base resets the engine, so the controllers are put in place after it.
    fixtures::EngineTest::SetUp();
    auto pads = omega::Gamepads::Start();
    ASSERT_NE(pads, nullptr) << SDL_GetError();
    omega::engine().gamepads = std::move(pads);
  }

  // Answers the device index, which detaching needs; the opened handle stays in `joystick` for
  // setting buttons and axes.
  int Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    // Hands the engine the event of the new device; the buttons set later mean nothing to it
    // before that.
    Pump();
    return index;
  }

  void Pump() const {
    SDL_Event event;
    // Setting a virtual button or axis only stores a value; the update here turns it into events,
    // and the loop hands them on until none is left.
    SDL_PumpEvents();
    while (SDL_PollEvent(&event)) omega::HandleEvent(event);
  }

  void SetButton(SDL_GameControllerButton button, bool down) const {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    Pump();
  }

  void SetAxis(SDL_GameControllerAxis axis, int16_t value) const {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    Pump();
  }

  SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, ButtonsHoldAndPressKeysAsTheKeyboardDoes) {
  Attach();
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(Key_Down(13));
  EXPECT_TRUE(Key_Press(13));
  // Key_Press uses the press up, while Key_Down goes on telling the state.
  EXPECT_FALSE(Key_Press(13));
  SetButton(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_FALSE(Key_Down(13));
  SetButton(SDL_CONTROLLER_BUTTON_BACK, true);
  EXPECT_TRUE(Key_Down('R'));
  SetButton(SDL_CONTROLLER_BUTTON_X, true);  // plays no key
  SetButton(SDL_CONTROLLER_BUTTON_BACK, false);
  // X is still down here, so this also shows that it holds no key under some other code.
  for (int vk = 1; vk < 256; ++vk) EXPECT_FALSE(Key_Down(vk)) << vk;
}

TEST_F(GamepadTest, TheDpadAndTheStickHoldOneArrowTogether) {
  Attach();
  SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_TRUE(Key_Down(37));
  // The stick's press has not been asked for yet, so a second press counted for the d-pad would
  // show up below.
  SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_TRUE(Key_Press(37));
  EXPECT_FALSE(Key_Press(37));  // one press for both
  SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_TRUE(Key_Down(37));  // the d-pad still holds it
  SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_FALSE(Key_Down(37));
  SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  EXPECT_TRUE(Key_Down(40));
  SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // straight across
  EXPECT_FALSE(Key_Down(40));
  EXPECT_TRUE(Key_Down(38));
  SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);  // the right stick plays nothing
  EXPECT_FALSE(Key_Down(39));
}

TEST_F(GamepadTest, UnpluggingLetsGoOfWhatTheControllerHeldAndPluggingInAgainPlays) {
  const int index = Attach();
  SetButton(SDL_CONTROLLER_BUTTON_START, true);
  SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  EXPECT_TRUE(Key_Down(27));
  EXPECT_TRUE(Key_Down(39));
  // The test's own handle is closed before the device goes; the Pump that follows brings the
  // engine the removal.
  SDL_JoystickClose(joystick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Pump();
  // Neither the button nor the stick was let go, so no release event of theirs can have freed
  // these keys.
  EXPECT_FALSE(Key_Down(27));
  EXPECT_FALSE(Key_Down(39));
  Attach();
  SetButton(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(Key_Down(8));
}

TEST_F(GamepadTest, TheKeyboardAndTheControllerHoldAKeyEachOnTheirOwn) {
  Attach();
  omega::PressKey(13);
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(Key_Press(13));
  EXPECT_FALSE(Key_Press(13));
  omega::ReleaseKey(13);
  omega::RunTick();
  // The keyboard has let go and a tick has passed; the controller alone holds the key now.
  EXPECT_TRUE(Key_Down(13));
  SetButton(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_FALSE(Key_Down(13));
}

}  // namespace
