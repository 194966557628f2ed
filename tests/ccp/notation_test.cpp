// The list's board cells and moves read and written for the game's board: both forms of a move,
// and every fault named.
#include <gtest/gtest.h>

#include "ccp/notation.h"
#include "match_players.h"
#include "referee.h"
#include "rules/match_game.h"

namespace {

// One character per hole id, 121 in all: player 0 on ids 0 to 9, 101 empty holes, player 1 on ids
// 111 to 120.
const std::string Start = std::string(10, '0') + std::string(101, '.') + std::string(10, '1');

GameState startGame() {
    std::string fault;
    return *ccp::readCells(Start, 0, referee::board(), referee::ids(), fault);
}

TEST(Cells, StartPositionReadsAsTheTemplatesStart) {
    const GameState game = startGame();
    EXPECT_EQ(game.board, matchStartBoard(referee::board()));
    // The notation counts players from 0 and the game from 1, so player 0 reads as 1 and, below,
    // player 1 as 2.
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(ccp::cellsOf(game.board, referee::ids()), Start);
    std::string fault;
    EXPECT_EQ(ccp::readCells(Start, 1, referee::board(), referee::ids(), fault)->currentPlayer, 2);
}

TEST(Cells, FaultsAreNamed) {
    // Emptying one cell of player 0 and filling an empty one for player 1 keeps the length at 121,
    // so the count of pieces is what fails.
    std::string nineAndEleven = Start;
    nineAndEleven[0] = '.';
    nineAndEleven[50] = '1';
    std::string badChar = Start;
    badChar[7] = 'x';
    std::string badByte = Start;
    // Byte 174 is not printable ASCII, so the fault has to give its number where the 'x' above is
    // quoted as it is.
    badByte[37] = '\xae';
    const struct {
        std::string cells;
        int player;
        const char* fault;
    } cases[] = {
        {Start.substr(0, 120), 0, "120 cells"},
        {Start + ".", 0, "122 cells"},
        {badChar, 0, "cell 7 holds 'x'"},
        {badByte, 0, "cell 37 holds byte 174"},
        {nineAndEleven, 0, "9 pieces of player 0 and 11"},
        {Start, 2, "0 or 1"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a text left by the one before cannot satisfy the search below.
        std::string fault;
        EXPECT_FALSE(ccp::readCells(c.cells, c.player, referee::board(), referee::ids(), fault));
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

// Every turn of the positions of a greedy game's opening, steps, jumps and chains of jumps: the
// whole path reads as itself, its start and end as a turn between them.
TEST(Moves, PathAndEndPointFormsReadAlike) {
    MatchRecord record(startGame(), 0);
    int chains = 0;
    for (int ply = 0; ply < 16; ++ply) {
        const GameState& game = record.game();
        // Built anew for each position, and used both to list the turns and to read their texts
        // back.
        TurnGenerator generator(game.board, RatingListRules);
        std::vector<TurnMove> moves(MaxPlayerTurns);
        const int count = generator.playerTurns(game.board, game.branchOwners, game.currentPlayer, moves.data());
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            const TurnPath path = generator.pathOf(game.board, moves[static_cast<std::size_t>(i)]);
            const std::string whole = ccp::moveText(path, referee::ids());
            const std::string ends =
                std::to_string(referee::ids().id(path.start())) + "-" + std::to_string(referee::ids().id(path.end()));
            std::string fault;
            EXPECT_EQ(ccp::readMove(whole, game, referee::ids(), generator, fault), path) << whole << ": " << fault;
            const std::optional<TurnPath> endPoints = ccp::readMove(ends, game, referee::ids(), generator, fault);
            ASSERT_TRUE(endPoints) << ends << ": " << fault;
            // Only the ends are compared: different chains of jumps can join the same two holes,
            // so the route found may differ from the one written.
            EXPECT_EQ(endPoints->start(), path.start());
            EXPECT_EQ(endPoints->end(), path.end());
            // The length counts holes, start included: a step or a single jump has 2, so anything
            // above is a chain.
            chains += path.length > 2 ? 1 : 0;
        }
        // The ply serves as the seed, so equal gains are settled differently from ply to ply while
        // the game stays the same on every run.
        const TurnPath next = referee::greedyTurn(record, static_cast<std::uint32_t>(ply));
        record.play(TurnMove{next.start(), next.end()});
    }
    // Without at least one chain met on the way, the test would have passed without trying the
    // longer paths.
    EXPECT_GT(chains, 0);
}

TEST(Moves, FaultsAreNamed) {
    const GameState game = startGame();
    TurnGenerator generator(game.board, RatingListRules);
    // Player 0 is to move, with pieces on ids 0 to 9: hole 50 is empty and 115 holds the other
    // side's piece, yet both are "no piece". Ids end at 120, so 121 is no hole, and 0-1 would land
    // on a piece of its own.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"", "hole ids"},          {"3", "start and its end"}, {"3-x", "hole ids"},        {"3--16", "hole ids"},
        {"3-121", "hole ids"},     {"-3-16", "hole ids"},      {"50-51", "no piece"},      {"115-104", "no piece"},
        {"3-60", "no turn"},       {"0-1", "no turn"},         {"3-16-3-16", "no jump"},
    };
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_FALSE(ccp::readMove(c.text, game, referee::ids(), generator, fault)) << c.text;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.text << ": " << fault;
    }
}

}  // namespace
