// The board of the template game file, read for the benchmarks (positions, links, starting pieces), and new games on it.
#include "bench/template_board.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/template_file.h"

namespace bench {

// Builds the boards and games the benchmarks start from: a template file is parsed into a full
// board, which can be thinned to chosen branches and turned into a game. The thinning and the new
// game work on copies, so one board read once can serve many set-ups. A template that cannot be
// used ends the process with status 2, so callers get no error to handle.
Board templateBoard(const std::string& path) {
    const std::string file = path.empty() ? testsupport::templatePath() : path;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const testsupport::TemplateFile read = testsupport::parseTemplate(bytes);
    // Reading through buffer iterators sets no end-of-file state on the stream, so a failed stream
    // here means the file did not open.
    if (!in || !read.problems.empty()) {
        std::fprintf(stderr, "cannot read the template %s%s%s\n", file.c_str(), read.problems.empty() ? "" : ": ",
                     read.problems.empty() ? "" : read.problems.front().c_str());
        std::exit(2);
    }
    return read.board;
}

Board boardWithBranches(const Board& full, std::initializer_list<int> branches) {
    Board board = full;
    for (Hole& h : board)
        if (std::find(branches.begin(), branches.end(), h.occupant) == branches.end()) h.occupant = EmptyHole;
    return board;
}

GameState newGame(const Board& board, int players, const RuleSet& rules) {
    GameState game;
    game.board = board;
    game.playerCount = static_cast<std::int16_t>(players);
    game.currentPlayer = 1;
    game.turnState = AwaitSelection;
    game.rules = rules;
    // The owners must be settled first, as the clearing goes by them.
    assignBranches(game.playerCount, game.branchOwners, game.activeFlags, rules);
    clearUnplayedBranches(game.board, game.branchOwners, game.playerCount, rules);
    return game;
}

}  // namespace bench
