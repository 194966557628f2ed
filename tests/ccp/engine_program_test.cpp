// trizelle-engine run as a process by our referee: the conversation, whole games in which every
// answer is legal, `stop` during a search, and bad input answered in words, never by a crash.
#include <gtest/gtest.h>

#include <chrono>

#include "ccp/notation.h"
#include "rules/move_rule.h"
#include "match_players.h"
#include "referee.h"

namespace {

using namespace std::chrono_literals;
using referee::EngineProcess;

const std::string Start = std::string(10, '0') + std::string(101, '.') + std::string(10, '1');

bool anyBeginsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(EngineProgram, IntroducesItselfAndItsOptions) {
    EngineProcess engine(TRIZELLE_ENGINE);
    engine.send("ccp");
    const auto lines = engine.readUntil("ccpok", 5s);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(anyBeginsWith(*lines, "id name "));
    EXPECT_TRUE(anyBeginsWith(*lines, "id author "));
    EXPECT_TRUE(anyBeginsWith(*lines, "option name Level type spin"));
    EXPECT_TRUE(anyBeginsWith(*lines, "option name Seed type spin"));
    engine.send("isready");
    EXPECT_TRUE(engine.readUntil("readyok", 5s));
    engine.send("quit");
    EXPECT_EQ(engine.exited(5s), 0);
}

TEST(EngineProgram, AnswersWithThePathAndItsInfo) {
    EngineProcess engine(TRIZELLE_ENGINE);
    engine.send("position startpos");
    engine.send("go depth 1");
    const auto lines = engine.readUntil("bestmove ", 10s);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(anyBeginsWith(*lines, "info depth 1 nodes "));
    const std::string move = lines->back().substr(9);
    std::string fault;
    const GameState game = *ccp::readCells(Start, 0, referee::board(), referee::ids(), fault);
    TurnGenerator generator(game.board, RatingListRules);
    EXPECT_TRUE(ccp::readMove(move, game, referee::ids(), generator, fault)) << move << ": " << fault;
    // The principal line ends with the move given.
    EXPECT_NE(lines->at(lines->size() - 2).find(" pv " + move), std::string::npos) << lines->at(lines->size() - 2);
    // The start is the same position given in cells, and the one searched before any is given.
    for (const std::string& position : {"position cells " + Start + " player 0 ply 0", std::string()}) {
        EngineProcess fresh(TRIZELLE_ENGINE);
        if (!position.empty()) fresh.send(position);
        fresh.send("go depth 1");
        const auto again = fresh.readUntil("bestmove ", 10s);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->back(), lines->back()) << position;
    }
}

TEST(EngineProgram, AnalysisListsTheBestTurns) {
    EngineProcess engine(TRIZELLE_ENGINE);
    engine.send("position startpos");
    engine.send("analyze topk 3");
    const auto line = engine.readLine(10s);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->rfind("analysis {\"value\":", 0), 0u) << *line;
    EXPECT_EQ(std::count(line->begin(), line->end(), '{'), 4) << *line;
    EXPECT_NE(line->find("\"policy\":"), std::string::npos);
}

TEST(EngineProgram, StopEndsALongSearchAtOnce) {
    EngineProcess engine(TRIZELLE_ENGINE);
    engine.send("position startpos");
    engine.send("go movetime 600000");
    std::this_thread::sleep_for(100ms);
    const auto asked = std::chrono::steady_clock::now();
    engine.send("stop");
    const auto lines = engine.readUntil("bestmove ", 5s);
    ASSERT_TRUE(lines);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
    EXPECT_NE(lines->back(), "bestmove none");
    engine.send("isready");
    EXPECT_TRUE(engine.readUntil("readyok", 5s));
}

TEST(EngineProgram, BadInputIsNamedAndTheProgramGoesOn) {
    std::string nineOfOne = Start;
    nineOfOne[120] = '.';
    const struct {
        std::string line;
        const char* fault;
    } cases[] = {
        {"hello world", "unknown command 'hello'"},
        {"position cells " + Start.substr(3) + " player 0 ply 0", "118 cells"},
        {"position cells " + nineOfOne + " player 0 ply 0", "not ten each"},
        {"position cells " + Start + " player 7 ply 0", "player is 0 or 1"},
        {"position cells " + Start + " player 0 ply -1", "player is 0 or 1"},
        {"position cells " + Start, "a position is"},
        {"setoption name Level value 9", "takes no value"},
        {"setoption name Colour value 1", "no option named"},
        {"analyze topk 0", "analyze is"},
        {std::string(2'000'000, 'x'), "more than 65536 bytes"},
        {"go movetime", "needs a count"},
        {std::string("\x01\xff\x7f", 3), "unknown command '\?\?\?'"},
    };
    EngineProcess engine(TRIZELLE_ENGINE);
    for (const auto& c : cases) {
        engine.send(c.line);
        engine.send("isready");
        const auto lines = engine.readUntil("readyok", 10s);
        ASSERT_TRUE(lines) << c.fault;
        bool named = false;
        for (const std::string& line : *lines) named = named || (line.rfind("info string", 0) == 0 && line.find(c.fault) != std::string::npos);
        EXPECT_TRUE(named) << "no 'info string ... " << c.fault << "' among " << lines->size() << " lines";
    }
    // A go after a refused position says so and gives no move.
    engine.send("position cells " + nineOfOne + " player 0 ply 0");
    engine.send("go movetime 100");
    const auto refused = engine.readUntil("bestmove ", 5s);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->back(), "bestmove none");
    EXPECT_TRUE(anyBeginsWith(*refused, "info string no position"));
    engine.send("quit");
    EXPECT_EQ(engine.exited(5s), 0);
}

