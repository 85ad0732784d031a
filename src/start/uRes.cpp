#include "start/uRes.h"

OE_Font font_menu, font_gmenu, font_ymenu, font_game, font_console;
OE_Texture zentrapo_a, zentrapo_b, logo, cursor, Map, Bar, BarP;
OE_Texture Button_Disabled, Button_Simple, Button_Pressed, Button_Focused;
OE_Texture Button_oreol, Button_oreol2, CheckBox_Off, CheckBox_On, Spin;
OE_Texture r1, r2, r3, rs1, rs2, rs3;
std::array<OE_Texture, 6> back;
OE_Texture maker, makery, UFO, ecircle, sparkle;
std::array<OE_Texture, 6> laser;
std::array<OE_Texture, 7> sm_gem;
OE_Sound button, button2, check, electro_move, scoreup, score2x;
OE_Texture background;
int32_t textureFlags = 0;
bool soundReady = false;
std::array<MapPoint, 100> mapPoints;

void LoadingScreen() {}
void LoadAssets() {}
