// The asset catalogue: one handle per file, named by the file's base name.
#pragma once

#include <array>
#include <cstdint>

#include "omega_api.h"

extern OE_Font font_menu, font_gmenu, font_ymenu, font_game, font_console;
extern OE_Texture zentrapo_a, zentrapo_b, logo, cursor, Map, Bar, BarP;
extern OE_Texture Button_Disabled, Button_Simple, Button_Pressed, Button_Focused;
extern OE_Texture Button_oreol, Button_oreol2, CheckBox_Off, CheckBox_On, Spin;
extern OE_Texture r1, r2, r3, rs1, rs2, rs3;
extern std::array<OE_Texture, 6> back;  // back00 .. back05
extern OE_Texture maker, makery, UFO, ecircle, sparkle;
extern std::array<OE_Texture, 6> laser;   // laser00 .. laser05
extern std::array<OE_Texture, 7> sm_gem;  // by diamond kind
extern OE_Sound button, button2, check, electro_move, scoreup, score2x;

// The texture drawn behind the current screen.
extern OE_Texture background;
// The flags of most textures (266); textures made with a mask use 330.
extern int32_t textureFlags;
// The answer of Snd_Init; the sounds are loaded with the first Snd_Init and
// again with every retry while it answers false.
extern bool soundReady;

// The level map's points, from Data\LEVELS\Radivezad.map.
struct MapPoint {
  int32_t x = 0, y = 0;
};
extern std::array<MapPoint, 100> mapPoints;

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
