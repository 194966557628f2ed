// The players of the engine benchmark (random, greedy, the engine's levels) and the games they play.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/levels.h"
#include "rules/game_state.h"

namespace bench {

struct Agent {
    std::string name;
    std::function<TurnPath(const GameState&, std::uint32_t seed)> choose;
    bool timed = false;  // its thinking time is recorded
};

Agent randomAgent();
// The turn that gains the most steps toward the piece's target zone; the seed breaks ties.
Agent greedyAgent();
// What replaces the level's own plan while others may get in the way: a width, depth or count of
// futures above 0, a rival's share from 0.
struct PlanSizes {
    int width = 0, depth = 0, futures = 0, rival = -1;
};
// A level of the engine.
Agent engineAgent(engine::Level level, const PlanSizes& sizes = {});
const char* levelName(engine::Level level);

struct GameRecord {
    int turns = 0;
    int firstFinisher = 0;  // 0 when nobody finished
    bool gameOver = false;
    bool heroWon = false;
    std::vector<int> piecesOut;  // per player, pieces not yet on their target zone at the end
    std::vector<int> finishedAfter;  // per player, the turns it had taken when it finished (0: not finished)
    std::string finalBoard;  // drawn in text when the game reached the cap of turns
    std::map<std::string, std::vector<double>> thinkingMs;
};

// The board in text, one line per row: a branch number on each piece, a dot on each empty hole.
std::string drawBoard(const Board& board);

// Reads the template once, before any game.
void loadTemplate();

// A game from the template under `rules` with one agent per seat, every turn checked with the
// rules; it ends at the first finish (`toFirstFinish`) or when the game is over, or after a cap
// of turns.
GameRecord playGame(int players, const std::vector<Agent>& agents, std::uint32_t seed, bool toFirstFinish,
                    const RuleSet& rules = DefaultRules);

// Branch 1 alone on the board: the turns its player takes to fill the target zone (capped), and
// the thinking time of each.
std::pair<int, std::vector<double>> crossAlone(const Agent& agent, std::uint32_t seed, const RuleSet& rules = DefaultRules);

}  // namespace bench
