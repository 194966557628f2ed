// The hint and trace marks: which holes carry them, drawn and erased as clicks change the turn.
#include <algorithm>
#include <vector>

#include "platform/surface.h"
#include "rules/clicked_path.h"
#include "rules/move_generation.h"
#include "screen/hole_square.h"
#include "screen/layout.h"
#include "screen/player_aids.h"

namespace {

PlayerAids aidsChosen;
std::vector<std::int16_t> hinted;
std::vector<std::int16_t> traced;
// The holes the piece of the move being made has passed through so far, its start first.
ClickedPath path;

// Drawn with lines alone, so the fill a drawing routine leaves behind is never disturbed. The
// thick bars stay within the black ring: off the square, inside the outline.
void drawHintMark(const Hole& h) {
    const int cx = holeMiddle(h).x;
    const int cy = h.y + 8;
    const int more = aidsChosen.thick ? 1 : 0;
    for (int side = 10 - more; side <= 11 + more; ++side) {
        platform::drawLine(cx - side, cy - 2, cx - side, cy + 2);
        platform::drawLine(cx + side, cy - 2, cx + side, cy + 2);
        platform::drawLine(cx - 2, cy - side, cx + 2, cy - side);
    }
    for (int below = 9 - more; below <= 10 + more; ++below) platform::drawLine(cx - 2, cy + below, cx + 2, cy + below);
}

// About the square's own centre, not the outline's one row below it, so that the circle clears
// the square's top row.
void drawTraceMark(const Hole& h) {
    const platform::Point middle = holeMiddle(h);
    platform::drawCircle(middle.x, middle.y, TraceMarkRadius);
}

// Marks are erased as rings are: the same figure again in black, the colour of the ring they lie in.
void paintMarks(const Board& board, const std::vector<std::int16_t>& holes, void (*mark)(const Hole&), int colour) {
    if (holes.empty()) return;
    const int drawColour = platform::currentDrawColour();
    platform::setDrawColour(colour);
    for (const std::int16_t hole : holes)
        if (isHoleNumber(hole)) mark(board[hole]);
    platform::setDrawColour(drawColour);
}

void eraseHints(const Board& board) {
    paintMarks(board, hinted, drawHintMark, Black);
    hinted.clear();
}

void eraseTrace(const Board& board) {
    paintMarks(board, traced, drawTraceMark, Black);
    traced.clear();
}

// The holes the next left click can move the piece to, and in a chain the piece itself, which
// ends the chain where it stands.
void showHints(const Board& board, std::int16_t pieceHole, TurnState state, const RuleSet& rules) {
    if (!aidsChosen.hints) return;
    hinted = reachableHoles(board, pieceHole, state, rules);
    if (state == InJumpChain) hinted.push_back(pieceHole);
    paintMarks(board, hinted, drawHintMark, HintMarkColour);
}

void showTrace(const Board& board) {
    if (!aidsChosen.trace) return;
    traced = path.holes();
    paintMarks(board, traced, drawTraceMark, TraceMarkColour);
}

}  // namespace

void setPlayerAids(const PlayerAids& aids) {
    aidsChosen = aids;
    hinted.clear();
    traced.clear();
    path.clear();
}

const PlayerAids& playerAids() { return aidsChosen; }

void eraseStaleMarks(const Board& board, const ClickOutcome& outcome) {
    if (outcome.kind == ClickKind::Nothing) return;
    eraseHints(board);
    // The last move stays marked until the next player picks up a piece.
    if (outcome.kind == ClickKind::Selected) eraseTrace(board);
}

void drawNewMarks(const Board& board, const ClickOutcome& outcome, const RuleSet& rules) {
    path.follow(outcome);
    switch (outcome.kind) {
        case ClickKind::Nothing:
        case ClickKind::Deselected: return;
        case ClickKind::Selected: showHints(board, outcome.to, PieceSelected, rules); return;
        case ClickKind::Jumped: showHints(board, outcome.to, InJumpChain, rules); return;
        case ClickKind::Moved:
        case ClickKind::ChainEnded:
        case ClickKind::JumpedAndEnded:
            showTrace(board);
            path.clear();
            return;
    }
}

// The path of a chain is kept: its last jump repaints the whole board before the trace is drawn.
void eraseAllMarks(const Board& board) {
    eraseHints(board);
    eraseTrace(board);
}

void markAdvice(const Board& board, std::int16_t from, std::int16_t to) {
    eraseHints(board);
    hinted = {from, to};
    paintMarks(board, hinted, drawHintMark, HintMarkColour);
}

const std::vector<std::int16_t>& hintedHoles() { return hinted; }
const std::vector<std::int16_t>& tracedHoles() { return traced; }
