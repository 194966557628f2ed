// What every search of one turn shares: the generator, the distances, the position and the work done.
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
    SearchContext(const GameState& game, const Weights& weights)
        : generator(game.board),
          distances(game.board, generator.tables()),
          position(game, distances),
          player(game.currentPlayer),
          weights(weights) {}

    // The whole turns of the player to move (`mine`) or of every opponent still playing.
    int generate(bool mine, TurnMove* out);
    bool opponentsAtStart() const;
    // The search may stop here: the player has finished, or someone else has taken first place.
    bool decided() const;
    int evaluate(int ply) { return engine::evaluate(position, distances, generator, player, weights, ply); }
    // Steps a turn gains for the piece that makes it.
    int gain(TurnMove move) const {
        const int branch = position.board()[move.from].occupant;
        return distances(branch, move.from) - distances(branch, move.to);
    }

    TurnGenerator generator;
    Distances distances;
    Position position;
    int player;
    Weights weights;
    std::uint64_t work = 0;  // the budget's measure: nodes entered and turns generated
};

}  // namespace engine
