/*
 * Builds an ordered list of soundfont paths, takes the first that passes a file test and hands it
 * to SDL_mixer. The list and the choice get the environment value and the test as arguments, so
 * neither reads the environment or the disk by itself. SetUpSoundFont supplies the real ones.
 */
#include "soundfont.h"

#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace omega {
namespace {

// fluidsynth's default on Debian (an alternative that a GM soundfont package
// provides), its upstream default, and the file SDL_mixer guesses itself.
constexpr const char* kSystemSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};
constexpr const char* kBuiltWithSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

bool IsRegularFile(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts and a dangling one does not.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool silenceReported = false;

}  // namespace

std::vector<std::string> SoundFontCandidates(const char* sdlSoundFonts) {
  std::vector<std::string> candidates;
  std::string_view list = sdlSoundFonts != nullptr ? sdlSoundFonts : "";
  while (!list.empty()) {
    // Without a further separator the search gives npos, which min turns into the list's length.
    const auto end = std::min(list.find_first_of(":;"), list.size());
    // Empty entries are dropped: "a::b;" gives a and b.
    if (end > 0) candidates.emplace_back(list.substr(0, end));
    // The last entry may have no separator after it; min keeps the removal within the view.
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  candidates.insert(candidates.end(), std::begin(kSystemSoundFonts), std::end(kSystemSoundFonts));
  candidates.emplace_back(kBuiltWithSoundFont);
  return candidates;
}

std::optional<std::string> ChooseSoundFont(const char* sdlSoundFonts,
                                           const std::function<bool(const std::string&)>& isFile) {
  for (auto& candidate : SoundFontCandidates(sdlSoundFonts))
    if (isFile(candidate)) return std::move(candidate);
  return std::nullopt;
}

void SetUpSoundFont() {
  const auto chosen = ChooseSoundFont(std::getenv("SDL_SOUNDFONTS"), IsRegularFile);
  if (chosen) {
    Mix_SetSoundFonts(chosen->c_str());
    return;
  }
  if (std::exchange(silenceReported, true)) return;
  std::fprintf(stderr,
               "OMEGA: no soundfont found (SDL_SOUNDFONTS, %s, %s): the menu music is silent\n",
               kSystemSoundFonts[0], kBuiltWithSoundFont);
}

}  // namespace omega
