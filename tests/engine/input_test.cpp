/*
 * Feeds keys, buttons, mouse moves and text into the engine, directly or as SDL events, and checks
 * what the game's query functions then answer. Presses are latched until a query uses them up,
 * while the held state is settled by RunTick, so a release shows only after the next tick. Typed
 * text arrives as UTF-8 and is kept as Windows-1251. An open console stands between the input and
 * the queries and takes the keyboard for itself.
 */
#include <limits>
#include <string>

#include "fixtures.h"

namespace {

using InputTest = fixtures::EngineTest;

TEST(KeyCodes, ScancodesGiveWindowsVirtualKeys) {
  // Several scancodes may share a code: both Enter keys give 13 and both Alt keys 0x12. A key
  // without a code gives 0.
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_A, 'A'},       {SDL_SCANCODE_R, 'R'},         {SDL_SCANCODE_Z, 'Z'},
      {SDL_SCANCODE_0, '0'},       {SDL_SCANCODE_1, '1'},         {SDL_SCANCODE_9, '9'},
      {SDL_SCANCODE_LEFT, 37},     {SDL_SCANCODE_UP, 38},         {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},     {SDL_SCANCODE_RETURN, 13},     {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_LALT, 0x12},
      {SDL_SCANCODE_RALT, 0x12},   {SDL_SCANCODE_F1, 0x70},       {SDL_SCANCODE_F4, 0x73},
      {SDL_SCANCODE_F12, 0x7B},    {SDL_SCANCODE_GRAVE, 0xC0},    {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_UNKNOWN, 0},   {SDL_SCANCODE_APPLICATION, 0},
  };
  for (const auto& [scancode, vk] : cases)
    EXPECT_EQ(omega::VirtualKeyOf(scancode), vk) << SDL_GetScancodeName(scancode);
}

TEST_F(InputTest, EachPressIsReportedOnceAndHeldKeysDoNotPressAgain) {
  omega::PressKey(13);
  omega::PressKey(13);  // still held: no second press
  EXPECT_TRUE(Key_Down(13));
  EXPECT_TRUE(KeyEx_Down(13));
  // Asking about another key leaves the latch of 13 alone.
  EXPECT_FALSE(Key_Press(27));
  EXPECT_TRUE(Key_Press(13));
  EXPECT_FALSE(Key_Press(13));
  omega::ReleaseKey(13);
  omega::RunTick();
  EXPECT_FALSE(Key_Down(13));
  // A press that nobody asked about waits for the first question.
  omega::PressKey(13);
  omega::ReleaseKey(13);
  EXPECT_TRUE(Key_Press(13));
  // Codes outside the key table are answered with false, so callers need no range check.
  EXPECT_FALSE(Key_Press(-1));
  EXPECT_FALSE(Key_Press(100000));
}

TEST_F(InputTest, MousePressAndMouseClickKeepLatchesOfTheirOwn) {
  omega::PressButton(1);
  EXPECT_TRUE(Mouse_Down(1));
  EXPECT_TRUE(Mouse_Press(1));
  EXPECT_FALSE(Mouse_Press(1));
  // Used up by Mouse_Press in the update tick, still there for Mouse_Click.
  EXPECT_TRUE(Mouse_Click(1));
  EXPECT_FALSE(Mouse_Click(1));
  omega::ReleaseButton(1);
  omega::RunTick();
  EXPECT_FALSE(Mouse_Down(1));
}

// A touchpad's tap, or a quick key, can go down and up between two ticks.
TEST_F(InputTest, ATapOverBeforeATickReadsAsDownForThatTickOnly) {
  omega::PressKey(8);
  omega::ReleaseKey(8);
  omega::PressButton(1);
  omega::ReleaseButton(1);
  bool downInTick = false;
  // The timer callback is a lambda without captures, so it reaches the local flag through a static
  // pointer.
  static bool* seen = nullptr;
  seen = &downInTick;
  Timer_Create([] { *seen = Key_Down(8) && Mouse_Down(1) && MouseEx_Down(1); }, 16, 3);
  omega::RunTick();
  EXPECT_TRUE(downInTick);
  // The tick has passed, so the tap no longer counts as down, although nothing asked about it
  // outside the timer.
  EXPECT_FALSE(Key_Down(8));
  EXPECT_FALSE(Mouse_Down(1));
  // Held across ticks, a key stays down until it is let go.
  omega::PressKey(8);
  omega::RunTick();
  omega::RunTick();
  EXPECT_TRUE(Key_Down(8));
  omega::ReleaseKey(8);
  omega::RunTick();
  EXPECT_FALSE(Key_Down(8));
}

