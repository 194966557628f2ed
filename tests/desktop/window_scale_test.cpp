// A click lands on the same button whatever the window's size: at its first size on small and large
// screens, resized to an odd size, and in full screen; the picture shown is the headless one throughout.
#include <gtest/gtest.h>

#include <ostream>

#include "game_window.h"
#include "headless_reference.h"
#include "scratch_folder.h"

namespace desktop_test {
namespace {

struct WindowCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    bool windowManager;
    const char* change;  // what is done to the window once it is open: "", "resize" or "full screen"
    int expectedWidth;
    int expectedHeight;
};

const WindowCase WindowCases[] = {
    {"OneToOne", 1024, 768, false, "", 640, 480},
    {"Doubled", 1600, 1200, false, "", 1280, 960},
    {"ResizedToAnOddSize", 1600, 1200, false, "resize", 1001, 757},
    {"FullScreen", 1024, 768, true, "full screen", 1024, 768},
};

// Test names in reports show the case by its name.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowScale : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowScale, ClicksLandOnTheButtonsTheyAimAt) {
    const WindowCase& c = GetParam();
    ScratchFolder scratch;
    const AboutBoxShots shots = aboutBoxShots(scratch.folder("headless"));
    ASSERT_EQ(shots.status, 1);
    const Picture& menu = shots.menu;
    const Picture& about = shots.about;
    const Picture& closed = shots.closed;
    ASSERT_FALSE(menu.empty() || about.empty() || closed.empty());

    XServer display(c.screenWidth, c.screenHeight, c.windowManager);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());
    ASSERT_TRUE(game.shows(menu)) << "main menu at first";

    if (std::string(c.change) == "resize") {
        ASSERT_TRUE(display.xdotool("windowsize " + std::to_string(game.window()) + " " +
                                    std::to_string(c.expectedWidth) + " " + std::to_string(c.expectedHeight)));
    } else if (std::string(c.change) == "full screen") {
        ASSERT_TRUE(game.focus());
        game.key("alt+Return");
    }
    const bool sized = eventually([&] {
        const Rect inside = game.inside();
        return inside.width == c.expectedWidth && inside.height == c.expectedHeight;
    });
    const Rect inside = game.inside();
    ASSERT_TRUE(sized) << "the window is " << inside.width << "x" << inside.height;

    ASSERT_TRUE(game.shows(menu)) << "main menu";
    game.click(70, 71);
    ASSERT_TRUE(game.shows(about)) << "about box";
    // One pixel beside "OK" is not "OK": the box stays open and takes no other click, so the
    // "Quitter" that follows is not seen. Were the box closed, the game would end there and the box
    // would never be seen again below.
    game.click(289, 345);
    game.click(315, 356);
    game.click(70, 86);
    // The very corner pixels of "OK" are "OK".
    game.click(340, 355);
    ASSERT_TRUE(game.shows(closed)) << "after OK";
    game.click(70, 71);
    ASSERT_TRUE(game.shows(about)) << "about box again";
    game.click(290, 340);
    ASSERT_TRUE(game.shows(closed)) << "after OK again";
    game.click(70, 86);
    EXPECT_EQ(game.process().exitStatus(), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowScale, testing::ValuesIn(WindowCases),
                         [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_test
