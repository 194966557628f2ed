// The drawing routines the whole game shares: menu panel, dialog frame and buttons, pieces,
// rings, outlines, the name line, the victory line; and what a mouse position falls on.
// None touches the cursor: callers hide it before drawing and show it afterwards.
#pragma once

#include <cstdint>
#include <optional>

#include "rules/board.h"
#include "rules/board_click.h"
#include "rules/game_state.h"
#include "screen/layout.h"

void drawMenu();
void pressButton(MenuButton button);
void releaseButton(MenuButton button);
void drawDialogFrame();
void clearDialogArea();
void drawOkButton();
void drawOkCancelButtons();
void drawPieces(const Board& board);
void redrawTwoHoles(const Board& board, std::int16_t a, std::int16_t b);
void drawSelectionRing(const Board& board, std::int16_t hole);
void eraseSelectionRing(const Board& board, std::int16_t hole);
void drawHoleOutline(const Board& board, std::int16_t hole);
// The keyboard's cursor, a ring of its own between the outline and the selection ring; both leave
// the drawing colour as they found it.
void drawKeyCursor(const Board& board, std::int16_t hole);
void eraseKeyCursor(const Board& board, std::int16_t hole);
// What a click on the board has done, drawn on the board as it stands after it; the hints show
// the holes `rules` allow.
void drawClickOutcome(const Board& board, const ClickOutcome& outcome, const RuleSet& rules);
void showPlayerName(const PlayerNames& names, std::int16_t player);
void erasePlayerName(const PlayerNames& names, std::int16_t player);
void showVictory(const PlayerName& name);

// Reads the mouse once into the game's mouse fields.
void readMouseIntoGame(GameState& game);
// The lowest-numbered hole whose hit box holds the position, 0 when none.
std::int16_t holeAt(const Board& board, int x, int y);
// The menu button whose click area holds the position, none between and beside the buttons.
std::optional<MenuButton> menuButtonAt(int x, int y);
