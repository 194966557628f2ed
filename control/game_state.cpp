// The one global game record, all zero at program start, and what the players see while a game
// file is read into it.
#include "control/computer_seat.h"
#include "control/game.h"
#include "control/game_record.h"
#include "control/journal.h"
#include "platform/machine.h"
#include "screen/drawing.h"
#include "screen/player_setup_dialog.h"

GameState game{};

const LoadScreen GameLoadScreen{playerSetupDialog, drawHoleOutline};

void loadIntoGame() {
    loadGame(game, game.fileName, game.askPlayers, GameLoadScreen);
    startGameRecord();
    startJournal();
    // The computers' choices follow the game's generator: seeded here, a game against them differs
    // from one sitting to the next, and a scripted one replays exactly.
    if (hasComputerSeat(game)) platform::seedRandomFromClock();
}
