// How the real game ends from outside: the window's close button, and an interrupt from the terminal
// while the game is reading keys.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <csignal>

#include "game_window.h"
#include "headless_reference.h"
#include "scratch_folder.h"
#include "tests/support/template_file.h"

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

    XServer display(1024, 768, c.ending == Ending::WindowManagerClose);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());
    if (c.menuButton != 0) {
        game.click(70, 15 * c.menuButton - 4);
    }
    ASSERT_TRUE(game.shows(state));

    switch (c.ending) {
        case Ending::CloseRequest:
            display.requestClose(game.window());
            break;
        case Ending::WindowManagerClose:
            display.askWindowManagerToClose(game.window());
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

    XServer display(1024, 768, false);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());
    ASSERT_TRUE(game.shows(menu));
    game.process().signal(SIGINT);
    // Still playing: the about box opens after the interrupt.
    game.click(70, 71);
    ASSERT_TRUE(game.shows(about));
    game.click(315, 347);
    game.click(70, 11);
    EXPECT_EQ(game.process().exitStatus(), 255);
}

}  // namespace
}  // namespace desktop_test

namespace desktop_test {
namespace {

// A two-player game saved with every piece on its target point but one branch-1 piece, which
// stands a step away from its empty target hole 31, on hole 118. Player 1 is to move.
std::string nearlyWonGame() {
    const std::string text = readFile(TRIZELLE_TEMPLATE);
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        from = end == std::string::npos ? text.size() : end + 2;
    }
    // Holes 10z+1 .. 10z+10 are the target point of this branch (and the start point of its opposite).
    const int targetOfZone[6] = {4, 3, 2, 1, 6, 5};
    std::string game = "*Ne pas modifier*\r\n1\r\n2\r\nAnne\r\nBruno\r\n1\r\n4 3 4 5 6 \r\n0\r\n";
    const std::size_t firstHole = lines.size() >= 129 ? lines.size() - 121 : 0;
    for (int hole = 1; hole <= 121 && firstHole > 0; ++hole) {
        std::string line = lines[firstHole + static_cast<std::size_t>(hole) - 1];
        int occupant = hole <= 60 ? targetOfZone[(hole - 1) / 10] : -1;
        if (hole == 31) occupant = -1;
        if (hole == 118) occupant = 1;
        line = line.substr(0, line.rfind(' ') + 1) + std::to_string(occupant);
        game += line + "\r\n";
    }
    return game;
}

// The victory screen waits on keys: an interrupt there ends the game with 255, as at any key read.
TEST(ProgramEndAtTheVictoryScreen, InterruptEndsWithStatus255) {
    const std::string saved = nearlyWonGame();
    ASSERT_EQ(std::count(saved.begin(), saved.end(), '\n'), 129);
    ScratchFolder scratch;
    const auto reference = scratch.folder("headless");
    writeFile(reference / "FIN.IND", saved);
    ASSERT_EQ(runHeadless(reference, "wait 500\nmenu 3\ntype fin.ind\nclick 265 347\nshot board.png\n"
                                     "hole 118\nhole 31\nwait 500\nshot victory.png\n"),
              0);
    const Picture board = readShot((reference / "board.png").string());
    const Picture victory = readShot((reference / "victory.png").string());
    ASSERT_FALSE(board.empty() || victory.empty());
    // The victory line "Victoire de Anne" at (400, 50) is white.
    int victoryLine = 0;
    for (int y = 50; y < 58; ++y) {
        for (int x = 400; x < 400 + 8 * 16; ++x) {
            victoryLine += victory[static_cast<std::size_t>(y * PictureWidth + x)] == 15;
        }
    }
    ASSERT_GT(victoryLine, 0);

    XServer display(1024, 768, false);
    const auto folder = scratch.folder("game");
    copyTemplate(folder);
    writeFile(folder / "FIN.IND", saved);
    GameWindow game(display, gameLaunch(display, folder.string()));
    ASSERT_TRUE(game.opened());
    game.click(70, 41);
    game.type("fin.ind");
    game.click(265, 347);
    ASSERT_TRUE(game.shows(board)) << "the nearly won game";
    const testsupport::TemplateFile& shipped = testsupport::shippedTemplate();
    ASSERT_TRUE(shipped.problems.empty());
    const Board& holes = shipped.board;
    game.clickHole(holes[118]);
    game.clickHole(holes[31]);
    ASSERT_TRUE(game.shows(victory)) << "victory screen";
    game.process().signal(SIGINT);
    EXPECT_EQ(game.process().exitStatus(), 255);
}

}  // namespace
}  // namespace desktop_test
