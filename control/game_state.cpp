// The one global game record, all zero at program start, and what the players see while a game
// file is read into it.
#include "control/game.h"
#include "screen/drawing.h"
#include "screen/player_setup_dialog.h"

GameState game{};

const LoadScreen GameLoadScreen{playerSetupDialog, drawHoleOutline};

void loadIntoGame() { loadGame(game, game.fileName, game.askPlayers, GameLoadScreen); }
