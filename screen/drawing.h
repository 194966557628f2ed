// The drawing routines the whole game shares: menu panel, dialog frame and buttons, pieces,
// rings, outlines, the name line, the victory line, and the hole under the mouse.
// None touches the cursor: callers hide it before drawing and show it afterwards.
#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"

void drawMenu();
void pressButton(int k);
void releaseButton(int k);
void drawDialogFrame();
void clearDialogArea();
void drawOkButton();
void drawOkCancelButtons();
void drawPieces(const Board& board);
void redrawTwoHoles(const Board& board, std::int16_t a, std::int16_t b);
void drawSelectionRing(const Board& board, std::int16_t hole);
void eraseSelectionRing(const Board& board, std::int16_t hole);
void drawHoleOutline(const Board& board, std::int16_t hole);
void showPlayerName(const PlayerNames& names, std::int16_t player);
void erasePlayerName(const PlayerNames& names, std::int16_t player);
void showVictory(const PlayerName& name);

// Reads the mouse into the game's mouse fields.
void mouseRead(GameState& game);
// Reads the mouse and answers the lowest-numbered hole whose hit box holds it, 0 when none.
std::int16_t holeAt(GameState& game);
