// A game of other rules than the game's own in its file: the first line names them, the rest is
// the file as always; a load under other rules is refused with a report, both ways round.
#include <gtest/gtest.h>

#include "files/game_file.h"
#include "files/game_file_check.h"
#include "files/game_file_header.h"
#include "files/files_test_support.h"
#include "platform/headless/headless.h"
#include "tests/support/template_file.h"

using namespace filestest;

namespace {

constexpr RuleSet ShortJumps{JumpReach::Short};

TEST(HeaderLine, IsTheHeaderAloneForTheGamesOwnRules) {
    EXPECT_EQ(headerLine(DefaultRules), "*Ne pas modifier*");
    EXPECT_EQ(headerLine(ShortJumps), "*Ne pas modifier* rules=short");
    EXPECT_EQ(headerLine(RatingListRules), "*Ne pas modifier* rules=short,lock,antiblock,onebranch");
    for (const RuleSet& rules : KnownRuleSets) EXPECT_EQ(headerRules(headerLine(rules)), rules) << headerLine(rules);
}

TEST(HeaderRules, RefuseEveryOtherLine) {
    for (const char* line : {"*Ne pas modifier* rules=", "*Ne pas modifier* rules=long", "*Ne pas modifier* rules=short,short",
                             "*Ne pas modifier*rules=short", "*Ne pas modifier*  rules=short", "*Ne pas modifier* règles=short",
                             "*Ne pas modifier* rules=short ", "*ne pas modifier* rules=short", "rules=short", ""})
        EXPECT_EQ(headerRules(line), std::nullopt) << '"' << line << '"';
}

// The variant file is the file of the game's own rules but for its first line.
TEST(SavedVariantGame, DiffersFromTheDefaultFileOnlyInItsFirstLine) {
    StoredGame game = sampleGame(3);
    const std::string original = gameFileText(game);
    EXPECT_EQ(original, joinLines(fileLines(game)));  // the game's own rules: the file as always
    game.rules = RatingListRules;
    const std::string variant = gameFileText(game);
    const std::string header = "*Ne pas modifier*\r\n";
    ASSERT_EQ(original.substr(0, header.size()), header);
    EXPECT_EQ(variant, "*Ne pas modifier* rules=short,lock,antiblock,onebranch\r\n" + original.substr(header.size()));
}

struct LoadCase {
    const char* name;
    RuleSet fileRules;
    RuleSet gameRules;
    bool loads;
    const char* report;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadUnderRules : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadUnderRules, LoadsOnlyAGameOfTheGamesOwnRules) {
    const LoadCase& c = GetParam();
    StoredGame saved = sampleGame(2);
    saved.rules = c.fileRules;
    TempDir dir;
    const std::string name = dir / "R.IND";
    writeFile(name, gameFileText(saved));
    GameState loaded;
    loaded.rules = c.gameRules;
    loaded.playerNames[1] = std::string("avant");
    const Outcome outcome = load(name, loaded);
    if (c.loads) {
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.output, "");
        expectLoaded(loaded, saved);
        EXPECT_EQ(loaded.rules, c.gameRules);
    } else {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.output, name + c.report + "\n");
        // Nothing read, nothing changed; the screen is closed, as for a file without its header.
        EXPECT_EQ(loaded.playerNames[1].str(), "avant");
        EXPECT_FALSE(headless::surfaceOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadUnderRules,
    testing::Values(LoadCase{"TheGamesOwnRulesBothWays", DefaultRules, DefaultRules, true, ""},
                    LoadCase{"TheSameVariant", RatingListRules, RatingListRules, true, ""},
                    LoadCase{"AVariantFileInTheGameOfItsOwnRules", ShortJumps, DefaultRules, false,
                             " : partie jouée avec sauts courts, et non avec les règles d'origine"},
                    LoadCase{"AnOriginalFileInAVariantGame", DefaultRules, RatingListRules, false,
                             " : partie jouée avec les règles d'origine, et non avec sauts courts, zone verrouillée, "
                             "anti-blocage, une branche"},
                    LoadCase{"AnotherVariant", ShortJumps, RuleSet{JumpReach::LongSymmetric, true}, false,
                             " : partie jouée avec sauts courts, et non avec zone verrouillée"}),
    [](const auto& info) { return std::string(info.param.name); });

// One branch a player: the saved game's owners are derived under its rules.
TEST(OneBranchFile, GivesTheOwnersOfOneBranchAPlayer) {
    StoredGame saved = sampleGame(2);
    saved.rules = RuleSet{JumpReach::LongSymmetric, false, false, TwoPlayerBranches::One};
    TempDir dir;
    writeFile(dir / "B.IND", gameFileText(saved));
    GameState loaded;
    loaded.rules = saved.rules;
    ASSERT_EQ(load(dir / "B.IND", loaded).status, 0);
    EXPECT_EQ(loaded.branchOwners.items, (std::array<std::int16_t, 6>{1, NoOwner, NoOwner, 2, NoOwner, NoOwner}));
    StoredGame quiet;
    ASSERT_EQ(readGameQuietly(FileName(dir / "B.IND"), quiet), 0);
    EXPECT_EQ(quiet.rules, saved.rules);
    EXPECT_EQ(quiet.branchOwners, loaded.branchOwners);
    EXPECT_EQ(savedGameFault(FileName(dir / "B.IND")), 0);
}

// A new game starts from the template of the game's own rules under whatever rules are chosen;
// with one branch a player the other branches' pieces are left out.
TEST(NewGameUnderRules, StartsFromTheTemplateWithoutTheUnplayedBranches) {
    for (const RuleSet& rules : {DefaultRules, RatingListRules}) {
        GameState game;
        game.rules = rules;
        const Outcome outcome = load(testsupport::templatePath(), game, true, "wait 50\nclick 315 347\nwait 50\nclick 315 347\n");
        ASSERT_EQ(outcome.status, 0);
        int pieces = 0;
        for (int hole = 1; hole <= HoleCount; ++hole) pieces += game.board[hole].occupant != EmptyHole;
        EXPECT_EQ(pieces, rules == DefaultRules ? 60 : 20);
        EXPECT_EQ(game.rules, rules);
    }
}

}  // namespace
