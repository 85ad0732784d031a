/*
 * Holds the one Engine and resolves texture, font and sound handles against it. The engine is made
 * at the first call of engine() and destroyed by ResetEngine; a later call makes a new, empty one.
 */
#include <cstdlib>

#include "engine_state.h"

namespace omega {
namespace {

std::unique_ptr<Engine> gEngine;

template <typename Handle, typename Map>
std::string NameIn(const Map& map, Handle handle) {
  const auto found = map.find(static_cast<uint32_t>(handle));
  return found == map.end() ? "0" : found->second.name();
}

// The captured reference stays good because the engine sits on the heap and holds these functions
// itself.
omega_trace::HandleNames NamesOf(Engine& state) {
  return {[&state](OE_Texture t) { return NameIn(state.textures, t); },
          [](OE_Font f) {
            const auto* font = FindFont(f);
            return font ? font->name : std::string("0");
          },
          [&state](OE_Sound s) { return NameIn(state.audio.sounds, s); }};
}

}  // namespace

Engine& engine() {
  if (!gEngine) {
    // Stored before the names are set: the font lookup goes back through engine().
    gEngine = std::make_unique<Engine>();
    gEngine->handleNames = NamesOf(*gEngine);
  }
  return *gEngine;
}

void ResetEngine() {
  // Destroyed before SDL_Quit, so that what it owns is released while SDL still runs.
  gEngine.reset();
  SDL_Quit();
}

bool Headless() {
  const char* script = std::getenv("OMEGA_SCRIPT");
  return script && *script;
}

Texture* FindTexture(OE_Texture texture) {
  auto& textures = engine().textures;
  const auto found = textures.find(static_cast<uint32_t>(texture));
  return found == textures.end() ? nullptr : &found->second;
}

Font* FindFont(OE_Font font) {
  for (const auto& loaded : engine().fonts)
    if (&loaded->record == font) return loaded.get();
  return nullptr;
}

Sound* FindSound(OE_Sound sound) {
  auto& sounds = engine().audio.sounds;
  const auto found = sounds.find(static_cast<uint32_t>(sound));
  return found == sounds.end() ? nullptr : &found->second;
}

}  // namespace omega
