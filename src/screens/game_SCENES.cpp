// The screen flow: entering screens, each screen's tick, the button actions.
#include "screens/game_SCENES.h"

#include "audio/music.h"
#include "engine/engine.h"
#include "platform/os.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/hint.h"
#include "records/highscore.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES_buttons.h"
#include "screens/game_SCENES_layouts.h"
#include "screens/screen_table.h"
#include "start/MAIN.h"
#include "start/settings.h"
#include "start/uRes.h"
#include "view/game_HUD.h"
#include "view/uParticles.h"

ScreenId currentScreen = ScreenId::Start;
int32_t screenTicks = 0;
int32_t introCountdown = 0;
uint8_t logoGlow = 0;
std::string messageText, nicknamePrompt, typedNickname, levelName;

namespace {

constexpr int32_t kMenuMusic = 1;
constexpr int32_t kPlayMusic = 2;
constexpr int32_t kIntroLength = 100;
// The frame buttons share an id that no drawn button of the main menu has, so
// they never hold the focus.
constexpr int32_t kMouseOnlyId = 6;
constexpr int32_t kResultsOkId = 7;

// The options as the options screen found them; "Cancel" brings them back.
Settings optionsOnOpen;

bool BeforeLastLevel() { return player.level < kLastLevel; }
bool CanStepBack() { return board.historyCount > 1; }

constexpr std::array<ButtonRow, 2> QuestionButtons(Action yes, Action no) {
  return {{{7, {308, 432, 160, 64}, "Yes", yes}, {8, {560, 432, 160, 64}, "no", no}}};
}

constexpr ButtonRow kMainMenuButtons[] = {
    {1, {160, 416, 256, 64}, "Adventure", OpenLevelMap},
    {4, {32, 544, 224, 64}, "Options", OpenOptions},
    {3, {320, 544, 224, 64}, "Help", OpenHelp},
    {5, {160, 672, 256, 64}, "Exit", OpenQuitQuestion},
};
constexpr ButtonRow kOptionsButtons[] = {
    {10, {272, 560, 192, 64}, "Cancel", CancelOptions},
    {20, {560, 560, 192, 64}, "Apply", ApplyOptions},
};
constexpr ButtonRow kHelpButtons[] = {{10, {416, 576, 192, 64}, kOk, BackToMenu}};
constexpr auto kQuitButtons = QuestionButtons(QuitGame, BackToMenu);
constexpr ButtonRow kLevelMapButtons[] = {
    {1, {784, 696, 224, 64}, "Play", StartLevel, BeforeLastLevel},
    {2, {16, 696, 224, 64}, "Menu", BackToMenu},
};
constexpr ButtonRow kPlayButtons[] = {
    {1, {8, 520, 160, 56}, "Menu", OpenMenuQuestion},
    {2, {8, 600, 160, 56}, "Restart", OpenRestartQuestion},
    {3, {8, 680, 160, 56}, "Cancel", StepBack, CanStepBack},
};
constexpr auto kRestartButtons = QuestionButtons(LoseLife, ResumePlay);
constexpr auto kMenuQuestionButtons = QuestionButtons(BackToMenu, ResumePlay);
constexpr ButtonRow kResultsButtons[] = {{kResultsOkId, {448, 544, 128, 64}, kOk, NextLevel}};

int32_t MenuTextWidth(const std::string& text) {
  return oe.Text_GetWidth(font_menu, text.c_str(), 1.0f, 0);
}

void SwitchMusic(int32_t mode) {
  if (MusicMode != mode) SetMusicMode(mode);
}

// The board, the background and the music of the player's level. A level
// file that cannot be read would leave the last level's board, finished, to
// be played and recorded as this one: the player is told so on the map
// instead, and nothing is played or recorded.
void LoadPlayerLevel() {
  levelName = LevelName(player.level);
  if (!LoadLevel(levelName)) {
    EnterScreen(ScreenId::LevelMap);
    messageText = "Cannot read the level file\r" + levelName + ".lem";
    return;
  }
  SetLevelBackground();
  SwitchMusic(kPlayMusic);
}

void EnterMainMenu() {
  if (player.lives < 0) player.lives = 3;
  SwitchMusic(kMenuMusic);
  background = back[0];
}

void EnterLevelMap() {
  background = Map;
  levelName = LevelName(player.level);
  if (BeforeLastLevel())
    LoadLevel(levelName);  // for the map's preview
  else
    messageText = kCongratulation;
}

// A level's own counters start at zero, however the last attempt ended.
void EnterPlay() {
  player.shownScore = player.score;
  player.levelScore = 0;
  player.moveScore = 0;
  LoadPlayerLevel();
}

void EnterLevelIntro() { introCountdown = kIntroLength; }

void EnterResults() {
  // Ticks then force the focus to the OK button; the change sounds once.
  focusId = prevFocusId = 5;
  UpdateBestScores();
}

void HandleButtons(std::span<const ButtonRow> buttons) {
  for (const ButtonRow& b : buttons)
    if (b.Active()) HandleButton(b.id, b.rect.x, b.rect.y, b.rect.w, b.rect.h, b.action);
}

// The developer logo in the bottom-right corner: a click opens the website,
// and its glow rises while the cursor is there. The click is taken from the
// tick's latch (Mouse_Press), which the frame loop empties every tick, so only
// a click made there counts.
void TickLogoCorner() {
  if (cursorX > 809 && cursorY > 705) {
    if (oe.Mouse_Press(OE_MouseLeft)) OpenShortcut("website.url");
    if (logoGlow < 250) logoGlow += 5;
  } else if (logoGlow > 5) {
    logoGlow -= 5;
  }
}

void TickMainMenu() {
  TickLogoCorner();
  HandleButtons(kMainMenuButtons);
  for (const FrameButton& b : MeasureFrameButtons())
    HandleButton(kMouseOnlyId, b.rect.x, b.rect.y, b.rect.w, b.rect.h, b.action);
}

// The old board shows under the fading veil until the middle, the new one after.
void TickLevelIntro() {
  --introCountdown;
  if (introCountdown == kIntroLength / 2)
    LoadPlayerLevel();
  else if (introCountdown == 0)
    EnterScreen(ScreenId::Play);
}

void TickPlay() {
  EaseShownScore();
  if (focusId > 3) focusId = 1;
  if (focusId < 1) focusId = 3;
  HandleButtons(kPlayButtons);
  // Escape, which a gamepad's Start gives, is the key of the "Menu" button.
  if (currentScreen == ScreenId::Play && oe.Key_Down(OE_KeyEscape)) OpenMenuQuestion();
  // Runs even when a button has just left the screen.
  if (!board.Loaded()) return;
  BoardTick();
  if (currentScreen != ScreenId::Play) return;
  if (oe.Key_Press(OE_KeyH)) AskHint();
  HintTick();
}

void TickResults() {
  EaseShownScore();
  focusId = kResultsOkId;  // Enter always means OK
  HandleButtons(kResultsButtons);
}

void LeaveForMainMenu() { EnterScreen(ScreenId::MainMenu); }

// One row per screen: id, entry, tick, layout, buttons, the screen behind.
constexpr ScreenRow kScreens[] = {
    {ScreenId::Start, nullptr, LeaveForMainMenu, nullptr, {}, std::nullopt},
    {ScreenId::MainMenu, EnterMainMenu, TickMainMenu, DrawMainMenu, kMainMenuButtons, std::nullopt},
    {ScreenId::Options, nullptr, nullptr, DrawOptions, kOptionsButtons, ScreenId::MainMenu},
    {ScreenId::Help, nullptr, nullptr, DrawHelp, kHelpButtons, ScreenId::MainMenu},
    {ScreenId::QuitQuestion, nullptr, nullptr, DrawQuitQuestion, kQuitButtons, ScreenId::MainMenu},
    {ScreenId::LevelMap, EnterLevelMap, nullptr, DrawLevelMap, kLevelMapButtons, std::nullopt},
    {ScreenId::LevelIntro, EnterLevelIntro, TickLevelIntro, DrawLevelIntro, {}, ScreenId::Play},
    {ScreenId::Play, EnterPlay, TickPlay, DrawPlay, kPlayButtons, std::nullopt},
    {ScreenId::RestartQuestion, nullptr, nullptr, DrawRestartQuestion, kRestartButtons,
     ScreenId::Play},
    {ScreenId::GameOver, nullptr, LeaveForMainMenu, nullptr, {}, ScreenId::Play},
    {ScreenId::MenuQuestion, nullptr, nullptr, DrawMenuQuestion, kMenuQuestionButtons,
     ScreenId::Play},
    {ScreenId::Results, EnterResults, TickResults, DrawResults, kResultsButtons, ScreenId::Play},
};

}  // namespace