TEST_F(InputTest, ExtendedButtonZeroIsTheRightButton) {
  // SDL numbers the right button 3. ButtonNumber makes it 2, the number Mouse_Down uses, while
  // MouseEx_Down knows the same button as 0.
  omega::PressButton(omega::ButtonNumber(SDL_BUTTON_RIGHT));
  EXPECT_TRUE(MouseEx_Down(0));
  EXPECT_FALSE(MouseEx_Down(1));
  EXPECT_FALSE(Mouse_Down(1));
  EXPECT_TRUE(Mouse_Down(2));
}

TEST_F(InputTest, CursorStaysOnTheVirtualScreenAndDeltasAreUsedUp) {
  omega::MoveMouseTo(100, 50);
  omega::MoveMouseTo(130, 40);
  EXPECT_EQ(MouseEx_X(), 130);
  EXPECT_EQ(MouseEx_Y(), 40);
  // Deltas add up over moves until they are read: from 0 to 100 to 130 gives 130, and from 0 to 50
  // to 40 gives 40.
  EXPECT_EQ(Mouse_DeltaX(), 130);
  EXPECT_EQ(Mouse_DeltaY(), 40);
  EXPECT_EQ(Mouse_DeltaX(), 0);
  // The position is clamped to 0..1023 across, and a negative y becomes 0.
  omega::MoveMouseTo(5000, -20);
  EXPECT_EQ(MouseEx_X(), 1023);
  EXPECT_EQ(MouseEx_Y(), 0);
}

TEST_F(InputTest, AFarMoveGivesTheCursorsOwnMovementAsItsDelta) {
  omega::MoveMouseTo(100, 50);
  // These reads throw away the movement to the starting point, so the next deltas cover the far
  // move alone.
  Mouse_DeltaX();
  Mouse_DeltaY();
  omega::MoveMouseTo(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  // The delta is taken after clamping: x goes from 100 to 0 and y from 50 to 767. Subtracting the
  // raw coordinates would overflow an int32_t, since the smallest value minus 100 does not fit.
  EXPECT_EQ(Mouse_DeltaX(), -100);
  EXPECT_EQ(Mouse_DeltaY(), 767 - 50);
}

TEST(Cp1251, TypedUtf8BecomesWindows1251) {
  // Input that is malformed or has no Windows-1251 byte is dropped, and the text around it is
  // kept.
  const std::pair<std::string, std::string> cases[] = {
      {"Ann", "Ann"},
      {"\xD0\x9E\xD0\xBA", "\xCE\xEA"},          // "Ок"
      {"\xD0\x81\xD1\x91", "\xA8\xB8"},          // Ё ё
      {"\xE2\x84\x96\xE2\x82\xAC", "\xB9\x88"},  // № €
      {"a\xE4\xB8\xADz", "az"},                  // a CJK character has no byte
      {"\x80x", "x"},                            // a stray continuation byte
      {"\xD0", ""},                              // a sequence cut short
  };
  for (const auto& [utf8, cp1251] : cases) EXPECT_EQ(omega::Utf8ToCp1251(utf8), cp1251) << utf8;
  // Every byte with a character survives the way there and back; 0x98 has none.
  EXPECT_EQ(omega::Cp1251ToUtf8(0x98), "");
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (byte == 0x98) continue;
    const auto utf8 = omega::Cp1251ToUtf8(static_cast<unsigned char>(byte));
    EXPECT_EQ(omega::Utf8ToCp1251(utf8), std::string(1, static_cast<char>(byte))) << byte;
  }
}

TEST_F(InputTest, TextEntryCollectsFromTheStartDeletesAndIsCapped) {
  omega::TypeText("ab");
  EXPECT_STREQ(Key_EndReadText(), "ab");  // typed before Key_BeginReadText
  // The cap counts characters as stored, one byte each. The two Cyrillic letters take four bytes
  // in UTF-8 but two here, so "xy" still fits and "z!" is dropped.
  Key_MaxReadText(4);
  Key_BeginReadText("");
  EXPECT_STREQ(Key_EndReadText(), "");
  omega::TypeText(
      "\xD0\x9E\xD0\xBA"
      "xyz!");
  EXPECT_STREQ(Key_EndReadText(), "\xCE\xEAxy");
  // Key_EndReadText does not clear the text, so Backspace still finds it and removes its last
  // character.
  omega::PressKey(8);
  omega::ReleaseKey(8);
  EXPECT_STREQ(Key_EndReadText(), "\xCE\xEAx");
  // A starting text is cut to the cap as well: "Ann Lee" becomes "Ann ".
  Key_BeginReadText("Ann Lee");
  EXPECT_STREQ(Key_EndReadText(), "Ann ");
  // Two presses more than there are characters; Backspace on an empty text does nothing.
  for (int i = 0; i < 6; ++i) omega::PressKey(8), omega::ReleaseKey(8);
  EXPECT_STREQ(Key_EndReadText(), "");
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
  // Zeroed first, so that the fields a test does not set have a known value.
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  return event;
}

