// A click on a hole as one pure step of the turn: what it changes in the game, and what happened,
// for the screen to draw.
#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"

enum class ClickKind {
    Nothing,         // the click changes nothing but the clicked hole
    Selected,        // one of the current player's pieces picked up
    Deselected,      // the selection dropped: an occupied hole or an illegal target
    Moved,           // a step, or a single jump, right after the selection: the whole move
    Jumped,          // a right-click jump: the chain goes on
    ChainEnded,      // the jumping piece clicked: the move ends where it stands
    JumpedAndEnded,  // a left-click jump in a chain: the last one
};

struct ClickOutcome {
    ClickKind kind = ClickKind::Nothing;
    // Where the piece concerned stood before the click and where it stands after; the same hole
    // when it did not move, NoHole when nothing happened.
    std::int16_t from = NoHole;
    std::int16_t to = NoHole;

    // The click completes an action, so the turn controller's call ends.
    bool completes() const { return kind != ClickKind::Nothing && kind != ClickKind::Deselected; }

    friend bool operator==(const ClickOutcome&, const ClickOutcome&) = default;
};

// Applies a click of `buttons` (1 left alone, 2 right alone; anything else does nothing) on
// `hole` to the turn: clickedHole, the turn state, the hole variables and the board. A number
// that is no hole changes nothing at all.
ClickOutcome applyClick(GameState& game, std::int16_t hole, std::uint16_t buttons);