const ScreenRow& ScreenOf(ScreenId screen) {
  static constexpr ScreenRow kNone{};
  for (const ScreenRow& row : kScreens)
    if (row.id == screen) return row;
  return kNone;
}

std::array<FrameButton, 4> MeasureFrameButtons() {
  const std::string greeting = "Hello " + player.name + "!";
  const int32_t tg = MenuTextWidth(greeting);
  const int32_t tm = MenuTextWidth("More Games");
  const int32_t tt = MenuTextWidth("Tell A Friend");
  return {{
      // Centred on X 800 however long the name.
      {greeting, {1008 - (tg + 480) / 2, 416, tg + 64, 64}, ChangePlayer},
      {"More Games", {592, 508, tm + 64, 64}, [] { OpenShortcut("moregames.url"); }},
      {"Tell A Friend", {tm + 688, 508, tt + 64, 64}, [] { OpenShortcut("tellafriend.url"); }},
      // Spans the two frames above and the gap of 32 between them.
      {"Subscribe: New games announcements",
       {592, 600, tm + tt + 160, 64},
       [] { OpenShortcut("subscribe.url"); }},
  }};
}

// The screen is current before its entry effects run, so that an effect can
// lead on to another screen (a level that cannot be read leads to the map).
void EnterScreen(ScreenId screen) {
  screenTicks = 0;
  focusId = prevFocusId = 1;
  currentScreen = screen;
  if (const Action entry = ScreenOf(screen).entry) entry();
}

