// The board as the players see it: the squares of the holes, their outlines, the selection ring,
// and what a click has done to them.
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace {

// Hole numbers come from game files and clicks: one outside the board draws nothing.
void paintSquare(const Board& board, std::int16_t hole) {
    if (!isHoleNumber(hole)) return;
    const Hole& h = board[hole];
    const int colour = h.occupant >= 1 ? int{h.occupant} : int{Black};
    platform::setFill(SolidPattern, colour);
    platform::fillBar(h.x, h.y, h.x + 14, h.y + 14);
}

// The circles sit one row below the square's middle row.
void drawHoleCircle(const Board& board, std::int16_t hole, int radius, int colour) {
    if (!isHoleNumber(hole)) return;
    const Hole& h = board[hole];
    platform::setDrawColour(colour);
    platform::drawCircle(h.x + 7, h.y + 8, radius);
}

}  // namespace

void drawPieces(const Board& board) {
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) paintSquare(board, hole);
}

void redrawTwoHoles(const Board& board, std::int16_t a, std::int16_t b) {
    paintSquare(board, a);
    paintSquare(board, b);
}

void drawSelectionRing(const Board& board, std::int16_t hole) { drawHoleCircle(board, hole, 18, Red); }

void eraseSelectionRing(const Board& board, std::int16_t hole) { drawHoleCircle(board, hole, 18, Black); }

void drawHoleOutline(const Board& board, std::int16_t hole) { drawHoleCircle(board, hole, 13, White); }

// The ring always moves with the piece: erased where it stood, drawn where it stands. The last
// jump of a chain repaints every square, the other moves only the two they concern.
void drawClickOutcome(const Board& board, const ClickOutcome& outcome) {
    const std::int16_t from = outcome.from;
    const std::int16_t to = outcome.to;
    switch (outcome.kind) {
        case ClickKind::Nothing: return;
        case ClickKind::Selected: drawSelectionRing(board, to); return;
        case ClickKind::Deselected:
        case ClickKind::ChainEnded: eraseSelectionRing(board, from); return;
        case ClickKind::Moved:
            eraseSelectionRing(board, from);
            redrawTwoHoles(board, from, to);
            return;
        case ClickKind::Jumped:
            eraseSelectionRing(board, from);
            drawSelectionRing(board, to);
            redrawTwoHoles(board, to, from);
            return;
        case ClickKind::JumpedAndEnded:
            drawPieces(board);
            eraseSelectionRing(board, from);
            return;
    }
}
