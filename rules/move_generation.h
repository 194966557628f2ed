// Move generation: the holes a piece may reach in one move, and every whole turn with its path.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/goal_lock.h"
#include "rules/line_rule.h"
#include "rules/rule_set.h"

// The six directions of the lattice, in the order of a hole's links.
constexpr int DirectionCount = 6;
// The longest straight run of holes a line of the star can hold beyond its first hole; a board
// from a file with longer lines is cut there.
constexpr int MaxLineLength = 16;
// At most six steps and six jumps from one hole.
constexpr int MaxReachable = 2 * DirectionCount;
// The most whole turns one player can have on any board: pieces times empty holes, at its peak.
constexpr int MaxPlayerTurns = (HoleCount / 2) * (HoleCount - HoleCount / 2);

// A whole turn: the start hole, then each landing hole in order; a step has two holes.
struct TurnPath {
    std::int16_t length = 0;
    std::array<std::int16_t, HoleCount + 1> holes{};

    bool empty() const { return length == 0; }
    std::int16_t start() const { return length > 0 ? holes[0] : NoHole; }
    std::int16_t end() const { return length > 0 ? holes[static_cast<std::size_t>(length - 1)] : NoHole; }
    void push(std::int16_t hole) { holes[static_cast<std::size_t>(length++)] = hole; }

    friend bool operator==(const TurnPath& a, const TurnPath& b) {
        for (int i = 0; i < a.length && a.length == b.length; ++i)
            if (a.holes[static_cast<std::size_t>(i)] != b.holes[static_cast<std::size_t>(i)]) return false;
        return a.length == b.length;
    }
};

// A whole turn as a search sees it: where the piece starts and where it ends.
struct TurnMove {
    std::int16_t from = NoHole;
    std::int16_t to = NoHole;

    friend bool operator==(const TurnMove&, const TurnMove&) = default;
};

// The straight lines out of every hole, read once from a board's links and positions. A line
// follows a link only where the positions agree with its direction and the link back is there,
// so a damaged board gives short lines, never a loop nor a hole outside 1..121.
class MoveTables {
public:
    explicit MoveTables(const Board& board);

    // The holes along `direction` from `hole` (the hole itself not included), nearest first.
    const std::int16_t* line(int hole, int direction) const { return lines_[index(hole, direction)].holes; }
    int lineLength(int hole, int direction) const { return lines_[index(hole, direction)].length; }

private:
    struct Line {
        std::int16_t length = 0;
        std::int16_t holes[MaxLineLength] = {};
    };
    static std::size_t index(int hole, int direction) {
        return static_cast<std::size_t>(hole) * DirectionCount + static_cast<std::size_t>(direction);
    }
    std::vector<Line> lines_;  // (HoleCount + 1) * DirectionCount; hole 0 has none
};

// Writes the holes the piece in fromHole may move to in one step or one jump, each with an empty
// target, in increasing hole order, and returns how many. PieceSelected allows steps and jumps,
// InJumpChain only jumps, any other state nothing. The lock, when the rules have it, is that of
// the piece in fromHole.
int reachableHoles(const Board& board, const MoveTables& tables, std::int16_t fromHole, TurnState state,
                   std::array<std::int16_t, MaxReachable>& out, const RuleSet& rules = DefaultRules);
// The same with the tables read from the board itself (slower; for a single question).
std::vector<std::int16_t> reachableHoles(const Board& board, std::int16_t fromHole, TurnState state,
                                         const RuleSet& rules = DefaultRules);

namespace move_generation_detail {

// A step to the nearest hole of a line when it is empty, and the jump of that reach along it.
template <JumpReach Reach, typename Occupied, typename Add>
inline void movesAlong(const std::int16_t* line, int length, const Occupied& occupied, bool steps, const Add& add) {
    if (length == 0) return;
    if (steps && !occupied(line[0])) add(line[0], true);
    jumpLanding<Reach>(length, [&](int i) { return occupied(line[i]); }, [&](int landing) { add(line[landing], false); });
}

}  // namespace move_generation_detail

// Every end hole of a whole turn: a step, a single jump or a chain of jumps, the piece having
// left its start hole. Holes reached twice are listed once; the start hole is never an end.
class TurnGenerator {
public:
    explicit TurnGenerator(const Board& geometry, const RuleSet& rules = DefaultRules)
        : tables_(geometry), rules_(rules) {}

    const MoveTables& tables() const { return tables_; }
    const RuleSet& rules() const { return rules_; }

    // The end holes of every turn of the piece in startHole, in the order found (its steps first,
    // then its jumps, fewest jumps first); returns how many (at most HoleCount). The board may
    // hold any piece in startHole: neither ownership nor turn is looked at.
    int turnEnds(const Board& board, std::int16_t startHole, std::int16_t* out);
    // The path to an end hole of the last turnEnds call (a step, or the fewest jumps found);
    // an empty path for a hole that was no end.
    TurnPath pathTo(std::int16_t end) const;

