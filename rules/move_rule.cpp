// The move rule: steps to a neighbour and long symmetric jumps along a line.
#include "rules/move_rule.h"

namespace {

// The lattice: 50 px between neighbours in a row, 28 px between rows, so two hole steps
// are 100 px along a row and 50 x 56 px along a diagonal.
constexpr int RowJumpUnit = 100;
constexpr int DiagonalDxUnit = 50;
constexpr int DiagonalDyUnit = 56;

using Link = std::int16_t Hole::*;

bool isNeighbour(const Hole& hole, int other) {
    return other == hole.upRight || other == hole.upLeft || other == hole.right || other == hole.left ||
           other == hole.downRight || other == hole.downLeft;
}

}  // namespace

bool checkMove(const Board& board, std::int16_t fromHole, std::int16_t toHole, TurnState turnState) {
    if (!isHoleNumber(fromHole) || !isHoleNumber(toHole) || fromHole == toHole) return false;

    if (turnState == PieceSelected && isNeighbour(board[toHole], fromHole)) return true;

    // Positions may come from a file with any 16-bit values: differences are taken in int.
    const int fromX = board[fromHole].x;
    const int toX = board[toHole].x;
    const int a = toX >= fromX ? fromHole : toHole;
    const int b = toX >= fromX ? toHole : fromHole;
    const int dx = board[b].x - board[a].x;
    const int dy = board[b].y - board[a].y;

    Link walkLink;
    std::int16_t stopLink;
    if (dy == 0 && dx % RowJumpUnit == 0) {
        walkLink = &Hole::right;
        stopLink = board[b].left;
    } else if (dy % DiagonalDyUnit != 0 || dx % DiagonalDxUnit != 0) {
        return false;
    } else if (dy > 0 && dx == dy * DiagonalDxUnit / DiagonalDyUnit) {
        walkLink = &Hole::downRight;
        stopLink = board[b].upLeft;
    } else if (dy < 0 && dx == -dy * DiagonalDxUnit / DiagonalDyUnit) {
        walkLink = &Hole::upRight;
        stopLink = board[b].downLeft;
    } else {
        return false;
    }

    // On a sound board the walk meets B's stop link before any missing link. A board read from a
    // file may hold any links: leaving the board, or going round for longer than the board has
    // holes, makes the move illegal instead of reading outside the board or never ending.
    int count = 0;
    int jumpedX = 0;
    int current = a;
    for (int visited = 0; current != stopLink && count < 2; ++visited) {
        const int next = board[current].*walkLink;
        if (!isHoleNumber(next) || visited >= HoleCount) return false;
        current = next;
        if (board[current].occupant != EmptyHole) {
            ++count;
            jumpedX = board[current].x;
        }
    }
    return count == 1 && 2 * jumpedX == fromX + toX;
}

bool mayMoveTo(const Board& board, std::int16_t fromHole, std::int16_t toHole, TurnState turnState) {
    return isHoleNumber(toHole) && board[toHole].occupant == EmptyHole && checkMove(board, fromHole, toHole, turnState);
}
