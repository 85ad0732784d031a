// The asset catalogue: one handle per file, named by the file's base name,
// loaded behind the loading screen.
#pragma once

#include <array>
#include <cstdint>

#include "omega_api.h"
#include "start/asset_list.h"

// Every handle of the catalogue (start/asset_list.h); sm_gem is indexed by
// diamond kind.
#define VANTREL_DECLARE_ASSET(kind, name, ...) extern VANTREL_ASSET_TYPE(kind, __VA_ARGS__) name;
VANTREL_ASSETS(VANTREL_DECLARE_ASSET)
#undef VANTREL_DECLARE_ASSET

// The texture drawn behind the current screen.
extern OE_Texture background;
// The flags of most textures (kFlags once LoadingScreen ran); textures made
// with a mask use kFlags with OE_TexUseMask.
extern int32_t textureFlags;
// The answer of Snd_Init; the sounds are loaded with the first Snd_Init and
// again with every retry while it answers false.
extern bool soundReady;

// The level map's points, from Data\LEVELS\Radivezad.map.
struct MapPoint {
  int32_t x = 0, y = 0;
};
extern std::array<MapPoint, 100> mapPoints;

// Every handle back to none, textureFlags 0, the sound not ready and the map
// points 0, as at program start.
void ResetAssets();
// Loads font_menu and zentrapo_a and draws the loading screen (the engine's
// loading procedure; Apply calls it again before reloading).
void LoadingScreen();
// LoadCatalogueAndMap, then LoadLastPlayer: the init procedure's load.
void LoadAssets();
// Every other font and texture in catalogue order, the sounds while they are
// not ready, and the map points.
void LoadCatalogueAndMap();
// Reads the map file into mapPoints: 200 integers, x and y of each point, each
// the first word of its line. A short file leaves the missing values 0; a
// missing file or a word that is not a decimal integer is a fatal error.
void ReadMapPoints();
