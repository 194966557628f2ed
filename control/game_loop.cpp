// The game loop: whose turn it is, the turn controller until the turn is over, the next player.
#include "control/game.h"
#include "platform/machine.h"
#include "rules/turn_order.h"
#include "screen/drawing.h"

void gameLoop() {
    do {
        // The name line is erased with the very text that was written: the previous player's.
        erasePlayerName(game.playerNames, game.previousPlayer);
        showPlayerName(game.playerNames, game.currentPlayer);
        platform::mouseShow();
        if (game.turnState == AwaitSelection) runTurn();
        // A right-click jump leaves the turn open: it goes on in the next pass without advancing.
        if (game.turnState != TurnOver) runTurn();
        if (game.turnState == TurnOver) advanceTurn(game);
    } while (!game.gameOver);
}
