// A recording fake of the engine for in-process tests.
//
// Each operation's fake is a function of its own name (fake_engine.cpp,
// namespace op); Install builds `oe` from the engine's operation list, so an
// operation added without its fake does not compile.
//
// fake::Install() resets the fake and binds `oe` to it. Every call that
// changes something (draws, plays, loads, mode and effect changes, INI
// writes, console registrations...) is recorded as one line in the call
// trace's format (omega_trace.h); queries (Key_Down, Text_GetWidth, ...) are
// answered from the state below and not recorded.
//
// Text metrics: every character is `charWidth` pixels wide at scale 1; a text
// is as wide as its widest line (lines end at character 13). Every font's
// character height is `charHeight`.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace fake {

struct State {
  // Input.
  std::set<int> keysDown;      // Key_Down and KeyEx_Down
  std::set<int> mouseDown;     // Mouse_Down
  std::set<int> mouseExDown;   // MouseEx_Down
  std::set<int> keyPresses;    // pending, each answered once by Key_Press
  std::set<int> mousePresses;  // pending, each answered once by Mouse_Press
  std::set<int> mouseClicks;   // pending, each answered once by Mouse_Click
  int32_t mouseX = 0, mouseY = 0;
  int32_t deltaX = 0, deltaY = 0;  // answered by Mouse_DeltaX/Y, then reset to 0
  std::string typedText;           // answered by Key_EndReadText
  int32_t maxReadText = 0;

  // Answers.
  bool testAnswer = true;     // OE_Test
  bool sndInitAnswer = true;  // Snd_Init
  bool iniSaveAnswer = true;  // INI_SaveToFile; false saves nothing
  OE_Options options{};       // OE_GetOptions; desktop 1920 x 1080 by default
  int32_t charWidth = 10;
  uint8_t charHeight = 20;
  // Frame counts by texture base name for Tex_GetFramesCount (1 when absent).
  std::map<std::string, int32_t> frameCounts;

  // INI: section -> key -> text. INI_LoadFromFile keeps it as it is, so tests
  // fill it directly; INI_SaveToFile copies it into savedIni[file].
  std::map<std::string, std::map<std::string, std::string>> ini;
  std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> savedIni;

  // What the program registered.
  std::map<int32_t, OE_Proc> procedures;  // by kind
  OE_Proc timer = nullptr;
  std::map<std::string, OE_Proc> commands;
  std::map<std::string, OE_TextProc> textCommands;
  bool quitCalled = false;

  // Recorded calls.
  std::vector<std::string> calls;
};

// Resets the state and binds `oe` to the fake.
void Install();
State& state();

// The recorded calls, optionally only those whose line starts with `prefix`.
std::vector<std::string> Calls(std::string_view prefix = "");
void ClearCalls();

// Handles the fake would give for these base names (as after a load).
OE_Texture TextureNamed(std::string_view baseName);
OE_Sound SoundNamed(std::string_view baseName);
OE_Font FontNamed(std::string_view baseName);

// Input helpers.
void PressKey(int vk);  // held down and one press pending
void ReleaseKey(int vk);
void PressMouse(int button);  // held, one Mouse_Press and one Mouse_Click pending
void ReleaseMouse(int button);
void MoveMouse(int32_t x, int32_t y);

}  // namespace fake
