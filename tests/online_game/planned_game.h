// Games planned ahead for the twins to play: the beginner engine's turns, judged by the room's rules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rules/game_state.h"

namespace onlinegame {

struct PlannedMove {
    int seat = 0;
    std::vector<std::int16_t> path;
    GameState before{};  // the game as the move begins
};

struct PlannedGame {
    std::vector<std::string> names;
    std::vector<PlannedMove> moves;
    bool over = false;  // the last move ends the game
    RuleSet rules = DefaultRules;  // those of the room it is played in
};

// Chooses the path of move number `index` (from 0) of the plan for the current player of `game`.
using TurnChooser = std::function<std::vector<std::int16_t>(const GameState& game, std::size_t index)>;
// The beginner engine's choice.
std::vector<std::int16_t> engineTurn(const GameState& game, std::size_t index);

// "J1" .. "JN" playing the chosen turns until the game is over or `maxMoves` are played, in a room
// started under `rules`.
PlannedGame planGame(int players, int maxMoves, const TurnChooser& choose = engineTurn,
                     const RuleSet& rules = DefaultRules);
// The game after the first `moves` moves of the plan.
GameState positionAfter(const PlannedGame& plan, std::size_t moves);

}  // namespace onlinegame
