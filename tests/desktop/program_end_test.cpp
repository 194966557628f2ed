// How the real game ends from outside: the window's close button, and an interrupt from the terminal
// while the game is reading keys.
#include <gtest/gtest.h>

#include <ostream>

#include <csignal>

#include "game_window.h"
#include "headless_reference.h"
#include "scratch_folder.h"

namespace desktop_test {
namespace {

enum class Ending { CloseRequest, WindowManagerClose, Interrupt };

struct EndCase {
    const char* name;
    const char* menuScript;  // headless actions that lead to the state, from the main menu
    int menuButton;          // the main-menu button the real game is clicked on, 0 for none
    Ending ending;
    int expectedStatus;
};

const EndCase EndCases[] = {
    {"CloseButtonAtTheMainMenu", "", 0, Ending::CloseRequest, 1},
    {"CloseButtonInThePlayerSetup", "menu 1\n", 1, Ending::CloseRequest, 1},
    {"WindowManagerCloseInTheFileNameDialog", "menu 3\n", 3, Ending::WindowManagerClose, 1},
    {"InterruptInThePlayerSetup", "menu 1\n", 1, Ending::Interrupt, 255},
    {"InterruptInTheFileNameDialog", "menu 3\n", 3, Ending::Interrupt, 255},
};

// Test names in reports show the case by its name.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ProgramEnd : public testing::TestWithParam<EndCase> {};

TEST_P(ProgramEnd, EndsWithTheStatusOfTheRequest) {
    const EndCase& c = GetParam();
    ScratchFolder scratch;
    const auto reference = scratch.folder("headless");
    ASSERT_EQ(runHeadless(reference, std::string("wait 500\n") + c.menuScript + "wait 500\nshot state.png\n"), 0);
    const Picture state = readShot((reference / "state.png").string());
    ASSERT_FALSE(state.empty());

    XDisplay display(1024, 768, c.ending == Ending::WindowManagerClose);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());
    if (c.menuButton != 0) {
        game.click(70, 15 * c.menuButton - 4);
    }
    const Difference left = game.waitForPicture(state);
    ASSERT_EQ(left.count, 0) << left.firstOnes;

    switch (c.ending) {
        case Ending::CloseRequest:
            display.requestClose(game.window());
            break;
        case Ending::WindowManagerClose:
            game.key("alt+F4");
            break;
        case Ending::Interrupt:
            game.process().signal(SIGINT);
            break;
    }
    EXPECT_EQ(game.process().exitStatus(), c.expectedStatus);
}

INSTANTIATE_TEST_SUITE_P(Requests, ProgramEnd, testing::ValuesIn(EndCases),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The main menu reads no key: an interrupt there waits for the next key read, in the player setup.
TEST(ProgramEndAtTheMainMenu, InterruptIsActedOnAtTheNextKeyRead) {
    ScratchFolder scratch;
    const auto reference = scratch.folder("headless");
    ASSERT_EQ(runHeadless(reference, "wait 500\nshot menu.png\nmenu 5\nshot about.png\n"), 0);
    const Picture menu = readShot((reference / "menu.png").string());
    const Picture about = readShot((reference / "about.png").string());
    ASSERT_FALSE(menu.empty() || about.empty());

    XDisplay display(1024, 768, false);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());
    ASSERT_EQ(game.waitForPicture(menu).count, 0);
    game.process().signal(SIGINT);
    // Still playing: the about box opens after the interrupt.
    game.click(70, 71);
    ASSERT_EQ(game.waitForPicture(about).count, 0);
    game.click(315, 347);
    game.click(70, 11);
    EXPECT_EQ(game.process().exitStatus(), 255);
}

}  // namespace
}  // namespace desktop_test
