// What every search of one turn shares: the generator of the rules' turns, the distances, the position and the work done.
#pragma once

#include <cstdint>

#include "engine/distances.h"
#include "engine/evaluation.h"
#include "engine/position.h"
#include "rules/game_state.h"
#include "rules/move_generation.h"

namespace engine {

class SearchContext {
public:
    SearchContext(const GameState& game, const Weights& weights, const RuleSet& rules)
        : generator(game.board, rules),
          distances(game.board, generator.tables()),
          position(game, distances, rules),
          player(game.currentPlayer),
          weights(weights) {}

    // The whole turns of the player to move (none once finished).
    int playerTurns(TurnMove* out);
    int evaluate(int ply) { return engine::evaluate(position, distances, generator, player, weights, ply); }

    TurnGenerator generator;
    Distances distances;
    Position position;
    int player;
    Weights weights;
    std::uint64_t work = 0;  // the budget's measure: positions looked at and turns generated
};

}  // namespace engine
