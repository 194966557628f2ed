// The about box of the main menu, shown in a real window, is the very picture the headless game draws.
#include <gtest/gtest.h>

#include "game_window.h"
#include "headless_reference.h"
#include "scratch_folder.h"

namespace desktop_test {
namespace {

// Takes the headless game's pictures of the menu, the open box and the closed box, then clicks
// through the same stages in a real window and requires each picture in turn before the next
// click.
TEST(AboutBoxInRealWindow, ShowsTheHeadlessPictureAndQuitterEndsWithStatusOne) {
    ScratchFolder scratch;
    const AboutBoxShots shots = aboutBoxShots(scratch.folder("headless"));
    ASSERT_EQ(shots.status, 1);
    const Picture& menu = shots.menu;
    const Picture& about = shots.about;
    const Picture& closed = shots.closed;
    ASSERT_FALSE(menu.empty());
    ASSERT_FALSE(about.empty());
    ASSERT_FALSE(closed.empty());
    // Were the two pictures equal, the window could pass the about box check while still showing
    // the menu.
    ASSERT_GT(compare(about, menu).count, 0);

    XServer display(1024, 768, false);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());
    const Rect inside = game.inside();
    EXPECT_EQ(inside.width, PictureWidth);
    EXPECT_EQ(inside.height, PictureHeight);

    ASSERT_TRUE(game.shows(menu)) << "main menu";
    game.click(70, 71);
    ASSERT_TRUE(game.shows(about)) << "about box";
    game.click(315, 347);
    ASSERT_TRUE(game.shows(closed)) << "after OK";
    // Leaves through the menu, and the process must end with the same status as the headless run.
    game.click(70, 86);
    EXPECT_EQ(game.process().exitStatus(), 1);
}

}  // namespace
}  // namespace desktop_test
