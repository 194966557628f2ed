// The turn controller: mouse clicks on the board become selections, steps, jumps and chains.
#include "control/advice.h"
#include "control/announcements.h"
#include "control/game.h"
#include "control/game_record.h"
#include "control/online_game.h"
#include "platform/machine.h"
#include "rules/board_click.h"
#include "rules/clicked_path.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace {

// The holes the piece of the turn being played has passed through: the turn's own path, handed
// over once the turn is complete.
ClickedPath turnPath;

// A phase that names no piece of the mover (a hand-made file, a stale hole from an earlier game)
// cannot go on: the player selects afresh, and no take-back is offered for it.
void settlePhase() {
    const TurnState s = game.turnState;
    const bool holdsPiece = mayPickUp(game.board, game.branchOwners, game.pieceHole, game.currentPlayer) &&
                            isHoleNumber(game.turnStartHole);
    if (s == AwaitSelection || ((s == PieceSelected || s == InJumpChain) && holdsPiece)) return;
    game.turnState = AwaitSelection;
    game.turnStartHole = NoHole;
}

// The click is applied to the game first and drawn after: the drawing needs only the positions,
// which no move changes, and the occupants as they stand after the move.
bool boardClick() {
    // A fresh reading: the buttons tested below are this one's, not the press that was waited for.
    readMouseIntoGame(game);
    const std::int16_t hole = holeAt(game.board, game.mouseX, game.mouseY);
    if (!isHoleNumber(hole)) return false;
    if (adviseIfAsked()) return false;
    platform::mouseHide();
    const ClickOutcome outcome = applyClick(game, hole, game.mouseButtons);
    drawClickOutcome(game.board, outcome, game.rules);
    sayOutcome(outcome, hole);
    turnPath.follow(outcome);
    if (game.turnState == TurnOver) handOverTurn(turnPath.holes());
    platform::mouseShow();
    return outcome.completes();
}

}  // namespace

void runTurn() {
    settlePhase();
    bool completed = false;
    do {
        // A held button acts again once per pause, never faster.
        platform::pauseMs(pacingPause(game.pace));
        do {
            // Online, what the room did meanwhile may end this machine's turn.
            if (attendToRoom()) return;
            readMouseIntoGame(game);
        } while (game.mouseButtons == 0);
        if (contains(InGameMenuArea, game.mouseX, game.mouseY)) {
            if (const std::optional<MenuButton> button = menuButtonAt(game.mouseX, game.mouseY))
                completed = runMenuCommand(*button);
        } else {
            completed = boardClick();
        }
    } while (!completed);
}

void forgetTurnPath() { turnPath.clear(); }
