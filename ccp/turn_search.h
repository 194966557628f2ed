// One `go`: the level's choice of turn within the limits given, a quick one kept ready in case
// time runs out or `stop` comes first, and turns that would repeat a position avoided.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "rules/match_game.h"

namespace ccp {

struct SearchLimits {
    int moveTime = -1;         // ms for this move, -1 for none
    int ownTime = -1;          // ms left on the mover's clock, -1 for none
    std::uint64_t nodes = 0;   // work units, 0 for no limit
    int depth = 0;             // 1: one turn ahead only; 0 for no limit
};

struct SearchReport {
    TurnPath path;            // empty when the player has no turn
    int depth = 0;            // 1 for one turn ahead, more for the level's plan
    std::uint64_t nodes = 0;  // work units done
    int score = 0;            // the position after the turn, in hundredths of a step, for the mover
};

// How long a search may take: the move time less a margin for answering, or a share of the clock.
int thinkingTime(const SearchLimits& limits);

// Chooses the mover's turn in `record`'s game. `stop` ends the search at once with the best turn
// known; `progress` hears each turn found on the way, before the last one is given back.
SearchReport searchTurn(const MatchRecord& record, engine::Level level, std::uint32_t seed, const SearchLimits& limits,
                        const std::atomic<bool>& stop, const std::function<void(const SearchReport&)>& progress);

// Every turn of the mover judged one turn ahead, best first, with its value for the mover.
struct JudgedTurn {
    TurnPath path;
    int score = 0;
};
std::vector<JudgedTurn> judgedTurns(const GameState& game);

}  // namespace ccp
