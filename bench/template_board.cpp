// The board of the template game file, read for the benchmarks (positions, links, starting pieces), and new games on it.
#include "bench/template_board.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {

Board templateBoard(const std::string& path) {
    const std::string file = path.empty() ? std::string(TRIZELLE_SOURCE_DIR) + "/data/trizel2.ind" : path;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // The header and the current player, the count, then the names, the turn state, the finished
    // list and the winner come before the holes.
    std::getline(in, line);
    std::getline(in, line);
    std::getline(in, line);
    for (int i = std::atoi(line.c_str()) + 3; i > 0; --i) std::getline(in, line);
    Board board{};
    for (int hole = 1; hole <= HoleCount; ++hole) {
        int v[9] = {};
        if (!std::getline(in, line) || !(std::istringstream(line) >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >>
                                        v[6] >> v[7] >> v[8])) {
            std::fprintf(stderr, "cannot read the template %s\n", file.c_str());
            std::exit(2);
        }
        board[hole] = Hole{static_cast<std::int16_t>(v[8]), static_cast<std::int16_t>(v[2]),
                           static_cast<std::int16_t>(v[3]), static_cast<std::int16_t>(v[4]),
                           static_cast<std::int16_t>(v[5]), static_cast<std::int16_t>(v[6]),
                           static_cast<std::int16_t>(v[7]), static_cast<std::int16_t>(v[0]),
                           static_cast<std::int16_t>(v[1])};
    }
    return board;
}

Board boardWithBranches(const Board& full, std::initializer_list<int> branches) {
    Board board = full;
    for (Hole& h : board)
        if (std::find(branches.begin(), branches.end(), h.occupant) == branches.end()) h.occupant = EmptyHole;
    return board;
}

GameState newGame(const Board& board, int players) {
    GameState game;
    game.board = board;
    game.playerCount = static_cast<std::int16_t>(players);
    game.currentPlayer = 1;
    game.turnState = AwaitSelection;
    assignBranches(game.playerCount, game.branchOwners, game.activeFlags);
    return game;
}

}  // namespace bench