TEST_F(InputTest, SdlEventsReachTheQueries) {
  omega::HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F4));
  omega::HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F4, true));
  omega::HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RALT));
  EXPECT_TRUE(KeyEx_Down(0x12) && KeyEx_Down(0x73));
  EXPECT_TRUE(Key_Press(0x73));
  EXPECT_FALSE(Key_Press(0x73));  // an auto-repeat is no new press
  omega::HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_F4));
  omega::RunTick();
  EXPECT_FALSE(Key_Down(0x73));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "\xD0\x9E\xD0\xBA", sizeof text.text.text);
  omega::HandleEvent(text);
  omega::HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
  omega::HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true));
  // The two Backspaces, one of them an auto-repeat, have emptied the text, so this second copy
  // stands alone. Had the repeat been ignored, the first letter would still be in front of it.
  omega::HandleEvent(text);
  EXPECT_STREQ(Key_EndReadText(), "\xCE\xEA");  // a held Backspace deletes again

  omega::HandleEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(MouseEx_Down(0));
  EXPECT_TRUE(Mouse_Press(2));
  omega::HandleEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
  omega::RunTick();
  EXPECT_FALSE(MouseEx_Down(0));

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 200;
  // The relative movement differs from the change of position on purpose: deltas must come from
  // xrel and yrel. The second event repeats the position and still adds -7 and 4.
  motion.motion.xrel = -7;
  motion.motion.yrel = 4;
  omega::HandleEvent(motion);
  omega::HandleEvent(motion);
  EXPECT_EQ(MouseEx_X(), 300);
  EXPECT_EQ(Mouse_DeltaX(), -14);
  EXPECT_EQ(Mouse_DeltaY(), 8);
}

TEST_F(InputTest, TheConsoleKeysOwnCharacterOnAnyLayoutIsNotTyped) {
  Console_Active(true);
  // The key is recognised by its scancode, but its character depends on the layout, so the
  // character alone cannot tell that it came from the console key.
  SDL_Event yo{};  // what the console key types on a Russian layout
  yo.type = SDL_TEXTINPUT;
  SDL_strlcpy(yo.text.text, "\xD1\x91", sizeof yo.text.text);
  omega::HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_GRAVE));  // opens the console
  omega::HandleEvent(yo);
  omega::HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_GRAVE));
  EXPECT_TRUE(omega::engine().console.open());
  EXPECT_EQ(omega::engine().console.line(), "");
  omega::HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_GRAVE));  // closes it
  omega::HandleEvent(yo);
  EXPECT_STREQ(Key_EndReadText(), "");
  // No console key went down since the last text event, so the same character now counts as
  // typing.
  omega::HandleEvent(yo);  // typed by another key
  EXPECT_STREQ(Key_EndReadText(), "\xB8");
}

TEST_F(InputTest, AnOpenConsoleTakesTheKeyboard) {
  int runs = 0;
  static int* counter = nullptr;
  counter = &runs;
  // Without this the console key would not open the console.
  Console_Active(true);
  Console_RegCommand("count", [] { ++*counter; });
  // Pressed before the console opens and never released: its held state and its unused press are
  // hidden while the console is open and come back when it closes.
  omega::PressKey('A');
  omega::PressKey(OE_KeyConsole);  // opens the console
  omega::ReleaseKey(OE_KeyConsole);
  EXPECT_FALSE(Key_Down('A'));
  EXPECT_FALSE(Key_Press('A'));
  omega::TypeText("count`");  // the console key's own character is not typed
  // Enter runs the line in the console, so the game sees neither the press nor the text.
  omega::PressKey(13);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Key_Press(13));
  EXPECT_STREQ(Key_EndReadText(), "");
  omega::ReleaseKey(13);
  omega::PressKey(OE_KeyConsole);  // closes it
  EXPECT_TRUE(Key_Down('A'));
  EXPECT_TRUE(Key_Press('A'));
}

}  // namespace