void ScreenTick(ScreenId screen) {
  const ScreenRow& row = ScreenOf(screen);
  if (row.tick)
    row.tick();
  else
    HandleButtons(row.buttons);
  UpdateParticles();
}

// ---- Button actions ----

// Points won in an unfinished level are dropped.
void BackToMenu() {
  EnterScreen(ScreenId::MainMenu);
  player.score = player.levelStartScore;
}

void OpenOptions() {
  oe.INI_LoadFromFile("settings.ini");
  optionsOnOpen = settings;
  EnterScreen(ScreenId::Options);
}

// Every option goes back to what it was when the screen opened; the music
// volume, which a change sets at once, too.
void CancelOptions() {
  const bool volumeChanged = settings.musicVolume != optionsOnOpen.musicVolume;
  settings = optionsOnOpen;
  if (volumeChanged) oe.Media_SetVolume(VolumeToEngine(settings.musicVolume));
  BackToMenu();
}

void OpenHelp() { EnterScreen(ScreenId::Help); }
void OpenQuitQuestion() { EnterScreen(ScreenId::QuitQuestion); }
void OpenLevelMap() { EnterScreen(ScreenId::LevelMap); }
void StartLevel() { EnterScreen(ScreenId::Play); }
void OpenRestartQuestion() { EnterScreen(ScreenId::RestartQuestion); }
void OpenMenuQuestion() { EnterScreen(ScreenId::MenuQuestion); }

void QuitGame() {
  SavePlayer();
  oe.OE_Quit();
}

void ChangePlayer() {
  nicknamePrompt = "Enter Nickname ";
  oe.Key_BeginReadText("");
}

// The level's points are kept from here on, the last level's too: leaving the
// map through "Menu" then no longer takes them back.
void NextLevel() {
  player.moveScore = 0;
  player.levelScore = 0;
  player.levelStartScore = player.score;
  if (!BeforeLastLevel()) {
    EnterScreen(ScreenId::LevelMap);
    return;
  }
  ++player.level;
  EnterScreen(ScreenId::LevelIntro);
}

void CloseMessage() { messageText.clear(); }

void ConfirmNickname() {
  if (LoadOrCreatePlayer(typedNickname)) messageText = "Hello new user!";
  nicknamePrompt.clear();
  SavePlayer();
}

void LoseLife() {
  --player.lives;
  player.moveScore = 0;
  player.levelScore = 0;
  if (player.lives >= 0) {
    player.score = player.levelStartScore;
    EnterScreen(ScreenId::Play);  // the level is loaded afresh
    return;
  }
  messageText = "Game Over";
  player.score = 0;
  player.levelStartScore = 0;
  player.level = 1;
  EnterScreen(ScreenId::GameOver);
}

// Back to the board as it was: no entry effect, the tick count and the focus stay.
void ResumePlay() { currentScreen = ScreenId::Play; }

void OpenShortcut(const std::string& file) {
  if (os::IsFile(file)) os::OpenWithShell(file);
}
