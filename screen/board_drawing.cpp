// The board as the players see it: the squares of the holes, their outlines, the selection ring,
// and what a click has done to them.
#include <optional>
#include <string>

#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/player_aids.h"

namespace {

// The digit stands in the middle of the square, so colour is never the only cue to a branch.
void drawBranchDigit(const Hole& h, int colour) {
    const int drawColour = platform::currentDrawColour();
    platform::setDrawColour(colour);
    platform::drawText(h.x + 4, h.y + 4, std::string(1, static_cast<char>('0' + h.occupant)));
    platform::setDrawColour(drawColour);
}

// Hole numbers come from game files and clicks: one outside the board draws nothing.
void paintSquare(const Board& board, std::int16_t hole) {
    if (!isHoleNumber(hole)) return;
    const Hole& h = board[hole];
    const BranchPalette palette = playerAids().palette;
    platform::setFill(SolidPattern, pieceColour(palette, h.occupant));
    platform::fillBar(h.x, h.y, h.x + 14, h.y + 14);
    if (const std::optional<int> digit = branchDigitColour(palette, h.occupant)) drawBranchDigit(h, *digit);
}

// The circles sit one row below the square's middle row.
void drawHoleCircle(const Board& board, std::int16_t hole, int radius, int colour) {
    if (!isHoleNumber(hole)) return;
    const Hole& h = board[hole];
    platform::setDrawColour(colour);
    platform::drawCircle(h.x + 7, h.y + 8, radius);
}

// Thick, two more circles outside it: the keyboard's cursor inside stays clear of it.
void paintSelectionRing(const Board& board, std::int16_t hole, int colour) {
    const int widest = playerAids().thick ? 20 : 18;
    for (int radius = 18; radius <= widest; ++radius) drawHoleCircle(board, hole, radius, colour);
}

}  // namespace

void drawPieces(const Board& board) {
    eraseAllMarks(board);
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) paintSquare(board, hole);
}

void redrawTwoHoles(const Board& board, std::int16_t a, std::int16_t b) {
    paintSquare(board, a);
    paintSquare(board, b);
}

void drawSelectionRing(const Board& board, std::int16_t hole) { paintSelectionRing(board, hole, Red); }

void eraseSelectionRing(const Board& board, std::int16_t hole) { paintSelectionRing(board, hole, Black); }

void drawHoleOutline(const Board& board, std::int16_t hole) { drawHoleCircle(board, hole, 13, White); }

void drawKeyCursor(const Board& board, std::int16_t hole) {
    const int drawColour = platform::currentDrawColour();
    drawHoleCircle(board, hole, KeyCursorRadius, KeyCursorColour);
    platform::setDrawColour(drawColour);
}

void eraseKeyCursor(const Board& board, std::int16_t hole) {
    const int drawColour = platform::currentDrawColour();
    drawHoleCircle(board, hole, KeyCursorRadius, Black);
    platform::setDrawColour(drawColour);
}

namespace {

// The ring always moves with the piece: erased where it stood, drawn where it stands. The last
// jump of a chain repaints every square, the other moves only the two they concern.
void drawPiecesAndRing(const Board& board, const ClickOutcome& outcome) {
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

}  // namespace

// The player's aids mark the holes around what the click has drawn.
void drawClickOutcome(const Board& board, const ClickOutcome& outcome, const RuleSet& rules) {
    eraseStaleMarks(board, outcome);
    drawPiecesAndRing(board, outcome);
    drawNewMarks(board, outcome, rules);
}
