// The board as the players see it: the squares of the holes, their outlines and the selection ring.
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
