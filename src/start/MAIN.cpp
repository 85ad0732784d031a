#include "start/MAIN.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "audio/music.h"
#include "audio/xm_player.h"
#include "engine/engine.h"
#include "platform/folders.h"
#include "platform/os.h"
#include "puzzle/game_LEVEL.h"
#include "records/player_INFO.h"
#include "screens/game_SCENES.h"
#include "screens/game_SCENES_buttons.h"
#include "screens/gui_BUTTONS.h"
#include "start/random.h"
#include "start/settings.h"
#include "start/uRes.h"
#include "view/uParticles.h"

float cursorExactX = 0, cursorExactY = 0;
int32_t cursorX = 0, cursorY = 0;

namespace {

constexpr int kEngineMissing = 1;
constexpr int kFoldersMissing = 1;
constexpr int32_t kTicksBeforeInput = 10;

void UnloadEngine(os::LibraryHandle& library) {
  oe = OmegaApi{};
  library.reset();
}

// Loads the library and binds `oe` to it; on failure says so in a box and
// answers an empty handle with `oe` left unbound.
os::LibraryHandle LoadEngine(const std::filesystem::path& file) {
  // The loader crashes on a library file cut short, so it is only handed whole ones.
  const auto bytes = os::ReadWholeFile(file.string());
  os::LibraryHandle library{nullptr, [](os::Library*) {}};
  if (bytes && IsWholeLibrary(*bytes)) library = os::LoadLibraryFile(file.string());
  const auto lookup = [&library](std::string_view name) { return os::FindSymbol(*library, name); };
  if (library && BindEngine(lookup)) return library;
  UnloadEngine(library);
  os::ShowMessageBox("Error while loading OMEGA Engine", "Error", os::BoxIcon::Error);
  return library;
}

// The engine's fixed seed when it runs a script, else the clock's low 32 bits.
uint32_t StartSeed() {
  uint32_t seed = 0;
  if (oe.OE_FixedSeed(&seed)) return seed;
  return static_cast<uint32_t>(os::HighResolutionCounter());
}

// The MIDI synthesizer's OpenMP threads would spin while they wait for work.
// The OpenMP runtime reads this when the engine library brings it in; a
// choice the user made in the environment stays.
void KeepSynthesizerThreadsPassive() { setenv("OMP_WAIT_POLICY", "passive", 0); }

// A save cut short (a crash, a kill, a power cut) leaves its temporary file.
void RemoveInterruptedSaves() {
  for (const char* path : {"settings.ini", "Data\\PLAYERS", "Data\\HIGHSCORE"})
    os::RemoveInterruptedWrites(path);
}

// The engine is loaded before the game folder becomes the working folder, so
// that it can still take the paths of its test script from where the program
// was started.
int RunEngine(const os::GameFolders& folders) {
  KeepSynthesizerThreadsPassive();
  auto library = LoadEngine(folders.libraries / "libOMEGA_GL.so");
  if (!library) return kEngineMissing;
  if (!oe.OE_Test(16, 0)) {
    UnloadEngine(library);
    library = LoadEngine(folders.libraries / "libOMEGA_DX.so");
    if (!library) return kEngineMissing;
  }
  if (const auto failed = os::EnterGameFolders(folders)) {
    os::ShowMessageBox("Vantrel", "Cannot start: " + *failed, os::BoxIcon::Error);
    UnloadEngine(library);
    return kFoldersMissing;
  }
  RemoveInterruptedSaves();
  SeedRandom(StartSeed());
  SetupEngine();
  oe.OE_Init(16, 0);
  UnloadEngine(library);
  return 0;
}

void LoadLevelCommand(const char* name) { LoadLevel(name != nullptr ? name : ""); }

// Alt+Enter or F11. With Alt held, Enter is taken here and fires no button.
bool FullScreenKeysPressed() {
  const bool altEnter = oe.KeyEx_Down(OE_KeyAlt) && oe.Key_Press(OE_KeyEnter);
  return oe.Key_Press(OE_KeyF11) || altEnter;
}

void PlayHoverSound() {
  if (prevFocusId == focusId) return;
  PlaySound(button2, settings.soundVolume);
  prevFocusId = focusId;
}

void EaseProgress() {
  if (board.shownProgress < board.progress)
    board.shownProgress += 5;
  else
    board.shownProgress = board.progress;
}

// Full screen: the mouse's movement moves the cursor, kept on the virtual
// screen, and the system pointer stays locked. A window: the engine's position.
void UpdateCursor() {
  if (oe.OE_GetOptions()->fullScreen == 0) {
    cursorX = oe.MouseEx_X();
    cursorY = oe.MouseEx_Y();
    return;
  }
  cursorExactX += static_cast<float>(oe.Mouse_DeltaX());
  cursorExactY += static_cast<float>(oe.Mouse_DeltaY());
  cursorExactX = std::clamp(cursorExactX, 0.0f, 1023.0f);
  cursorExactY = std::clamp(cursorExactY, 0.0f, 767.0f);
  cursorX = oe.M_Round(cursorExactX);
  cursorY = oe.M_Round(cursorExactY);
  oe.Mouse_Lock();
}

// Holding both focus values on the dialog's button keeps the hover sound quiet.
void HandleDialogButton(Action action) {
  focusId = prevFocusId = kDialogButtonId;
  const OE_Rect& r = kDialogButtonRect;
  HandleButton(kDialogButtonId, r.x, r.y, r.w, r.h, action);
}

// A dialog freezes the screen beneath it; neither shows on the start screen.
void RunDialogOrScreen() {
  const bool dialogsShow = currentScreen != ScreenId::Start;
  if (dialogsShow && !nicknamePrompt.empty()) {
    typedNickname = oe.Key_EndReadText();
    HandleDialogButton(ConfirmNickname);
  } else if (dialogsShow && !messageText.empty()) {
    HandleDialogButton(CloseMessage);
  } else {
    ScreenTick(currentScreen);
  }
}

// Held keys and buttons stay held; only their latched presses go.
void DropPresses() {
  oe.Key_Press(OE_KeyEnter);
  oe.Key_Press(OE_KeyH);
  oe.Mouse_Press(OE_MouseLeft);
}

}  // namespace

