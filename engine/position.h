// The position a search plays on: the board, who still plays, and running sums kept move by move.
#pragma once

#include <array>
#include <cstdint>

#include "engine/distances.h"
#include "engine/zobrist.h"
#include "rules/game_state.h"
#include "rules/move_generation.h"

namespace engine {

// A turn that moves nothing: taken in the search by a side that has no turn to play.
constexpr TurnMove Pass{};

class Position {
public:
    // Finishing follows `rules` (anti-blocage); the rest of the rules are the generator's.
    Position(const GameState& game, const Distances& distances, const RuleSet& rules);

    const Board& board() const { return board_; }
    const BranchOwners& owners() const { return owners_; }
    int playerCount() const { return playerCount_; }
    std::uint64_t hash() const { return hash_; }

    // Plays a whole turn from `from` to `to` (no test of legality), and takes it back.
    void make(TurnMove move);
    void unmake(TurnMove move) { make(TurnMove{move.to, move.from}); }

    // Steps still to go for the player's pieces, beyond a full target zone (0 once finished).
    int distance(int player) const { return distance_[static_cast<std::size_t>(player)]; }
    // The squares of the pieces' distances, summed: a piece far behind weighs more.
    int squares(int player) const { return squares_[static_cast<std::size_t>(player)]; }
    // The distances of one branch's pieces, summed, whoever moves them.
    int branchDistance(int branch) const { return branchDistance_[static_cast<std::size_t>(branch)]; }
    // As the finish test counts it: every target hole holding its own branch's piece, or with
    // anti-blocage some of them holding pieces that are not the player's.
    bool finished(int player) const {
        const auto p = static_cast<std::size_t>(player);
        return home_[p] == needed_[p] ||
               (antiBlock_ && home_[p] > 0 && blockers_[p] > 0 && home_[p] + blockers_[p] == needed_[p]);
    }
    // Still takes turns: active in the game and not finished in the search.
    bool playing(int player) const { return activeAtStart(player) && !finished(player); }
    bool activeAtStart(int player) const { return active_[static_cast<std::size_t>(player)]; }
    // Nobody had finished when the search began: the first to finish wins the game.
    bool firstPlaceOpen() const { return firstPlaceOpen_; }

    int pieceCount(int player) const { return count_[static_cast<std::size_t>(player)]; }
    const std::int16_t* pieces(int player) const { return pieces_[static_cast<std::size_t>(player)].data(); }
    // The player who moves the piece in `hole`, 0 for none.
    int ownerAt(int hole) const;

private:
    // Keeps blockers_ for the hole's target zone as a piece of `branch` comes (+1) or goes (-1).
    void countBlocker(int hole, int branch, int change);

    const Distances& distances_;
    bool antiBlock_;
    Board board_;
    BranchOwners owners_;
    int playerCount_;
    bool firstPlaceOpen_;
    std::uint64_t hash_ = 0;
    std::array<bool, MaxPlayers + 1> active_{};
    std::array<int, MaxPlayers + 1> distance_{};
    std::array<int, MaxPlayers + 1> squares_{};
    std::array<int, BranchCount + 1> branchDistance_{};
    std::array<int, MaxPlayers + 1> home_{};    // pieces on their own target zone
    std::array<int, MaxPlayers + 1> needed_{};  // ten per branch owned, as the finish test counts
    std::array<int, MaxPlayers + 1> blockers_{};  // pieces not the player's on the player's target zones
    std::array<int, MaxPlayers + 1> count_{};
    std::array<std::array<std::int16_t, HoleCount>, MaxPlayers + 1> pieces_{};
    std::array<std::int16_t, HoleCount + 1> slot_{};  // where a hole's piece stands in its player's list
};

}  // namespace engine
