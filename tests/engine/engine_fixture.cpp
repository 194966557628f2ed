// Games and positions for the engine tests: new games from the template, random play, and the
// rules' own check of a chosen turn.
#include "engine_fixture.h"

#include <random>

#include "rules/move_generation.h"
#include "rules/move_rule.h"
#include "rules/turn_order.h"
#include "tests/support/template_file.h"

namespace engine_test {

// Builds games from the template board, brings them into varied positions by random turns, and
// lets the engine play while each chosen turn is checked against the rules. A computer turn passes
// through the thinker, isLegalTurn, play and advanceTurn in that order; play itself neither checks
// a path nor hands the turn on. All chance comes from the caller's seed or generator, so a failing
// game can be repeated.
GameState newGame(int playerCount, const RuleSet& rules) {
    GameState game;
    game.board = testsupport::templateBoard();
    game.playerCount = static_cast<std::int16_t>(playerCount);
    game.currentPlayer = 1;
    game.turnState = AwaitSelection;
    game.rules = rules;
    assignBranches(game.playerCount, game.branchOwners, game.activeFlags, rules);
    clearUnplayedBranches(game.board, game.branchOwners, game.playerCount, rules);
    return game;
}

// May return after fewer than `turns` turns, when the game ends or the current player has no move.
// The same seed repeats the game with one standard library, but another may map the random numbers
// to moves differently.
GameState randomlyPlayed(int playerCount, int turns, std::uint32_t seed, const RuleSet& rules) {
    GameState game = newGame(playerCount, rules);
    TurnGenerator generator(game.board, rules);
    // playerTurns writes through a bare pointer, so the buffer is given its full size beforehand.
    std::vector<TurnMove> moves(MaxPlayerTurns);
    std::mt19937 random(seed);
    for (int t = 0; t < turns && !game.gameOver; ++t) {
        const int count = generator.playerTurns(game.board, game.branchOwners, game.currentPlayer, moves.data());
        // Must come before the draw: with no moves the range would be 0 to -1, which the
        // distribution does not allow.
        if (count == 0) break;
        const TurnMove m = moves[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, count - 1)(random))];
        movePiece(game.board, m.from, m.to);
        advanceTurn(game);
    }
    return game;
}

::testing::AssertionResult isLegalTurn(const GameState& game, const TurnPath& path) {
    // The length counts holes, the start included, so 2 is the shortest turn: a single hop.
    if (path.length < 2) return ::testing::AssertionFailure() << "no turn (" << path.length << " holes)";
    if (!mayPickUp(game.board, game.branchOwners, path.start(), game.currentPlayer))
        return ::testing::AssertionFailure() << "hole " << path.start() << " holds no piece of player " << game.currentPlayer;
    // The hops are played on a copy, so each is judged with the piece where the previous one left
    // it, and the game itself stays unchanged.
    Board board = game.board;
    for (int i = 1; i < path.length; ++i) {
        const std::int16_t from = path.holes[static_cast<std::size_t>(i - 1)], to = path.holes[static_cast<std::size_t>(i)];
        // The number is checked first, so that a wild value in the path never indexes the board.
        if (!isHoleNumber(to) || board[to].occupant != EmptyHole)
            return ::testing::AssertionFailure() << "hop " << i << " lands on hole " << to << ", not empty";
        // A hop is tried as a jump first and as a step only when it is none. A step passes only in
        // a path of two holes: in a path of three, a step as the first hop fails at hop 1.
        const bool jump = checkMove(board, from, to, InJumpChain, game.rules);
        const bool step = !jump && checkMove(board, from, to, PieceSelected, game.rules);
        if (!jump && !(step && path.length == 2))
            return ::testing::AssertionFailure() << "hop " << i << " from " << from << " to " << to << " is no legal "
                                                 << (step ? "jump (a step must be the whole turn)" : "move");
        movePiece(board, from, to);
    }
    return ::testing::AssertionSuccess();
}

void play(GameState& game, const TurnPath& path) {
    for (int i = 1; i < path.length; ++i)
        movePiece(game.board, path.holes[static_cast<std::size_t>(i - 1)], path.holes[static_cast<std::size_t>(i)]);
}

// Returns the number of turns completed, at most `cap`, which bounds a game that does not end. An
// illegal choice is recorded as a test failure and stops play before it touches the board. Every
// turn draws a fresh seed from `random`, so the generator's starting state settles them all.
int playComputerTurns(GameState& game, const engine::LevelSettings& settings, std::mt19937& random, int cap) {
    int turns = 0;
    while (!game.gameOver && turns < cap) {
        engine::Thinker thinker(game, settings, random());
        while (!thinker.think(1u << 20)) {
        }
        const TurnPath path = thinker.choice();
        const ::testing::AssertionResult legal = isLegalTurn(game, path);
        if (!legal) {
            ADD_FAILURE() << legal.message() << " (turn " << turns << ")";
            return turns;
        }
        play(game, path);
        advanceTurn(game);
        ++turns;
    }
    return turns;
}

engine::LevelSettings quickSettings(int playerCount) {
    engine::LevelSettings settings = engine::settingsFor(engine::Level::Beginner, playerCount);
    settings.oneTurn.chance = 0;
    return settings;
}

// Everything not overridden here follows the engine's Strong settings, so a change to those also
// reaches the tests that use this smaller search.
engine::LevelSettings smallStrongSettings(int playerCount) {
    engine::LevelSettings settings = engine::settingsFor(engine::Level::Strong, playerCount);
    settings.race.width = 20;
    settings.race.budget = 20'000;
    settings.contested.width = 6;
    settings.contested.maxDepth = 4;
    return settings;
}

}  // namespace engine_test
