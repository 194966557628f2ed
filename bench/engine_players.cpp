// The players of the engine benchmark (random, greedy, the engine's levels) and the games they play.
#include "bench/engine_players.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>

#include "bench/template_board.h"
#include "engine/distances.h"
#include "rules/move_generation.h"
#include "rules/move_rule.h"
#include "rules/turn_order.h"

namespace bench {
namespace {

// Plays whole games between agents, each a function from a position and a seed to a turn path.
// playGame and crossAlone start from TheTemplate, ask an agent for a path and replay it through
// playPath, which checks each hop against the rules. pickTurn is the common chooser of the random
// and greedy agents, while the engine's agent runs a Thinker. loadTemplate has to fill TheTemplate
// before a game starts; the games then only read it.
Board TheTemplate{};

// Processor time of the calling thread: the other games running beside do not count.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Picks among the player's turns: `score` rates each, the highest wins, the seed breaks ties.
template <typename Score>
TurnPath pickTurn(const GameState& game, std::uint32_t seed, const Score& score) {
    TurnGenerator generator(game.board, game.rules);
    std::vector<TurnMove> moves(MaxPlayerTurns);
    const int count = generator.playerTurns(game.board, game.branchOwners, game.currentPlayer, moves.data());
    if (count == 0) return {};
    std::mt19937 random(seed);
    TurnMove best{};
    int bestScore = 0, ties = 0;
    for (int i = 0; i < count; ++i) {
        const int s = score(generator, moves[static_cast<std::size_t>(i)]);
        // While ties is 0 nothing is chosen yet, so the first turn is taken even with a negative
        // score. A better score sets ties back to 1. The n-th turn of equal score replaces the
        // best with chance 1/n: the second draws from 0 to 1, the third from 0 to 2, so three
        // equal turns each end with 1/3.
        if (ties == 0 || s > bestScore) {
            bestScore = s, ties = 1, best = moves[static_cast<std::size_t>(i)];
        } else if (s == bestScore && std::uniform_int_distribution<int>(0, ties++)(random) == 0) {
            best = moves[static_cast<std::size_t>(i)];
        }
    }
    // A TurnMove is rated by its two ends alone; the holes between are worked out only for the
    // turn chosen.
    return generator.pathOf(game.board, best);
}

// Finished as the game's rules count it (with anti-blocage, a blocked zone counts).
bool ownPieceHome(const GameState& game, int player) {
    return targetsFilled(game.board, game.branchOwners, static_cast<std::int16_t>(player), game.rules);
}

// Plays the path hop by hop as the rules allow it; a fault ends the benchmark.
void playPath(GameState& game, const TurnPath& path, const std::string& who) {
    const bool ownPiece = path.length >= 2 && mayPickUp(game.board, game.branchOwners, path.start(), game.currentPlayer);
    bool legal = ownPiece;
    for (int i = 1; legal && i < path.length; ++i) {
        const std::int16_t from = path.holes[static_cast<std::size_t>(i - 1)], to = path.holes[static_cast<std::size_t>(i)];
        // A hop that is not a jump passes only when it is the whole path: two holes may be a step
        // or a jump, three or more must be jumps throughout.
        const bool jump = checkMove(game.board, from, to, InJumpChain, game.rules);
        legal = game.board[to].occupant == EmptyHole &&
                (jump || (path.length == 2 && checkMove(game.board, from, to, PieceSelected, game.rules)));
        // The piece moves at once, so the next hop is checked on the board as this one left it.
        if (legal) movePiece(game.board, from, to);
    }
    if (!legal) {
        std::fprintf(stderr, "%s played an illegal turn (player %d, %d holes from %d)\n", who.c_str(),
                     game.currentPlayer, path.length, path.start());
        std::exit(3);
    }
}

}  // namespace

std::string drawBoard(const Board& board) {
    std::map<int, std::map<int, int>> rows;
    for (int hole = 1; hole <= HoleCount; ++hole) rows[board[hole].y][board[hole].x] = hole;
    std::string text;
    for (const auto& [y, row] : rows) {
        std::string line(27, ' ');
        for (const auto& [x, hole] : row) {
            // Maps x to one of 27 columns, 25 units apart: x = 12 gives column 0, 37 gives 1, 662
            // gives 26. Values beyond are clamped to stay inside the line.
            const auto column = static_cast<std::size_t>(std::clamp((x - 12) / 25, 0, 26));
            line[column] = board[hole].occupant == EmptyHole ? '.' : static_cast<char>('0' + board[hole].occupant % 10);
        }
        text += line + "\n";
    }
    return text;
}

void loadTemplate() { TheTemplate = templateBoard(); }

Agent randomAgent() {
    return {"random", [](const GameState& game, std::uint32_t seed) {
                std::mt19937 random(seed);
                // Gives every turn a random 16-bit score, so the highest score is a random pick;
                // pickTurn settles equal scores with its own generator, started from the same
                // seed.
                return pickTurn(game, seed, [&](const TurnGenerator&, TurnMove) {
                    return static_cast<int>(random() & 0xffff);
                });
            }};
}

Agent greedyAgent() {
    return {"greedy", [](const GameState& game, std::uint32_t seed) {
                TurnGenerator tablesOf(game.board);
                const engine::Distances distances(game.board, tablesOf.tables());
                return pickTurn(game, seed, [&](const TurnGenerator&, TurnMove m) {
                    const int branch = game.board[m.from].occupant;
                    // Steps gained by the turn: from distance 9 to distance 6 scores 3. A retreat
                    // scores below 0 and is still played when nothing better exists.
                    return distances(branch, m.from) - distances(branch, m.to);
                });
            }};
}

Agent engineAgent(engine::Level level, const PlanSizes& sizes) {
    return {levelName(level),
            [=](const GameState& game, std::uint32_t seed) {
                engine::LevelSettings settings = engine::settingsFor(level, game.playerCount);
                if (sizes.width > 0) settings.contested.width = sizes.width;
                if (sizes.depth > 0) settings.contested.maxDepth = sizes.depth;
                if (sizes.futures > 0) settings.contested.futures = sizes.futures;
                if (sizes.rival >= 0) settings.contested.rival = sizes.rival;
                engine::Thinker thinker(game, settings, seed);
                // Thinks in slices until think returns true; only then is the choice read.
                while (!thinker.think(1u << 20)) {
                }
                return thinker.choice();
            },
            true};
}

const char* levelName(engine::Level level) {
    switch (level) {
        case engine::Level::Beginner: return "débutant";
        case engine::Level::Medium: return "moyen";
        case engine::Level::Strong: return "fort";
    }
    return "?";
}

GameRecord playGame(int players, const std::vector<Agent>& agents, std::uint32_t seed, bool toFirstFinish,
                    const RuleSet& rules) {
    GameRecord record;
    GameState game = newGame(TheTemplate, players, rules);
    std::mt19937 random(seed);
    // A random player takes very long to clear the way; the others are done well before.
    const bool withRandom = std::any_of(agents.begin(), agents.end(), [](const Agent& a) { return a.name == "random"; });
    // Counts the turns of all seats together: 800 for two players without a random one, 18000 for
    // six with one.
    const int cap = (withRandom ? 3000 : 400) * players;
    record.finishedAfter.assign(static_cast<std::size_t>(players), 0);
    std::vector<int> taken(static_cast<std::size_t>(players), 0);
    while (!game.gameOver && record.turns < cap) {
        const Agent& agent = agents[static_cast<std::size_t>(game.currentPlayer - 1)];
        // Drawn once per turn whichever agent plays, so turn n gets the same seed for a given game
        // seed.
        const std::uint32_t turnSeed = random();
        const double start = threadMs();
        const TurnPath path = agent.choose(game, turnSeed);
        if (agent.timed) record.thinkingMs[agent.name].push_back(threadMs() - start);
        // An empty path is a pass: the board stays as it is, but the turn still counts in `taken`
        // and `turns`.
        if (!path.empty()) playPath(game, path, agent.name);
        // Has to be read before advanceTurn, which hands the turn on.
        const auto seat = static_cast<std::size_t>(game.currentPlayer - 1);
        ++taken[seat];
        if (record.finishedAfter[seat] == 0 && ownPieceHome(game, game.currentPlayer)) record.finishedAfter[seat] = taken[seat];
        advanceTurn(game);
        ++record.turns;
        if (toFirstFinish && game.winner != 0) break;
    }
    record.firstFinisher = game.winner;
    record.gameOver = game.gameOver;
    for (int player = 1; player <= players; ++player) {
        int out = 0;
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const int branch = game.board[hole].occupant;
            // Holes base + 1 to base + ZoneSize are the branch's target zone. The holds test comes
            // first, so that only an occupant it accepts is used as an index.
            if (BranchOwners::holds(branch) && game.branchOwners[branch] == player &&
                !(hole > TargetZoneBase[branch] && hole <= TargetZoneBase[branch] + ZoneSize))
                ++out;
        }
        record.piecesOut.push_back(out);
    }
    // A game that ends exactly on the last turn allowed is drawn too.
    if (record.turns >= cap) record.finalBoard = drawBoard(game.board);
    return record;
}

std::pair<int, std::vector<double>> crossAlone(const Agent& agent, std::uint32_t seed, const RuleSet& rules) {
    GameState game = newGame(boardWithBranches(TheTemplate, {1}), 6, rules);
    std::mt19937 random(seed);
    std::vector<double> times;
    int moves = 0;
    // advanceTurn is not called in this loop, so the current player stays the one newGame set and
    // takes every turn.
    while (!ownPieceHome(game, 1) && moves < 200) {
        const double start = threadMs();
        const TurnPath path = agent.choose(game, random());
        // Recorded before the test for an empty path, so a run that stops there holds one time
        // more than its moves: 30 moves, 31 times.
        times.push_back(threadMs() - start);
        if (path.empty()) break;
        playPath(game, path, agent.name);
        ++moves;
    }
    return {moves, times};
}

}  // namespace bench
