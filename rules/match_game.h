// The rating list's game (RatingListRules): two players of one branch each, and the ends it has
// beyond the game's own finish (the equal-turn draw, a third repetition, the ply limit, no turn).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/game_state.h"
#include "rules/move_generation.h"
#include "rules/rule_set.h"

// The branches the rules of one branch each give the two players: branch 1 starts on the top
// point and heads for the bottom one, branch 4 the reverse.
constexpr std::int16_t TopBranch = 1;
constexpr std::int16_t BottomBranch = 4;
// The plies after which a match game is drawn.
constexpr int MatchPlyLimit = 240;

// The template's start with only the two branches of the match left on it.
Board matchStartBoard(const Board& templateBoard);

// A two-player game of the list's rules on `board` (its pieces as they stand): player 1 moves
// branch 1, player 2 branch 4; `toMove` (1 or 2) is to move.
GameState matchGame(const Board& board, std::int16_t toMove);

enum class MatchResult : std::uint8_t { Playing, FirstWins, SecondWins, Draw };

struct MatchEnd {
    MatchResult result = MatchResult::Playing;
    const char* reason = "";  // in words, for the referee's record
};

// A game of the rating list as it goes: the position, the plies played and each position met.
class MatchRecord {
public:
    MatchRecord(const GameState& start, int ply, int plyLimit = MatchPlyLimit);

    const GameState& game() const { return game_; }
    int ply() const { return ply_; }
    // How often the current position (with the player to move) has stood so far.
    int timesSeen() const;
    // How often the position after `move` would have stood, counting that time.
    int timesSeenAfter(TurnMove move) const;
    // Plays a whole turn of the player to move (not checked) and judges the position it leaves.
    MatchEnd play(TurnMove move);
    // The position judged as it stands, with the player to move about to play.
    MatchEnd judge();

private:
    std::string key(const Board& board, std::int16_t toMove) const;

    GameState game_;
    int ply_;
    int plyLimit_;
    TurnGenerator generator_;
    std::vector<std::string> seen_;
};

// Whether every piece of `player`'s branches stands on its target zone (no blocker counted).
bool allHome(const GameState& game, std::int16_t player);
