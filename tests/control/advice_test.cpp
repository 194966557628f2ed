// A hint on request (--conseil): the middle button at a person's turn marks the start and the end
// of the turn the strongest level chooses, erased as the hints are, and plays nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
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

// F7 asks the hint as the middle button does: the same marks, the same picture, nothing played.
TEST_F(Advice, TheHintKeyMarksWhatTheMiddleButtonMarks) {
    const TurnPath choice = strongChoice();
    ASSERT_FALSE(choice.empty());
    ASSERT_EQ(scenario::play(start + ask, {"--conseil"}), 0);
    const Picture byButton = scenario::capture();
    const std::vector<std::int16_t> buttonMarks = hintedHoles();
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--conseil"},
                                                    std::vector<std::string>{"--conseil", "--clavier"}}) {
        ASSERT_EQ(scenario::play(start + "key f7\nwait 1100\n", options), 0);
        EXPECT_EQ(hintedHoles(), buttonMarks);
        EXPECT_EQ(hintedHoles(), (std::vector<std::int16_t>{choice.start(), choice.end()}));
        EXPECT_EQ(differences(byButton, scenario::capture()).size(), 0u) << options.size();
        EXPECT_EQ(game.turnState, AwaitSelection);
        EXPECT_EQ(game.currentPlayer, 1);
    }
    // Without the option the key leaves the board as it was.
    ASSERT_EQ(scenario::play(start + "wait 1100\n"), 0);
    const Picture before = scenario::capture();
    ASSERT_EQ(scenario::play(start + "key f7\nwait 1100\n"), 0);
    EXPECT_TRUE(hintedHoles().empty());
    EXPECT_EQ(differences(before, scenario::capture()).size(), 0u);
}

// The key never reaches the key queue: pressed at the board, in the player setup and in the file
// name dialog, it leaves the names as typed, and marks nothing through a dialog.
TEST_F(Advice, TheHintKeyNeverEndsUpInAName) {
    const std::string typed = "menu 1\ntype Al\nkey f7\nkey down\nkey f7\ntype Bo\nclick 315 347\nclick 315 347\n";
    const std::string save = "key f7\nwait 1100\nmenu 2\nkey f7\ntype X.IND\nkey f7\nclick 265 347\nwait 100\n";
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--conseil"},
                                                    std::vector<std::string>{"--conseil", "--clavier"}}) {
        std::filesystem::remove("X.IND");
        ASSERT_EQ(scenario::play(typed + save, options), 0);
        EXPECT_EQ(std::string_view(game.playerNames[1]), "Al");
        EXPECT_EQ(std::string_view(game.playerNames[2]), "Bo");
        EXPECT_TRUE(std::filesystem::exists("X.IND"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 2)
            << "the template and X.IND alone";
    }
}

}  // namespace
