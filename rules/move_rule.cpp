// The move rule: steps to a neighbour and the jumps a rule set allows along a line.
#include "rules/move_rule.h"

#include <array>

#include "rules/goal_lock.h"
#include "rules/line_rule.h"

namespace {

// The lattice: 50 px between neighbours in a row, 28 px between rows, so two hole steps
// are 100 px along a row and 50 x 56 px along a diagonal.
constexpr int RowJumpUnit = 100;
constexpr int DiagonalDxUnit = 50;
constexpr int DiagonalDyUnit = 56;
// Between neighbours along a row, and along a diagonal.
constexpr int RowStepX = 50;
constexpr int DiagonalStepX = 25;

using Link = std::int16_t Hole::*;

bool isNeighbour(const Hole& hole, int other) {
    return other == hole.upRight || other == hole.upLeft || other == hole.right || other == hole.left ||
           other == hole.downRight || other == hole.downLeft;
}

}  // namespace

bool checkMove(const Board& board, std::int16_t fromHole, std::int16_t toHole, TurnState turnState,
               const RuleSet& rules) {
    if (!isHoleNumber(fromHole) || !isHoleNumber(toHole) || fromHole == toHole) return false;
    // The piece that moves stands in fromHole, in a chain too: the lock asks where it is now.
    if (!lockAllows(rules, board[fromHole].occupant, fromHole, toHole)) return false;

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
    // holes, makes the move illegal instead of reading outside the board or never ending. The walk
    // stops at a second piece: no jump goes over two.
    int count = 0;
    std::array<int, 2> pieceX{};
    int current = a;
    for (int visited = 0; current != stopLink && count < 2; ++visited) {
        const int next = board[current].*walkLink;
        if (!isHoleNumber(next) || visited >= HoleCount) return false;
        current = next;
        if (board[current].occupant != EmptyHole) pieceX[static_cast<std::size_t>(count++)] = board[current].x;
    }

    // The rule looks at the line the positions draw from A to B: its holes from A's nearest to B
    // itself, the last. A piece the links met stands where its position puts it on that line; one
    // in no place of it, or in the place of another, stands on B and so leaves no landing. Two
    // holes in one place (a damaged file's) draw the shortest line, its middle in that place too.
    const int stepX = walkLink == &Hole::right ? RowStepX : DiagonalStepX;
    const bool onePlace = dx == 0;
    const int length = onePlace ? 2 : dx / stepX;
    const auto place = [&](int x) {
        const int offset = x - board[a].x;
        if (onePlace) return offset == 0 ? 0 : length - 1;
        if (offset <= 0 || offset % stepX != 0 || offset / stepX > length) return length - 1;
        return offset / stepX - 1;
    };
    std::array<int, 2> placed{-1, -1};
    for (int i = 0; i < count; ++i) {
        const int at = place(pieceX[static_cast<std::size_t>(i)]);
        placed[static_cast<std::size_t>(i)] = i == 1 && at == placed[0] ? length - 1 : at;
    }
    const auto occupied = [&](int i) { return i == placed[0] || i == placed[1]; };
    bool landsOnB = false;
    jumpLanding(rules, length, occupied, [&](int landing) { landsOnB = landing == length - 1; });
    return landsOnB;
}

bool mayMoveTo(const Board& board, std::int16_t fromHole, std::int16_t toHole, TurnState turnState,
               const RuleSet& rules) {
    return isHoleNumber(toHole) && board[toHole].occupant == EmptyHole &&
           checkMove(board, fromHole, toHole, turnState, rules);
}
