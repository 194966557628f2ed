// The main menu: which clicks start a game, open a dialog, end the program, or do nothing.
#include <gtest/gtest.h>

#include <string>

#include "control/game.h"
#include "platform/headless/headless.h"
#include "scenario.h"

namespace {

using scenario::GameFile;
using scenario::Picture;

// Runs scripts of clicks and typing against the main menu and judges each run by its exit status,
// its captured picture and the global game record. Each play starts the program afresh, so a later
// state is reached by replaying the whole path to it, and the picture and the record must be read
// before the next play. Where a click should change nothing, a picture of the idle menu is taken
// first and the full 640 by 480 area compared with it.
class MainMenu : public ::testing::Test {
protected:
    scenario::GameFolder folder;

    // The main menu as the program draws it, with nothing clicked.
    static Picture idleMenu() {
        EXPECT_EQ(scenario::play(""), 0);
        return scenario::capture();
    }
};

TEST_F(MainMenu, ShowsTheReleasedPanelOnABlackScreenWithEveryNameUnknown) {
    const Picture menu = idleMenu();
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(scenario::buttonReleased(menu, k)) << k;
    // The arguments are the colour, then left, top, right and bottom: colour 7 from x 7 to 135 on
    // rows 6 and 7.
    EXPECT_TRUE(menu.allIn(7, 7, 6, 135, 7));
    EXPECT_TRUE(menu.allIn(0, 156, 0, 639, 479));
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(game.playerNames[p].str(), "??") << p;
    EXPECT_EQ(headless::cursorLevel(), 0);
}

// The button counts the menu's entries from 1; buttons is the mouse mask, 1 for left, 2 for right,
// 3 for both together.
struct IgnoredClick {
    int button;
    int buttons;
};

class MainMenuIgnores : public MainMenu, public ::testing::WithParamInterface<IgnoredClick> {};

TEST_P(MainMenuIgnores, ClicksThatAreNotALeftClickOnACommand) {
    const Picture before = idleMenu();
    const IgnoredClick c = GetParam();
    EXPECT_EQ(scenario::play(scenario::menuClick(c.button, c.buttons) + "wait 500\n"), 0);
    const Picture after = scenario::capture();
    EXPECT_TRUE(after.sameIn(before, 0, 0, 639, 479));
    // Entry 6 would have closed the surface and made the run return 1.
    EXPECT_TRUE(headless::surfaceOpen());
    // Entry 1 would have set trizel2.ind here, so an empty name shows that no new game was begun.
    EXPECT_EQ(game.fileName.str(), "");
}

// Entries 2 and 4 ignore even a plain left click here, since they save a game or take a turn back.
// Mask 3 contains the left button and is still refused: the mask has to be exactly 1, not merely
// include it.
INSTANTIATE_TEST_SUITE_P(
    Clicks, MainMenuIgnores,
    ::testing::Values(IgnoredClick{2, 1}, IgnoredClick{4, 1}, IgnoredClick{1, 2}, IgnoredClick{2, 2},
                      IgnoredClick{3, 2}, IgnoredClick{4, 2}, IgnoredClick{5, 2}, IgnoredClick{6, 2},
                      IgnoredClick{1, 3}, IgnoredClick{3, 3}, IgnoredClick{5, 3}, IgnoredClick{6, 3},
                      IgnoredClick{6, 4}),
    [](const auto& info) {
        return "button" + std::to_string(info.param.button) + "_mask" + std::to_string(info.param.buttons);
    });

TEST_F(MainMenu, IgnoresLeftClicksBesideTheButtonsAndBetweenThem) {
    const Picture before = idleMenu();
    // Left of the panel, right of it, in the gaps between buttons, and below the last one.
    EXPECT_EQ(scenario::play("click 4 11\nclick 136 11\nclick 70 18\nclick 70 19\nclick 70 94\nclick 200 200\n"), 0);
    EXPECT_TRUE(scenario::capture().sameIn(before, 0, 0, 639, 479));
}

TEST_F(MainMenu, NewGameOpensThePlayerSetupWithItsButtonPressed) {
    EXPECT_EQ(scenario::play("menu 1\nwait 200\n"), 0);
    const Picture p = scenario::capture();
    EXPECT_TRUE(scenario::buttonPressed(p, 1));
    EXPECT_EQ(p.at(300, 250), 3);  // the dialog's cyan body
    // The file name and the ask flag are set while the setup dialog is still open, before any name
    // is confirmed.
    EXPECT_EQ(game.fileName.str(), "trizel2.ind");
    EXPECT_TRUE(game.askPlayers);
}

TEST_F(MainMenu, LoadCancelledLeavesTheDialogAreaBlackAndTheMenuWaiting) {
    GameFile::templateFile().writeTo("SAVED.IND");
    EXPECT_EQ(scenario::play("menu 3\ntype SAVED.IND\nclick 365 347\nwait 300\n"), 0);
    const Picture p = scenario::capture();
    EXPECT_TRUE(p.allIn(0, 180, 150, 450, 370));
    EXPECT_TRUE(scenario::buttonReleased(p, 3));
    EXPECT_TRUE(game.dialogCancelled);
    // SAVED.IND exists and its name was typed, so a name still unknown shows that cancelling kept
    // the file from being loaded.
    EXPECT_EQ(game.playerNames[1].str(), "??");
    EXPECT_EQ(headless::cursorLevel(), 0);

    // The menu still answers afterwards.
    EXPECT_EQ(scenario::play("menu 3\ntype SAVED.IND\nclick 365 347\nwait 300\nmenu 6\n"), 1);
}

TEST_F(MainMenu, LoadConfirmedStartsTheSavedGameWithoutAskingForPlayers) {
    GameFile saved = GameFile::templateFile();
    saved.currentPlayer = 2;
    saved.names = {"Anne", "Basile"};
    saved.finished = {3, 4, 5, 6};
    // One piece leaves hole 7 for a neighbour, so the board check below would fail if the plain
    // template were shown instead of this file.
    saved.movePiece(7, saved.hole(7).links[5]);
    saved.writeTo("SAVED.IND");

    // The name is typed in small letters and comes back in capitals in game.fileName.
    EXPECT_EQ(scenario::play(scenario::loadGameNamed("saved.ind") + "wait 300\n"), 0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.fileName.str(), "SAVED.IND");
    EXPECT_FALSE(game.askPlayers);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(game.playerNames[1].str(), "Anne");
    EXPECT_EQ(game.playerNames[2].str(), "Basile");
    EXPECT_EQ(game.turnStartHole, -1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    for (int h = 1; h <= 121; ++h) {
        EXPECT_EQ(game.board[h].occupant, saved.hole(h).occupant) << h;
        // An empty hole holds -1 but its square shows colour 0; a piece shows its player's number,
        // so occupant 2 is expected as colour 2.
        const int shown = saved.hole(h).occupant > 0 ? saved.hole(h).occupant : 0;
        EXPECT_EQ(scenario::squareColour(p, saved, h), shown) << h;
    }
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(scenario::buttonReleased(p, k)) << k;
    EXPECT_TRUE(scenario::nameLineShows(p, "Basile"));
}

TEST_F(MainMenu, AboutBoxClosedLeavesTheDialogAreaBlack) {
    EXPECT_EQ(scenario::play("menu 5\nwait 100\n"), 0);
    Picture open = scenario::capture();
    EXPECT_TRUE(scenario::buttonPressed(open, 5));
    EXPECT_EQ(open.at(300, 250), 3);

    EXPECT_EQ(scenario::play("menu 5\nclick 315 347\nwait 100\n"), 0);
    const Picture closed = scenario::capture();
    EXPECT_TRUE(closed.allIn(0, 180, 150, 450, 370));
    EXPECT_TRUE(scenario::buttonReleased(closed, 5));
    EXPECT_EQ(headless::cursorLevel(), 0);
}

TEST_F(MainMenu, QuitEndsWithStatusOneAndTheSurfaceClosed) {
    EXPECT_EQ(scenario::play("menu 6\n"), 1);
    EXPECT_FALSE(headless::surfaceOpen());
}

TEST_F(MainMenu, NewGameWithNamesShowsTheBoardAndTheFirstPlayer) {
    EXPECT_EQ(scenario::play(scenario::newTwoPlayerGame("Alice", "Bob") + "wait 300\n"), 0);
    const Picture p = scenario::capture();
    const GameFile start = GameFile::templateFile();
    EXPECT_EQ(game.playerCount, 2);
    EXPECT_EQ(game.playerNames[1].str(), "Alice");
    EXPECT_EQ(game.playerNames[2].str(), "Bob");
    EXPECT_EQ(game.currentPlayer, start.currentPlayer);
    // Before the first turn ends, both player fields name the same seat.
    EXPECT_EQ(game.previousPlayer, start.currentPlayer);
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_FALSE(game.gameOver);
    for (int h = 1; h <= 121; ++h) {
        const int shown = start.hole(h).occupant > 0 ? start.hole(h).occupant : 0;
        EXPECT_EQ(scenario::squareColour(p, start, h), shown) << h;
        // The outline ring around every hole, from the loader.
        EXPECT_EQ(p.at(start.hole(h).x + 7 + 13, start.hole(h).y + 8), 15) << h;
    }
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(scenario::buttonReleased(p, k)) << k;
    // The template decides who starts, so the expected name follows its current player.
    EXPECT_TRUE(scenario::nameLineShows(p, start.currentPlayer == 1 ? "Alice" : "Bob"));
    EXPECT_EQ(headless::cursorLevel(), 0);
}

TEST_F(MainMenu, EveryRunStartsFromAZeroRecord) {
    EXPECT_EQ(scenario::play(scenario::newTwoPlayerGame("Alice", "Bob") + "hole 7\n", {"250"}), 0);
    // Makes sure the first run really left a selected piece behind; otherwise the checks after the
    // empty run would prove nothing.
    ASSERT_EQ(game.turnState, PieceSelected);
    EXPECT_EQ(scenario::play(""), 0);
    EXPECT_EQ(game.turnState, TurnOver);
    EXPECT_EQ(game.currentPlayer, 0);
    EXPECT_EQ(game.playerCount, 0);
    EXPECT_EQ(game.pieceHole, 0);
    // The pace goes back to 500, so the 250 given to the first run did not carry over.
    EXPECT_EQ(game.pace, 500);
    EXPECT_EQ(game.fileName.str(), "");
    for (int h = 1; h <= 121; ++h) EXPECT_EQ(game.board[h], Hole{}) << h;
}

}  // namespace
