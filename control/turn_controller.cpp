// The turn controller: mouse clicks on the board become selections, steps, jumps and chains.
#include "control/game.h"
#include "platform/machine.h"
#include "rules/move_rule.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace {

bool isEmpty(std::int16_t hole) { return game.board[hole].occupant == EmptyHole; }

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

bool leftClickAwaitingSelection() {
    if (!mayPickUp(game.board, game.branchOwners, game.clickedHole, game.currentPlayer)) return false;
    game.turnStartHole = game.clickedHole;
    game.pieceHole = game.clickedHole;
    drawSelectionRing(game.board, game.clickedHole);
    game.turnState = PieceSelected;
    return true;
}

bool leftClickPieceSelected() {
    const std::int16_t from = game.pieceHole;
    const std::int16_t to = game.clickedHole;
    eraseSelectionRing(game.board, from);
    if (isEmpty(to) && checkMove(game.board, from, to, PieceSelected)) {
        movePiece(game.board, from, to);
        redrawTwoHoles(game.board, from, to);
        game.pieceHole = to;
        game.turnState = TurnOver;
        return true;
    }
    // A deselection: the selection has overwritten where the last move began, so that move can
    // no longer be taken back; "Annuler" must not hand the turn back without moving anything.
    game.turnStartHole = NoHole;
    game.turnState = AwaitSelection;
    return false;
}

bool leftClickInJumpChain() {
    const std::int16_t from = game.pieceHole;
    const std::int16_t to = game.clickedHole;
    if (to == from) {
        eraseSelectionRing(game.board, from);
        game.turnState = TurnOver;
        return true;
    }
    if (checkMove(game.board, from, to, InJumpChain) && isEmpty(to)) {
        movePiece(game.board, from, to);
        drawPieces(game.board);
        eraseSelectionRing(game.board, from);
        game.pieceHole = to;
        game.turnState = TurnOver;
        return true;
    }
    return false;
}

// The right button only ever jumps, and the chain goes on after it.
bool rightClickJump() {
    const std::int16_t from = game.pieceHole;
    const std::int16_t to = game.clickedHole;
    const TurnState before = game.turnState;
    game.turnState = InJumpChain;
    if (isEmpty(to) && to != from && checkMove(game.board, from, to, game.turnState)) {
        movePiece(game.board, from, to);
        eraseSelectionRing(game.board, from);
        drawSelectionRing(game.board, to);
        redrawTwoHoles(game.board, to, from);
        game.pieceHole = to;
        return true;
    }
    game.turnState = before;
    return false;
}

bool boardClick() {
    // A fresh reading: the buttons tested below are this one's, not the press that was waited for.
    readMouseIntoGame(game);
    const std::int16_t hole = holeAt(game.board, game.mouseX, game.mouseY);
    if (!isHoleNumber(hole)) return false;
    game.clickedHole = hole;
    platform::mouseHide();
    bool completed = false;
    const TurnState s = game.turnState;
    if (game.mouseButtons == 1) {
        if (s == AwaitSelection) completed = leftClickAwaitingSelection();
        else if (s == PieceSelected) completed = leftClickPieceSelected();
        else if (s == InJumpChain) completed = leftClickInJumpChain();
    } else if (game.mouseButtons == 2) {
        if (s == PieceSelected || s == InJumpChain) completed = rightClickJump();
    }
    platform::mouseShow();
    return completed;
}

}  // namespace

void runTurn() {
    settlePhase();
    bool completed = false;
    do {
        // A held button acts again once per pause, never faster.
        platform::pauseMs(pacingPause(game.pace));
        do readMouseIntoGame(game);
        while (game.mouseButtons == 0);
        if (contains(InGameMenuArea, game.mouseX, game.mouseY)) {
            if (const std::optional<MenuButton> button = menuButtonAt(game.mouseX, game.mouseY))
                completed = runMenuCommand(*button);
        } else {
            completed = boardClick();
        }
    } while (!completed);
}
