// The current player's name and the victory line.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// Checks the text that names the current player and the winner, by drawing it on a fresh scripted
// screen and comparing it with the same text rendered alone. The name line tests share one small
// table, indexed by player number from 1, in which players 3, 4 and 5 have no name. Lines and bars
// drawn after a call reveal which pen and fill it left.
PlayerNames someNames() {
    PlayerNames names{};
    names[1] = PlayerName("Alice");
    names[2] = PlayerName("Bertrand");
    names[6] = PlayerName("Zo\x82");
    return names;
}

TEST(NameLine, ShowsEachPlayersNameInWhiteAt400By25) {
    const PlayerNames names = someNames();
    for (std::int16_t player : {1, 2, 6}) {
        onScreen([&] {
            platform::setFill(SolidPattern, Yellow);
            showPlayerName(names, player);
            platform::drawLine(0, 0, 9, 0);
            platform::fillBar(0, 100, 9, 109);
        });
        const std::string& name = names[player].str();
        const Pixels shown = grab(textArea(400, 25, name.size()));
        EXPECT_EQ(coloursIn({0, 0, 9, 0}), std::set<int>{White});
        EXPECT_EQ(coloursIn({0, 100, 9, 109}), std::set<int>{Yellow}) << "the fill is not touched";
        EXPECT_EQ(coloursIn({0, 20, 399, 40}), std::set<int>{Black});
        // Rows 24 and 33 enclose the text, whose eight rows run from 25 to 32.
        EXPECT_EQ(coloursIn({400, 24, 639, 24}), std::set<int>{Black});
        EXPECT_EQ(coloursIn({400, 33, 639, 33}), std::set<int>{Black});
        EXPECT_EQ(shown, textPicture(400, 25, name, White, Black)) << player;
    }
}

TEST(NameLine, ErasingWithTheSameNameLeavesTheLineBlackAndTheBlackPen) {
    const PlayerNames names = someNames();
    onScreen([&] {
        showPlayerName(names, 2);
        erasePlayerName(names, 2);
        showPlayerName(names, 1);
        platform::drawLine(0, 0, 9, 0);
    });
    EXPECT_EQ(grab(textArea(400, 25, 5)), textPicture(400, 25, "Alice", White, Black));
    // "Alice" ends at column 439, while "Bertrand" reached 400 + 8 * 8 - 1 = 463, so leftovers
    // would show from column 440.
    EXPECT_EQ(coloursIn({440, 25, 639, 32}), std::set<int>{Black}) << "nothing of the longer name is left";
    onScreen([&] {
        erasePlayerName(names, 1);
        platform::drawLine(0, 0, 9, 0);
    });
    // The line on row 0 was drawn after the erase, so an all black screen also shows that the pen
    // is black.
    EXPECT_EQ(coloursIn({0, 0, 639, 479}), std::set<int>{Black});
}

TEST(NameLine, PlayerNumbersOutsideTheTableDrawNothing) {
    PlayerNames names = someNames();
    for (std::int16_t player : {0, 7, -1}) {
        onScreen([&] {
            showPlayerName(names, player);
        });
        EXPECT_EQ(coloursIn({0, 0, 639, 479}), std::set<int>{Black}) << player;
    }
}

TEST(VictoryLine, NamesTheWinnerInWhiteAt400By50) {
    const PlayerName winner = "Bertrand";
    onScreen([&] {
        showVictory(winner);
        platform::drawLine(0, 0, 9, 0);
    });
    // Twelve fixed characters and the eight of the name make 20, or 160 columns.
    const Pixels shown = grab(textArea(400, 50, 20));
    EXPECT_EQ(coloursIn({0, 0, 9, 0}), std::set<int>{White});
    // The area includes rows 25 to 32, so the victory line is shown to leave the name line's place
    // black.
    EXPECT_EQ(coloursIn({0, 10, 639, 49}), std::set<int>{Black});
    EXPECT_EQ(shown, textPicture(400, 50, "Victoire de Bertrand", White, Black));
}

TEST(VictoryLine, AnEmptyNameStillShowsTheWords) {
    onScreen([] { showVictory(PlayerName{}); });
    EXPECT_EQ(grab(textArea(400, 50, 12)), textPicture(400, 50, "Victoire de ", White, Black));
}

}  // namespace
