// A click on a hole as one pure step of the turn: selections, steps, jumps and chains.
#include "rules/board_click.h"

#include "rules/move_rule.h"

namespace {

ClickOutcome leftClickAwaitingSelection(GameState& game) {
    const std::int16_t hole = game.clickedHole;
    if (!mayPickUp(game.board, game.branchOwners, hole, game.currentPlayer)) return {};
    game.turnStartHole = hole;
    game.pieceHole = hole;
    game.turnState = PieceSelected;
    return {ClickKind::Selected, hole, hole};
}

ClickOutcome leftClickPieceSelected(GameState& game) {
    const std::int16_t from = game.pieceHole;
    const std::int16_t to = game.clickedHole;
    if (mayMoveTo(game.board, from, to, PieceSelected, game.rules)) {
        movePiece(game.board, from, to);
        game.pieceHole = to;
        game.turnState = TurnOver;
        return {ClickKind::Moved, from, to};
    }
    // A deselection: the selection has overwritten where the last move began, so that move can
    // no longer be taken back; "Annuler" must not hand the turn back without moving anything.
    game.turnStartHole = NoHole;
    game.turnState = AwaitSelection;
    return {ClickKind::Deselected, from, from};
}

ClickOutcome leftClickInJumpChain(GameState& game) {
    const std::int16_t from = game.pieceHole;
    const std::int16_t to = game.clickedHole;
    if (to == from) {
        game.turnState = TurnOver;
        return {ClickKind::ChainEnded, from, from};
    }
    if (mayMoveTo(game.board, from, to, InJumpChain, game.rules)) {
        movePiece(game.board, from, to);
        game.pieceHole = to;
        game.turnState = TurnOver;
        return {ClickKind::JumpedAndEnded, from, to};
    }
    return {};
}

// The right button only ever jumps, judged as inside a chain, and the chain goes on after it.
ClickOutcome rightClickJump(GameState& game) {
    const std::int16_t from = game.pieceHole;
    const std::int16_t to = game.clickedHole;
    if (to == from || !mayMoveTo(game.board, from, to, InJumpChain, game.rules)) return {};
    movePiece(game.board, from, to);
    game.pieceHole = to;
    game.turnState = InJumpChain;
    return {ClickKind::Jumped, from, to};
}

}  // namespace

ClickOutcome applyClick(GameState& game, std::int16_t hole, std::uint16_t buttons) {
    if (!isHoleNumber(hole)) return {};
    game.clickedHole = hole;
    const TurnState s = game.turnState;
    if (buttons == 1) {
        if (s == AwaitSelection) return leftClickAwaitingSelection(game);
        if (s == PieceSelected) return leftClickPieceSelected(game);
        if (s == InJumpChain) return leftClickInJumpChain(game);
    } else if (buttons == 2 && (s == PieceSelected || s == InJumpChain)) {
        return rightClickJump(game);
    }
    return {};
}
