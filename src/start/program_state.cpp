/*
 * Writes start values straight into the globals of the other modules, so a new global needs its
 * own line here or its value outlives the reset.
 */
#include "start/program_state.h"

#include "audio/music.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/hint.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES.h"
#include "screens/gui_BUTTONS.h"
#include "start/MAIN.h"
#include "start/settings.h"
#include "start/uRes.h"
#include "view/uParticles.h"

void ResetProgramState() {
  currentScreen = ScreenId::Start;
  screenTicks = 0;
  introCountdown = 0;
  logoGlow = 0;
  messageText.clear();
  nicknamePrompt.clear();
  typedNickname.clear();
  levelName.clear();
  // Equal values keep PlayHoverSound quiet on the next tick.
  focusId = prevFocusId = 1;
  cursorBlocked = false;
  cursorExactX = cursorExactY = 0;
  cursorX = cursorY = 0;
  board = Board{};
  ForgetHint();
  player = PlayerProgress{};
  settings = Settings{};
  // Left set, it would override the full-screen setting at the next LoadSettings.
  fullScreenForThisRun.reset();
  MusicMode = 0;
  particles.reset();
  ResetAssets();
}
