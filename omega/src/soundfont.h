// Where the MIDI synthesizer's soundfont comes from: the places SDL_mixer and
// fluidsynth are configured by, in their order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace omega {

// The files tried, in order: each entry of SDL_SOUNDFONTS (separated by ':'
// or ';', as SDL_mixer reads it), the system's default General MIDI
// soundfont as fluidsynth and SDL_mixer look for it, then the small
// soundfont the game was built with.
std::vector<std::string> SoundFontCandidates(const char* sdlSoundFonts);

// The first candidate that is a file, or nothing.
std::optional<std::string> ChooseSoundFont(const char* sdlSoundFonts,
                                           const std::function<bool(const std::string&)>& isFile);

// Gives the synthesizer the chosen soundfont. Without one the menu music is
// silent, and standard error says so once per run.
void SetUpSoundFont();

}  // namespace omega
