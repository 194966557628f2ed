// A hint on request (--conseil): the middle button at a person's turn marks the start and the end
// of the turn the strongest level chooses, erased as the hints are, and plays nothing.
#include <gtest/gtest.h>

#include <vector>

#include "control/game.h"
#include "engine/engine.h"
#include "opening.h"
#include "platform/machine.h"
#include "scenario.h"
#include "screen/player_aids.h"

namespace {

using scenario::holeClick;
using scenario::Picture;

class Advice : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::string start = scenario::newTwoPlayerGame("Alice", "Bob");
    std::string ask = holeClick(o.stepTo, 4) + "wait 100\n";

    // The turn a computer seat at the strongest level chooses here: the seed drawn as the computer
    // draws it, from the generator as a run of the scripted machine starts it.
    TurnPath strongChoice() {
        EXPECT_EQ(scenario::play(start), 0);
        const GameState opening = game;
        platform::seedRandom(0);
        const std::uint32_t high = platform::randomBelow(0xFFFF);
        const std::uint32_t seed = (high << 16) | platform::randomBelow(0xFFFF);
        return engine::chooseTurn(opening, engine::Level::Strong, seed);
    }
};

// Pixels of the two pictures that differ, as (x, y).
std::vector<std::pair<int, int>> differences(const Picture& a, const Picture& b) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (a.at(x, y) != b.at(x, y)) found.emplace_back(x, y);
    return found;
}

TEST_F(Advice, MarksTheStartAndTheEndOfTheStrongLevelsChoice) {
    const TurnPath choice = strongChoice();
    ASSERT_FALSE(choice.empty());
    ASSERT_EQ(scenario::play(start + ask), 0);
    const Picture without = scenario::capture();
    ASSERT_EQ(scenario::play(start + ask, {"--conseil"}), 0);
    const Picture with = scenario::capture();
    EXPECT_EQ(hintedHoles(), (std::vector<std::int16_t>{choice.start(), choice.end()}));
    // Nothing was played: the first player still waits with the opening's pieces.
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    for (int h = 1; h <= HoleCount; ++h) EXPECT_EQ(game.board[h].occupant, o.board.hole(h).occupant) << h;
    // Every pixel changed is a hint mark's, beside one of the two holes' squares.
    const std::vector<std::pair<int, int>> changed = differences(without, with);
    ASSERT_FALSE(changed.empty());
    for (const auto& [x, y] : changed) {
        EXPECT_EQ(with.at(x, y), HintMarkColour);
        bool near = false;
        for (const std::int16_t hole : {choice.start(), choice.end()}) {
            const int cx = o.board.hole(hole).x + 7, cy = o.board.hole(hole).y + 8;
            near = near || (std::abs(x - cx) <= 11 && std::abs(y - cy) <= 11);
        }
        EXPECT_TRUE(near) << x << "," << y;
    }
}

TEST_F(Advice, TheNextClickLeavesNoPixelOfIt) {
    const std::string pickUp = holeClick(o.stepFrom) + "wait 100\n";
    ASSERT_EQ(scenario::play(start + ask + pickUp), 0);
    const Picture without = scenario::capture();
    ASSERT_EQ(scenario::play(start + ask + pickUp, {"--conseil"}), 0);
    EXPECT_TRUE(hintedHoles().empty());
    EXPECT_EQ(differences(without, scenario::capture()).size(), 0u);
    EXPECT_EQ(game.turnState, PieceSelected);
}

TEST_F(Advice, OnlyAtTheStartOfAPersonsTurn) {
    // With a piece picked up, the middle button does what it always did: nothing.
    const std::string picked = start + holeClick(o.stepFrom) + ask;
    ASSERT_EQ(scenario::play(picked), 0);
    const Picture without = scenario::capture();
    ASSERT_EQ(scenario::play(picked, {"--conseil"}), 0);
    EXPECT_EQ(differences(without, scenario::capture()).size(), 0u);
    // Without the option the middle button leaves the board as it was.
    ASSERT_EQ(scenario::play(start + "wait 100\n"), 0);
    const Picture before = scenario::capture();
    ASSERT_EQ(scenario::play(start + ask), 0);
    EXPECT_EQ(differences(before, scenario::capture()).size(), 0u);
}

}  // namespace
