// Move generation: the holes a piece may reach in one move, and every whole turn with its path.
#include "rules/move_generation.h"

#include <algorithm>

namespace {

using Link = std::int16_t Hole::*;

struct Direction {
    Link link;
    Link back;  // the link of the next hole that must lead back
    int dx, dy;
};

// In the order of a hole's links; neighbours are 50 px apart in a row and (±25, ±28) diagonally.
constexpr Direction Directions[DirectionCount] = {
    {&Hole::upRight, &Hole::downLeft, 25, -28},  {&Hole::upLeft, &Hole::downRight, -25, -28},
    {&Hole::right, &Hole::left, 50, 0},          {&Hole::left, &Hole::right, -50, 0},
    {&Hole::downRight, &Hole::upLeft, 25, 28},   {&Hole::downLeft, &Hole::upRight, -25, 28},
};

}  // namespace

MoveTables::MoveTables(const Board& board) : lines_((HoleCount + 1) * DirectionCount) {
    for (int hole = 1; hole <= HoleCount; ++hole) {
        for (int d = 0; d < DirectionCount; ++d) {
            const Direction& dir = Directions[d];
            Line& line = lines_[index(hole, d)];
            int current = hole;
            while (line.length < MaxLineLength) {
                const int next = board[current].*dir.link;
                if (!isHoleNumber(next)) break;
                const Hole& here = board[current];
                const Hole& there = board[next];
                // Positions may be any 16-bit values: compared in int.
                if (int(there.x) - int(here.x) != dir.dx || int(there.y) - int(here.y) != dir.dy) break;
                if (there.*dir.back != current) break;
                line.holes[line.length++] = static_cast<std::int16_t>(next);
                current = next;
            }
        }
    }
}

int reachableHoles(const Board& board, const MoveTables& tables, std::int16_t fromHole, TurnState state,
                   std::array<std::int16_t, MaxReachable>& out, const RuleSet& rules) {
    if (!isHoleNumber(fromHole) || (state != PieceSelected && state != InJumpChain)) return 0;
    int count = 0;
    const std::int16_t branch = board[fromHole].occupant;
    const auto occupied = [&](int hole) { return board[hole].occupant != EmptyHole; };
    const auto add = [&](std::int16_t hole, bool) {
        if (lockAllows(rules, branch, fromHole, hole)) out[static_cast<std::size_t>(count++)] = hole;
    };
    withJumpReach(rules, [&](auto reach) {
        for (int d = 0; d < DirectionCount; ++d)
            move_generation_detail::movesAlong<decltype(reach)::value>(tables.line(fromHole, d), tables.lineLength(fromHole, d),
                                                                       occupied, state == PieceSelected, add);
    });
    std::sort(out.begin(), out.begin() + count);
    return count;
}

std::vector<std::int16_t> reachableHoles(const Board& board, std::int16_t fromHole, TurnState state,
                                         const RuleSet& rules) {
    std::array<std::int16_t, MaxReachable> holes{};
    const int count = reachableHoles(board, MoveTables(board), fromHole, state, holes, rules);
    return {holes.begin(), holes.begin() + count};
}

void TurnGenerator::load(const Board& board) {
    for (int hole = 1; hole <= HoleCount; ++hole) filled_[hole] = board[hole].occupant != EmptyHole;
}

void TurnGenerator::newSearch(std::int16_t startHole) {
    if (++stamp_ == 0) {
        // After four thousand million searches the old marks could pass for new ones.
        listed_.fill(0);
        landed_.fill(0);
        stepped_.fill(0);
        stamp_ = 1;
    }
    start_ = startHole;
}

int TurnGenerator::turnEnds(const Board& board, std::int16_t startHole, std::int16_t* out) {
    load(board);
    return endsFromLoaded(startHole, pieceAt(board, startHole), out, [](std::int16_t) { return false; });
}

TurnPath TurnGenerator::pathTo(std::int16_t end) const {
    TurnPath path;
    if (!isHoleNumber(end) || !isHoleNumber(start_) || end == start_ || listed_[end] != stamp_) return path;
    if (stepped_[end] == stamp_) {
        path.push(start_);
        path.push(end);
        return path;
    }
    // Walk back along the jumps; every landing was reached once, so the walk reaches the start.
    for (std::int16_t at = end; at != start_; at = cameFrom_[at]) path.push(at);
    path.push(start_);
    std::reverse(path.holes.begin(), path.holes.begin() + path.length);
    return path;
}

int TurnGenerator::playerTurns(const Board& board, const BranchOwners& owners, std::int16_t player, TurnMove* out) {
    // One pass loads the board and finds the pieces the selection rule lets the player pick up.
    std::array<std::int16_t, HoleCount> pieces;
    int pieceCount = 0;
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) {
        const std::int16_t occupant = board[hole].occupant;
        filled_[hole] = occupant != EmptyHole;
        if (BranchOwners::holds(occupant) && owners[occupant] == player && player != NoOwner)
            pieces[static_cast<std::size_t>(pieceCount++)] = hole;
    }
    int count = 0;
    std::array<std::int16_t, HoleCount> ends;
    for (int p = 0; p < pieceCount; ++p) {
        const std::int16_t hole = pieces[static_cast<std::size_t>(p)];
        const int found = endsFromLoaded(hole, board[hole].occupant, ends.data(), [](std::int16_t) { return false; });
        for (int i = 0; i < found; ++i) out[count++] = TurnMove{hole, ends[static_cast<std::size_t>(i)]};
    }
    return count;
}

TurnPath TurnGenerator::pathOf(const Board& board, TurnMove move) {
    std::array<std::int16_t, HoleCount> ends;
    turnEnds(board, move.from, ends.data());
    return pathTo(move.to);
}
