// Inside the screens module: the layout of each screen, named by the screen
// table (game_SCENES.cpp) and drawn by DrawLayout.
#pragma once

void DrawMainMenu();
void DrawOptions();
void DrawHelp();
void DrawQuitQuestion();
void DrawLevelMap();
void DrawLevelIntro();
void DrawPlay();
void DrawRestartQuestion();
void DrawMenuQuestion();
void DrawResults();
