// Players of the rating list's game written from the published baselines, for the referee's
// matches: the greedy mover and a depth-limited alpha-beta with a transposition table.
#pragma once

#include <cstdint>

#include "rules/match_game.h"

namespace referee {

// The turn that gains the most rows toward the player's goal; equal gains go the seed's way.
TurnPath greedyTurn(const MatchRecord& record, std::uint32_t seed);

struct AlphaBetaSettings {
    int depth = 3;   // plies searched
    int beam = 24;   // turns tried at each node, those that gain the most first
};

// Alpha-beta over the rows every piece still has to go, with a transposition table.
TurnPath alphaBetaTurn(const MatchRecord& record, const AlphaBetaSettings& settings);

}  // namespace referee