int RunProgram() {
  return RunProgramIn(os::FindGameFolders(os::ProgramFile(), os::SystemQueries()));
}

int RunProgramIn(const os::GameFolders& folders) {
  XmPlayer::Setup();
  const int exitCode = RunEngine(folders);
  XmPlayer::Shutdown();
  return exitCode;
}

void SetupEngine() {
  oe.OE_SetWndName("Vantrel");
  oe.OE_SetWndIcon("Data\\GFX\\icon.png");
  oe.OE_Disable(OE_FlagReserved16);
  oe.OE_Disable(OE_FlagReserved8);
  oe.Timer_Create(TimerProc, 16, 3);
  oe.OE_RegProcedure(OE_ProcLoad, LoadingScreen);
  oe.OE_RegProcedure(OE_ProcInit, InitProc);
  oe.OE_RegProcedure(OE_ProcDraw, DrawProc);
  oe.OE_RegProcedure(OE_ProcExit, ExitProc);
  oe.OE_RegProcedure(OE_ProcClose, CloseProc);
  LoadSettings();
  oe.OE_SetAdvancedOptions(1, 1, 0);
}

void InitProc() {
  oe.Key_MaxReadText(kNicknameLength);
  LoadAssets();
  oe.Console_Active(true);
  StyleConsole();
  oe.Console_RegCommand("quit", oe.OE_Quit);
  oe.Console_RegProcedure("load", LoadLevelCommand);
  CreateParticleEngine();
}

void StyleConsole() { oe.Console_SetOptions(font_console, 0, 0, 155, 0xffffffu, 255); }

void DrawProc() {
  DrawScreen();
  oe.Console_Draw();
}

void TimerProc() {
  if (oe.KeyEx_Down(OE_KeyAlt) && oe.KeyEx_Down(OE_KeyF4)) oe.OE_Quit();
  if (FullScreenKeysPressed()) ToggleFullScreen();
  UpdateTick();
}

void UpdateTick() {
  PlayHoverSound();
  EaseProgress();
  UpdateCursor();
  // The count stops at its largest value instead of overflowing.
  if (screenTicks < std::numeric_limits<int32_t>::max()) ++screenTicks;
  // A press made while a new screen still ignores its input is dropped with
  // the rest, so a double click cannot reach the screen its first click opened.
  if (screenTicks >= kTicksBeforeInput) RunDialogOrScreen();
  // A press that nothing took in this tick does not reach a later one.
  DropPresses();
}

void ExitProc() { OpenShortcut("play.url"); }

// Before the first nickname is confirmed there is no player: saving one
// without a name would skip the nickname question at the next start.
void CloseProc() {
  if (!player.name.empty()) QuitGame();
}
