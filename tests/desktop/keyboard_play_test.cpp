// Keyboard play in a real window: F5 opens the about box the mouse opens, Enter closes it, a game
// is begun by keys alone, F6 quits.
#include <gtest/gtest.h>

#include "game_window.h"
#include "headless_reference.h"
#include "scratch_folder.h"

namespace desktop_test {
namespace {

TEST(KeyboardPlayInRealWindow, FunctionKeysAndEnterStandForTheMouse) {
    ScratchFolder scratch;
    const AboutBoxShots shots = aboutBoxShots(scratch.folder("headless"));
    ASSERT_EQ(shots.status, 1);

    XServer display(1024, 768, false);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string(), {"--clavier"}));
    ASSERT_TRUE(game.opened());
    ASSERT_TRUE(game.shows(shots.menu)) << "main menu";
    // A click off the menu, which does nothing, puts the keyboard's focus on the window.
    game.click(600, 400);
    game.key("F5");
    ASSERT_TRUE(game.shows(shots.about)) << "about box";
    game.key("Return");
    ASSERT_TRUE(game.shows(shots.closed)) << "after Enter";
    // A new game named and begun by keyboard: each Enter is let go before the next key comes, and
    // "Quitter" then answers F6 in the game.
    game.key("F1");
    game.type("Al");
    game.key("Down");
    game.type("Bo");
    game.key("Return");
    game.key("Return");
    game.key("F6");
    EXPECT_EQ(game.process().exitStatus(), 1);
}

}  // namespace
}  // namespace desktop_test
