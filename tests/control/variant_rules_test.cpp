// Whole games under the rules a player may choose, through the scripted program: the options,
// clicks judged by the chosen rules, the hints they allow, the finish they count, computers
// playing to the victory line, and a saved game that loads only under its own rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/game.h"
#include "platform/headless/headless.h"
#include "rules/move_generation.h"
#include "scenario.h"
#include "screen/player_aids.h"
#include "tests/support/template_file.h"

namespace {

using scenario::GameFile;
using scenario::holeClick;
using scenario::menuClick;

const std::vector<std::string> EveryRule{"--saut-court", "--verrouillee", "--antiblocage", "--une-branche"};

// A two-player game to load: the given pieces alone on the board, player 1 (branches 1 to 3) to move.
GameFile boardWith(const std::vector<std::pair<int, int>>& pieces, const std::string& rulesWord) {
    GameFile file = GameFile::templateFile();
    if (!rulesWord.empty()) file.header += " rules=" + rulesWord;
    file.names = {"P1", "P2"};
    file.finished = {3, 4, 5, 6};
    for (auto& hole : file.holes) hole.occupant = -1;
    for (const auto& [hole, branch] : pieces) file.hole(hole).occupant = branch;
    return file;
}

int pieceCount() {
    int count = 0;
    for (int hole = 1; hole <= HoleCount; ++hole) count += game.board[hole].occupant != EmptyHole;
    return count;
}

class VariantClicks : public ::testing::Test {
protected:
    scenario::GameFolder folder;
};

// 47 48 49 50 117 ... is the row above branch 1's target zone: 47 over 49 to 117 is a long jump,
// 47 over 48 to 49 a short one.
TEST_F(VariantClicks, ShortJumpsRefuseTheLongJumpAndHintOnlyTheShortOnes) {
    for (const bool shortJumps : {false, true}) {
        boardWith({{47, 1}, {49, 4}, {1, 4}}, shortJumps ? "short" : "").writeTo("J.IND");
        std::vector<std::string> options{"--hints"};
        if (shortJumps) options.push_back("--saut-court");
        ASSERT_EQ(scenario::play(scenario::loadGameNamed("J.IND") + holeClick(47) + holeClick(117), options), 0);
        EXPECT_EQ(game.board[117].occupant, shortJumps ? EmptyHole : 1);
        EXPECT_EQ(game.board[47].occupant, shortJumps ? 1 : EmptyHole);

        ASSERT_EQ(scenario::play(scenario::loadGameNamed("J.IND") + holeClick(47), options), 0);
        const std::vector<std::int16_t> hinted = hintedHoles();
        EXPECT_EQ(hinted, reachableHoles(game.board, 47, PieceSelected, game.rules));
        EXPECT_EQ(std::count(hinted.begin(), hinted.end(), 117), shortJumps ? 0 : 1);
        EXPECT_EQ(std::count(hinted.begin(), hinted.end(), 48), 1);
    }
}

TEST_F(VariantClicks, ALockedPieceStaysOnItsTargetZone) {
    for (const bool locked : {false, true}) {
        boardWith({{31, 1}, {1, 4}}, locked ? "lock" : "").writeTo("L.IND");
        std::vector<std::string> options;
        if (locked) options.push_back("--verrouillee");
        // 31 is on branch 1's target zone, 117 the hole up and left of it.
        ASSERT_EQ(scenario::play(scenario::loadGameNamed("L.IND") + holeClick(31) + holeClick(117), options), 0);
        EXPECT_EQ(game.board[31].occupant, locked ? 1 : EmptyHole);
        EXPECT_EQ(game.currentPlayer, locked ? 1 : 2);
    }
}

// Player 1 has 29 pieces home, player 2's piece on hole 34 of branch 1's zone, and steps the last
// piece in from 117 to 31: anti-blocage ends the game there.
TEST_F(VariantClicks, AntiBlockingFinishesThePlayerWhoseZoneIsFullWithABlocker) {
    for (const bool antiBlock : {false, true}) {
        std::vector<std::pair<int, int>> pieces{{117, 1}, {34, 4}};
        for (int hole = 32; hole <= 40; ++hole)
            if (hole != 34) pieces.push_back({hole, 1});
        for (int i = 1; i <= 10; ++i) {
            pieces.push_back({20 + i, 2});
            pieces.push_back({10 + i, 3});
        }
        for (int hole = 1; hole <= 9; ++hole) pieces.push_back({hole, 5});
        boardWith(pieces, antiBlock ? "antiblock" : "").writeTo("B.IND");
        std::vector<std::string> options;
        if (antiBlock) options.push_back("--antiblocage");
        ASSERT_EQ(scenario::play(scenario::loadGameNamed("B.IND") + holeClick(117) + holeClick(31) + "wait 500\n", options),
                  0);
        EXPECT_EQ(game.gameOver, antiBlock);
        EXPECT_EQ(game.winner, antiBlock ? 1 : 0);
        EXPECT_EQ(scenario::victoryLineShows(scenario::capture(), "P1"), antiBlock);
    }
}

TEST_F(VariantClicks, OneBranchAPlayerLeavesTheOtherBranchesOut) {
    ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("P1", "P2") + "wait 100\n", {"--une-branche"}), 0);
    EXPECT_EQ(pieceCount(), 20);
    EXPECT_EQ(game.branchOwners.items, (std::array<std::int16_t, 6>{1, NoOwner, NoOwner, 2, NoOwner, NoOwner}));
    // Three players are three players as always.
    ASSERT_EQ(scenario::play("menu 1\nclick 285 205\ntype A\nkey down\ntype B\nkey down\ntype C\nclick 315 347\nclick 315 347\n"
                             "wait 100\n",
                             {"--une-branche"}),
              0);
    EXPECT_EQ(pieceCount(), 60);
}

