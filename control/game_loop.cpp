// The game loop: whose turn it is, its actions (a person's or a computer's) until the turn is over, the next player.
#include "control/announcements.h"
#include "control/computer_turn.h"
#include "control/game.h"
#include "control/game_record.h"
#include "control/journal.h"
#include "control/keyboard_play.h"
#include "control/kept_game.h"
#include "control/online_game.h"
#include "platform/machine.h"
#include "screen/drawing.h"

void gameLoop() {
    const BoardKeysScope boardKeys;
    do {
        // The name line is erased with the very text that was written: the previous player's.
        erasePlayerName(game.playerNames, game.previousPlayer);
        showPlayerName(game.playerNames, game.currentPlayer);
        if (game.turnState == AwaitSelection) sayTurn();
        platform::mouseShow();
        if (game.turnState == AwaitSelection) runNextAction();
        // A right-click jump leaves the turn open: it goes on in the next pass without advancing.
        if (game.turnState != TurnOver) runNextAction();
        if (game.turnState == TurnOver) publishTurnIfOnline();
        if (game.turnState == TurnOver) {
            endTurn();
            keepCompletedTurn();
        }
        keepJournal();
    } while (!game.gameOver);
    endJournal();
}
