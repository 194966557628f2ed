// The aids a player may switch on: where the selected piece can go, the trace of the last move,
// and the palette of the pieces. All are off unless asked for, and then the board looks exactly
// as it always has.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/board_click.h"
#include "rules/rule_set.h"
#include "screen/branch_palette.h"

struct PlayerAids {
    bool hints = false;  // marks on the holes the selected piece can reach with the next left click
    bool trace = false;  // marks on the holes the last move passed through
    BranchPalette palette = BranchPalette::Standard;
    bool thick = false;  // the selection ring and the hint marks drawn thicker, for eyes that need it

    friend bool operator==(const PlayerAids&, const PlayerAids&) = default;
};

// The aids of this run, chosen once at start-up; every mark of an earlier run is forgotten.
void setPlayerAids(const PlayerAids& aids);
const PlayerAids& playerAids();

// The colours and shapes of the marks: no piece is ever painted in them, and they lie in the
// black ring between a hole's square and its outline, so they never touch a piece.
constexpr int HintMarkColour = 14;   // yellow
constexpr int TraceMarkColour = 11;  // light cyan
// Hint marks: four short bars, one beside each side of the square, pointing at it; thick, each
// bar twice as wide, one row more on either side of it.
// Trace marks: a circle of this radius about the centre of the square.
constexpr int TraceMarkRadius = 11;
// The keyboard's cursor: a circle about the outline's centre, outside the outline (13) and inside
// the selection ring (18, and 19 and 20 when thick), in a colour no other mark has.
constexpr int KeyCursorRadius = 16;
constexpr int KeyCursorColour = 10;  // light green

// Called around the drawing of a click's outcome, on the board as it stands after the click:
// the marks the click makes stale go first, the marks of the new position come after.
void eraseStaleMarks(const Board& board, const ClickOutcome& outcome);
// The hints show the holes `rules` allow.
void drawNewMarks(const Board& board, const ClickOutcome& outcome, const RuleSet& rules);
// The whole board is repainted (a take-back, an abandoned chain, a game started or loaded):
// no mark stays.
void eraseAllMarks(const Board& board);
// A hint asked for: the start and the end of a turn marked as the hints mark holes, and erased
// with them.
void markAdvice(const Board& board, std::int16_t from, std::int16_t to);

// The holes marked now, for the tests; in the order they were marked.
const std::vector<std::int16_t>& hintedHoles();
const std::vector<std::int16_t>& tracedHoles();