// A variant game saved, then loaded by the game started with the same options, and by the game
// of its own rules, which refuses it with a report.
TEST_F(VariantClicks, ASavedVariantGameLoadsOnlyUnderItsRules) {
    const scenario::GameFile opening = GameFile::templateFile();
    // Hole 7, on the front row of the top point, steps down and left onto the centre.
    const int from = 7, to = opening.hole(7).links[5];
    const std::string save = menuClick(2) + "type v.ind\nclick 265 347\n";
    ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("P1", "P2") + holeClick(from) + holeClick(to) + save, EveryRule), 0);
    const Board saved = game.board;
    const std::string text = testsupport::readFile("V.IND");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "*Ne pas modifier* rules=short,lock,antiblock,onebranch");

    ASSERT_EQ(scenario::play(scenario::loadGameNamed("V.IND") + "wait 100\n", EveryRule), 0);
    EXPECT_EQ(game.board, saved);
    EXPECT_EQ(game.currentPlayer, 2);

    for (const std::vector<std::string>& others : {std::vector<std::string>{}, std::vector<std::string>{"--saut-court"}}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(scenario::play(scenario::loadGameNamed("V.IND") + "wait 100\n", others), 1);
        const std::string report = testing::internal::GetCapturedStdout();
        EXPECT_NE(report.find("V.IND : partie jouée avec sauts courts, zone verrouillée, anti-blocage, une branche"),
                  std::string::npos)
            << report;
    }

    // A game of the original rules saved as always, which the variant game refuses in turn.
    ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("P1", "P2") + holeClick(from) + holeClick(to) +
                             menuClick(2) + "type o.ind\nclick 265 347\n"),
              0);
    EXPECT_EQ(testsupport::readFile("O.IND").substr(0, 19), "*Ne pas modifier*\r\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(scenario::play(scenario::loadGameNamed("O.IND") + "wait 100\n", {"--saut-court"}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "O.IND : partie jouée avec les règles d'origine, et non avec sauts courts\n");
}

// Computers in every seat play to the victory line under each rule set the options give.
struct ComputerGame {
    const char* name;
    int countButton;  // 0 to 3 for 2, 3, 4 and 6 players
    int players;
    std::vector<std::string> options;
    RuleSet rules;
};

void PrintTo(const ComputerGame& g, std::ostream* os) { *os << g.name; }

class ComputersUnderRules : public ::testing::TestWithParam<ComputerGame> {};

TEST_P(ComputersUnderRules, PlayToTheVictoryLine) {
    const ComputerGame& g = GetParam();
    scenario::GameFolder folder;
    std::string script = "menu 1\nclick " + std::to_string(225 + 60 * g.countButton) + " 205\n";
    for (int player = 1; player <= g.players; ++player) script += "type Ordinateur 1\nkey down\n";
    script += "click 315 347\nclick 315 347\nwait 600000\n";
    std::vector<std::string> arguments{"1"};
    arguments.insert(arguments.end(), g.options.begin(), g.options.end());
    ASSERT_EQ(scenario::play(script, arguments), 0);
    EXPECT_EQ(game.rules, g.rules);
    EXPECT_TRUE(game.gameOver);
    EXPECT_TRUE(PlayerNames::holds(game.winner));
    EXPECT_TRUE(scenario::victoryLineShows(scenario::capture(), "Ordinateur 1"));
}

INSTANTIATE_TEST_SUITE_P(
    Games, ComputersUnderRules,
    ::testing::Values(ComputerGame{"ShortJumps", 0, 2, {"--saut-court"}, RuleSet{JumpReach::Short}},
                      ComputerGame{"LockedGoals", 0, 2, {"--verrouillee"}, RuleSet{JumpReach::LongSymmetric, true}},
                      ComputerGame{"AntiBlock", 0, 2, {"--antiblocage"}, RuleSet{JumpReach::LongSymmetric, false, true}},
                      ComputerGame{"OneBranch", 0, 2, {"--une-branche"},
                                   RuleSet{JumpReach::LongSymmetric, false, false, TwoPlayerBranches::One}},
                      ComputerGame{"RatingList", 0, 2, EveryRule, RatingListRules},
                      ComputerGame{"ThreePlayersEveryRule", 1, 3, EveryRule, RatingListRules}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
