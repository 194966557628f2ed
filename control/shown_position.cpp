// Another position of the game put on the screen in place of the one shown.
#include "control/shown_position.h"

#include "control/game.h"
#include "platform/machine.h"
#include "screen/drawing.h"

void replaceShownPosition(const std::function<void()>& replace) {
    platform::mouseHide();
    if (game.turnState == PieceSelected || game.turnState == InJumpChain) eraseSelectionRing(game.board, game.pieceHole);
    erasePlayerName(game.playerNames, game.currentPlayer);
    replace();
    showPlayerName(game.playerNames, game.currentPlayer);
    drawPieces(game.board);
    platform::mouseShow();
}
