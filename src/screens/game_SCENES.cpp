#include "screens/game_SCENES.h"

ScreenId currentScreen = ScreenId::Start;
int32_t screenTicks = 0;
int32_t introCountdown = 0;
uint8_t logoGlow = 0;
std::string messageText, nicknamePrompt, typedNickname, levelName;

void EnterScreen(ScreenId) {}
void ScreenTick(ScreenId) {}
void DrawScreen() {}
void DrawLayout(ScreenId) {}
void BackToMenu() {}
void OpenOptions() {}
void OpenHelp() {}
void OpenQuitQuestion() {}
void OpenLevelMap() {}
void StartLevel() {}
void QuitGame() {}
void ChangePlayer() {}
void NextLevel() {}
void CloseMessage() {}
void ConfirmNickname() {}
void LoseLife() {}
void OpenRestartQuestion() {}
void OpenMenuQuestion() {}
void ResumePlay() {}
void OpenShortcut(const std::string&) {}