// The move the program gives at `position` (depth 1: its best turn one ahead), as a turn.
TurnMove answerAt(EngineProcess& engine, const GameState& game, int ply) {
    engine.send("position cells " + ccp::cellsOf(game.board, referee::ids()) + " player " +
                std::to_string(game.currentPlayer - 1) + " ply " + std::to_string(ply));
    engine.send("go depth 1");
    const auto lines = engine.readUntil("bestmove ", 10s);
    if (!lines) return {};
    std::string fault;
    TurnGenerator generator(game.board, RatingListRules);
    const std::optional<TurnPath> path = ccp::readMove(lines->back().substr(9), game, referee::ids(), generator, fault);
    return path ? TurnMove{path->start(), path->end()} : TurnMove{};
}

// The referee's game goes round: the program's move, a step of the opponent's, both taken back.
// The program has seen the start twice then, and its first choice would bring back a position a
// second time: it plays another turn, which a program given the same position alone does not.
TEST(EngineProgram, SteersClearOfRepeatingTheGamesPositions) {
    std::string fault;
    const GameState start = *ccp::readCells(Start, 0, referee::board(), referee::ids(), fault);
    EngineProcess engine(TRIZELLE_ENGINE);
    const TurnMove first = answerAt(engine, start, 0);
    ASSERT_NE(first, TurnMove{});
    GameState game = start;
    movePiece(game.board, first.from, first.to);
    game.currentPlayer = 2;
    TurnGenerator generator(game.board, RatingListRules);
    std::vector<TurnMove> moves(MaxPlayerTurns);
    const int count = generator.playerTurns(game.board, game.branchOwners, 2, moves.data());
    TurnMove step{};
    for (int i = 0; i < count && step == TurnMove{}; ++i)
        if (checkMove(game.board, moves[static_cast<std::size_t>(i)].from, moves[static_cast<std::size_t>(i)].to, PieceSelected,
                      RatingListRules) && generator.pathOf(game.board, moves[static_cast<std::size_t>(i)]).length == 2)
            step = moves[static_cast<std::size_t>(i)];
    ASSERT_NE(step, TurnMove{});
    movePiece(game.board, step.from, step.to);
    game.currentPlayer = 1;
    answerAt(engine, game, 2);  // its answer is not played: the referee's game goes back
    ASSERT_FALSE(generator.pathOf(game.board, TurnMove{first.to, first.from}).empty());
    movePiece(game.board, first.to, first.from);
    movePiece(game.board, step.to, step.from);
    ASSERT_EQ(game.board, start.board);
    const TurnMove again = answerAt(engine, game, 4);
    EXPECT_NE(again, TurnMove{});
    EXPECT_NE(again, first) << "the program went the same way a third time round";
    EngineProcess fresh(TRIZELLE_ENGINE);
    EXPECT_EQ(answerAt(fresh, game, 4), first);
}

// Whole games through the referee, the program against our greedy player, in both seats; the
// level and seed set by option. Every answer must be a legal turn given in time: the program's
// whole paths, and the greedy player's starts and ends alone.
TEST(EngineProgram, PlaysWholeGamesLegally) {
    for (const int level : {1, 3}) {
        for (const int seat : {1, 2}) {
            referee::ProcessSeat program(TRIZELLE_ENGINE, 150,
                                         {"setoption name Level value " + std::to_string(level), "setoption name Seed value 5"});
            referee::FunctionSeat greedy([](const MatchRecord& r) { return referee::greedyTurn(r, 3); }, true);
            std::string fault;
            const GameState start = *ccp::readCells(Start, 0, referee::board(), referee::ids(), fault);
            const referee::GameResult result =
                seat == 1 ? referee::playGame(program, greedy, start, 0) : referee::playGame(greedy, program, start, 0);
            EXPECT_EQ(result.faulty, 0) << "level " << level << ", seat " << seat << ": " << result.reason;
            EXPECT_NE(result.result, MatchResult::Playing);
            EXPECT_GT(result.plies, 20) << result.reason;
            const MatchResult programWins = seat == 1 ? MatchResult::FirstWins : MatchResult::SecondWins;
            EXPECT_EQ(result.result, programWins) << "level " << level << ", seat " << seat << ": " << result.reason
                                                  << " after " << result.plies << " plies";
        }
    }
}

}  // namespace
