// The screen flow and the screen layouts.
#pragma once

#include <cstdint>
#include <string>

enum class ScreenId : uint8_t {
  Start = 0,
  MainMenu = 3,
  Options = 4,
  Help = 5,
  QuitQuestion = 6,
  LevelMap = 7,
  LevelIntro = 8,
  Play = 9,
  RestartQuestion = 10,
  GameOver = 11,
  MenuQuestion = 12,
  Results = 13,
};

extern ScreenId currentScreen;
extern int32_t screenTicks;     // update ticks since the last EnterScreen
extern int32_t introCountdown;  // LevelIntro: 100 on entry, down to 0
extern uint8_t logoGlow;
extern std::string messageText;     // the message dialog shows while non-empty
extern std::string nicknamePrompt;  // the nickname dialog shows while non-empty
extern std::string typedNickname;
extern std::string levelName;

// The message after the last level.
inline constexpr const char* kCongratulation = "Congrutulate!\rYou have finished the game!";

void EnterScreen(ScreenId screen);
void ScreenTick(ScreenId screen);
void DrawScreen();
void DrawLayout(ScreenId screen);

// Button actions.
void BackToMenu();
void OpenOptions();
void CancelOptions();
void OpenHelp();
void OpenQuitQuestion();
void OpenLevelMap();
void StartLevel();
void QuitGame();
void ChangePlayer();
void NextLevel();
void CloseMessage();
void ConfirmNickname();
void LoseLife();
void OpenRestartQuestion();
void OpenMenuQuestion();
void ResumePlay();

// Opens one of the program's shortcut files when it exists.
void OpenShortcut(const std::string& file);