    // Every whole turn of the pieces `player` may pick up (the selection rule), appended to `out`
    // (room for MaxPlayerTurns); returns how many, hole by hole in increasing order.
    int playerTurns(const Board& board, const BranchOwners& owners, std::int16_t player, TurnMove* out);

    // The path of one whole turn (empty when `move` is no turn on this board).
    TurnPath pathOf(const Board& board, TurnMove move);

    // Whether some whole turn of the piece in startHole ends on a hole where `wanted` holds; the
    // search stops at the first.
    template <typename Wanted>
    bool reaches(const Board& board, std::int16_t startHole, const Wanted& wanted) {
        load(board);
        std::array<std::int16_t, HoleCount> ends;
        bool found = false;
        endsFromLoaded(startHole, pieceAt(board, startHole), ends.data(),
                       [&](std::int16_t hole) { return found = found || wanted(hole); });
        return found;
    }

private:
    void load(const Board& board);
    void newSearch(std::int16_t startHole);
    static std::int16_t pieceAt(const Board& board, std::int16_t hole) {
        return isHoleNumber(hole) ? board[hole].occupant : EmptyHole;
    }
    // The ends in order found of the piece of `branch` in startHole, until `stop` says so of one.
    template <typename Stop>
    int endsFromLoaded(std::int16_t startHole, std::int16_t branch, std::int16_t* out, const Stop& stop) {
        return withJumpReach(rules_, [&](auto reach) { return endsWith<decltype(reach)::value>(startHole, branch, out, stop); });
    }
    template <JumpReach Reach, typename Stop>
    int endsWith(std::int16_t startHole, std::int16_t branch, std::int16_t* out, const Stop& stop);

    MoveTables tables_;
    std::array<std::uint8_t, HoleCount + 1> filled_{};  // the board's pieces as last loaded
    // Marks of the last search, valid where they equal its stamp, so nothing is cleared between searches.
    std::array<std::uint32_t, HoleCount + 1> listed_{};
    std::array<std::uint32_t, HoleCount + 1> landed_{};
    std::array<std::uint32_t, HoleCount + 1> stepped_{};
    std::array<std::int16_t, HoleCount + 1> cameFrom_{};
    std::uint32_t stamp_ = 0;
    std::int16_t start_ = NoHole;
    RuleSet rules_;
};

template <JumpReach Reach, typename Stop>
int TurnGenerator::endsWith(std::int16_t startHole, std::int16_t branch, std::int16_t* out, const Stop& stop) {
    newSearch(startHole);
    if (!isHoleNumber(startHole)) return 0;
    const std::uint32_t stamp = stamp_;
    const auto occupied = [this](int hole) { return filled_[static_cast<std::size_t>(hole)] != 0; };

    // The piece has left its start hole: a chain may jump over it or land there again.
    const std::uint8_t wasFilled = filled_[static_cast<std::size_t>(startHole)];
    filled_[static_cast<std::size_t>(startHole)] = 0;
    listed_[static_cast<std::size_t>(startHole)] = stamp;
    landed_[static_cast<std::size_t>(startHole)] = stamp;

    int count = 0;
    bool stopped = false;
    // The landings still to jump on from, in the order reached.
    std::array<std::int16_t, HoleCount + 1> queue;
    int queued = 0;
    queue[static_cast<std::size_t>(queued++)] = startHole;
    for (int next = 0; next < queued && !stopped; ++next) {
        const std::int16_t from = queue[static_cast<std::size_t>(next)];
        const bool steps = next == 0;
        const auto add = [&](std::int16_t hole, bool step) {
            // The lock looks only at where the piece stands and where it goes, so a hole reached
            // once is reached with the same onward moves whichever way the chain came.
            if (!lockAllows(rules_, branch, from, hole)) return;
            const auto h = static_cast<std::size_t>(hole);
            if (step) {
                stepped_[h] = stamp;
            } else if (landed_[h] != stamp) {
                landed_[h] = stamp;
                cameFrom_[h] = from;
                queue[static_cast<std::size_t>(queued++)] = hole;
            }
            if (listed_[h] != stamp) {
                listed_[h] = stamp;
                out[count++] = hole;
                if (stop(hole)) stopped = true;
            }
        };
        for (int d = 0; d < DirectionCount && !stopped; ++d)
            move_generation_detail::movesAlong<Reach>(tables_.line(from, d), tables_.lineLength(from, d), occupied, steps, add);
    }
    filled_[static_cast<std::size_t>(startHole)] = wasFilled;
    return count;
}
